#include "rkCode/entity/navigation/rkNavMeshConfig.h"

#include "platform/engine/base/Text.h"

#include <cmath>

namespace C4 {

namespace {

constexpr std::array<float NavMeshConfig::*, NavMeshConfig::kSettingCount> kSettings{
    &NavMeshConfig::cellSize,      &NavMeshConfig::cellHeight,       &NavMeshConfig::agentHeight,
    &NavMeshConfig::agentRadius,   &NavMeshConfig::agentMaxClimb,    &NavMeshConfig::agentMaxSlope,
    &NavMeshConfig::minRegionSize, &NavMeshConfig::mergedRegionSize, &NavMeshConfig::maxEdgeLength,
    &NavMeshConfig::maxEdgeError,
};

} // namespace

float NavMeshConfig::GetSetting(uint32_t index) const {
    return index < kSettingCount ? this->*kSettings[index] : 0.0f;
}

void NavMeshConfig::SetSetting(uint32_t index, float value) {
    if (index < kSettingCount) {
        this->*kSettings[index] = value;
    }
}

String NavMeshRow::Show(const NavMeshConfig& config) const {
    const float value = config.GetSetting(setting);
    return kind == Kind::kInteger ? Text::IntegerToString(TruncateSetting(value)) : Text::FloatToString(value);
}

void NavMeshRow::Enter(std::string_view text, NavMeshConfig& config) const {
    config.SetSetting(setting, kind == Kind::kInteger ? static_cast<float>(Text::StringToInteger(text))
                                                      : Text::StringToFloat(text));
}

int32_t TruncateSetting(double value) {
    // Unlike std::clamp, these make a number of NaN.
    return static_cast<int32_t>(std::fmin(std::fmax(value, INT32_MIN), INT32_MAX));
}

} // namespace C4

#include "platform/engine/scene/drawing/Lighting.h"

#include "platform/engine/scene/node/Light.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr float kAllRound = -2.0f;

float BrightnessAt(const ShaderLight& lamp, const BoundingBox& bounds) {
    const Vector3D way = glm::clamp(lamp.position, bounds.min, bounds.max) - lamp.position;
    return lamp.GetReach(glm::dot(way, way)) * glm::length(lamp.color);
}

} // namespace

float ShaderLight::GetReach(float distanceSquared) const {
    // A lamp that falls off with the square of the distance is windowed to its range, so that it ends there.
    const float fraction = distanceSquared * inverseRangeSquared;
    if (inverseSquare != 0.0f) {
        const float window = std::max(1.0f - fraction * fraction, 0.0f);
        return window * window / (distanceSquared + kLampNearestSquared);
    }
    const float window = std::max(1.0f - fraction, 0.0f);
    return window * window;
}

void Lighting::Clear() {
    suns_.count = 0;
    lamps_.clear();
}

void Lighting::Add(const Light& light) {
    const ShaderLight entry{
        .position = light.GetWorldPosition(),
        .inverseRangeSquared = light.IsDirectional() ? 0.0f : 1.0f / (light.GetRange() * light.GetRange()),
        .color = light.GetLightColor(),
        .inverseSquare = light.GetLightFlags().Has(LightFlag::kInverseSquare) ? 1.0f : 0.0f,
        .direction = light.GetWorldDirection(),
        .coneCosine = light.GetSubtype() == Light::kSpot ? std::cos(light.GetSpotAngle()) : kAllRound};
    if (!light.IsDirectional()) {
        lamps_.push_back(entry);
    } else if (suns_.count < LightSet::kCapacity) {
        suns_.lights[suns_.count++] = entry;
    }
}

LightSet Lighting::GetLampsNear(const BoundingBox& bounds) const {
    LightSet set;
    std::array<float, LightSet::kCapacity> brightnesses{};
    for (const ShaderLight& lamp : lamps_) {
        const auto weakest = std::ranges::min_element(brightnesses);
        if (const float brightness = BrightnessAt(lamp, bounds); brightness > *weakest) {
            *weakest = brightness;
            set.lights[static_cast<size_t>(weakest - brightnesses.begin())] = lamp;
            set.count = std::min(set.count + 1, LightSet::kCapacity);
        }
    }
    return set;
}

} // namespace C4

#include "rkCode/entity/navigation/rkNavMeshProperties.h"

#include "platform/engine/base/Packer.h"
#include "platform/engine/scene/geometry/Geometry.h"

namespace C4 {

namespace {

struct FlagRow {
    NavMeshFlag flag;
    std::string_view title;
};

constexpr auto kFlagRows = std::to_array<FlagRow>({
    {NavMeshFlag::kGenerate, "Autogenerate NavMesh"},
    {NavMeshFlag::kSave, "Save NavMesh to Disk"},
    {NavMeshFlag::kDraw, "Draw NavMesh"},
    {NavMeshFlag::kDrawPaths, "Draw Navigation Paths"},
});

const FlagRow* FindFlagRow(Type identifier) {
    const size_t index = identifier - kNavMeshRows.size();
    return index < kFlagRows.size() ? &kFlagRows[index] : nullptr;
}

std::unique_ptr<Setting> MakeSetting(Type identifier, const NavMeshRow& row, const NavMeshConfig& config) {
    if (row.kind == NavMeshRow::Kind::kHeading) {
        return std::make_unique<HeadingSetting>(identifier, row.title);
    }
    const TextFilter filter = row.kind == NavMeshRow::Kind::kInteger ? TextFilter::kInteger : TextFilter::kFloat;
    return std::make_unique<TextSetting>(identifier, row.Show(config), row.title, NavMeshRow::kMaxTextLength, filter);
}

} // namespace

bool NavMeshProperty::ValidNode(const Node& node) {
    return !node.GetSuperNode();
}

std::unique_ptr<Property> NavMeshProperty::Replicate() const {
    return std::make_unique<NavMeshProperty>(*this);
}

void NavMeshProperty::Pack(Packer& packer) const {
    Property::Pack(packer);
    packer(NavMeshConfig::kSettingCount);
    for (uint32_t i = 0; i < NavMeshConfig::kSettingCount; ++i) {
        packer(config_.GetSetting(i));
    }
    packer(config_.flags);
}

void NavMeshProperty::Unpack(Unpacker& unpacker) {
    Property::Unpack(unpacker);
    const auto count = unpacker.Get<uint32_t>();
    float value = 0.0f;
    for (uint32_t i = 0; i < count && unpacker(value); ++i) {
        config_.SetSetting(i, value);
    }
    unpacker(config_.flags);
}

int NavMeshProperty::GetSettingCount() const {
    return kNavMeshRows.size() + kFlagRows.size();
}

std::unique_ptr<Setting> NavMeshProperty::GetSetting(int index) const {
    const auto identifier = static_cast<Type>(index);
    if (const FlagRow* row = FindFlagRow(identifier)) {
        return std::make_unique<BooleanSetting>(identifier, config_.flags.Has(row->flag), row->title);
    }
    return identifier < kNavMeshRows.size() ? MakeSetting(identifier, kNavMeshRows[identifier], config_) : nullptr;
}

void NavMeshProperty::SetSetting(const Setting& setting) {
    const Type identifier = setting.GetIdentifier();
    if (const auto* boolean = setting.As<BooleanSetting>()) {
        if (const FlagRow* row = FindFlagRow(identifier)) {
            config_.flags.Set(row->flag, boolean->GetValue());
        }
    } else if (const auto* text = setting.As<TextSetting>(); text && identifier < kNavMeshRows.size()) {
        if (const NavMeshRow& row = kNavMeshRows[identifier]; row.kind != NavMeshRow::Kind::kHeading) {
            row.Enter(text->GetText(), config_);
        }
    }
}

bool NavMeshBoundingBoxProperty::ValidNode(const Node& node) {
    return node.Is<BoxGeometry>();
}

std::unique_ptr<Property> NavMeshBoundingBoxProperty::Replicate() const {
    return std::make_unique<NavMeshBoundingBoxProperty>(*this);
}

} // namespace C4

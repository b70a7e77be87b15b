#include "rkCode/entity/world/rkProperties.h"

#include "platform/engine/base/Packer.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Marker.h"

namespace C4 {

namespace {

/// A number that level designers set.
struct Slider {
    std::unique_ptr<Setting> Show(float value) const {
        return std::make_unique<FloatSetting>(identifier, value, title, minimum, maximum, step);
    }

    void Take(const Setting& setting, float& value) const {
        if (const auto* number = setting.As<FloatSetting>(); number && number->GetIdentifier() == identifier) {
            value = number->GetValue();
        }
    }

    Type identifier;
    std::string_view title;
    float maximum;
    float step;
    float minimum = 0.0f;
};

constexpr Slider kStartFactor{FourCC("SP1"), "Speed Modifier Start", 10.0f, 0.001f};
constexpr Slider kEndFactor{FourCC("SP2"), "Speed Modifier End", 10.0f, 0.001f};
constexpr Slider kCullDistance{FourCC("DST"), "Cull Distance", 100.0f, 0.1f};
constexpr Slider kFieldOfView{FourCC("FOV"), "Camera FOV", 180.0f, 0.1f, 1.0f};

} // namespace

bool PathSpeedModifierProperty::ValidNode(const Node& node) {
    return node.Is<PathMarker>();
}

std::unique_ptr<Property> PathSpeedModifierProperty::Replicate() const {
    return std::make_unique<PathSpeedModifierProperty>(*this);
}

void PathSpeedModifierProperty::Pack(Packer& packer) const {
    Property::Pack(packer);
    packer(startFactor_, endFactor_);
}

void PathSpeedModifierProperty::Unpack(Unpacker& unpacker) {
    Property::Unpack(unpacker);
    unpacker(startFactor_, endFactor_);
}

std::unique_ptr<Setting> PathSpeedModifierProperty::GetSetting(int index) const {
    switch (index) {
    case 0:
        return kStartFactor.Show(startFactor_);
    case 1:
        return kEndFactor.Show(endFactor_);
    default:
        return nullptr;
    }
}

void PathSpeedModifierProperty::SetSetting(const Setting& setting) {
    kStartFactor.Take(setting, startFactor_);
    kEndFactor.Take(setting, endFactor_);
}

bool ShadowCullDistanceProperty::ValidNode(const Node& node) {
    return node.Is<Geometry>();
}

std::unique_ptr<Property> ShadowCullDistanceProperty::Replicate() const {
    return std::make_unique<ShadowCullDistanceProperty>(*this);
}

void ShadowCullDistanceProperty::Pack(Packer& packer) const {
    packer(distance_);
}

void ShadowCullDistanceProperty::Unpack(Unpacker& unpacker) {
    unpacker(distance_);
}

std::unique_ptr<Setting> ShadowCullDistanceProperty::GetSetting(int index) const {
    return index == 0 ? kCullDistance.Show(distance_) : nullptr;
}

void ShadowCullDistanceProperty::SetSetting(const Setting& setting) {
    kCullDistance.Take(setting, distance_);
}

bool CameraFovProperty::ValidNode(const Node& node) {
    return !node.GetSuperNode();
}

std::unique_ptr<Property> CameraFovProperty::Replicate() const {
    return std::make_unique<CameraFovProperty>(*this);
}

void CameraFovProperty::Pack(Packer& packer) const {
    Property::Pack(packer);
    packer(fieldOfView_);
}

void CameraFovProperty::Unpack(Unpacker& unpacker) {
    Property::Unpack(unpacker);
    unpacker(fieldOfView_);
}

std::unique_ptr<Setting> CameraFovProperty::GetSetting(int index) const {
    return index == 0 ? kFieldOfView.Show(fieldOfView_) : nullptr;
}

void CameraFovProperty::SetSetting(const Setting& setting) {
    kFieldOfView.Take(setting, fieldOfView_);
}

} // namespace C4

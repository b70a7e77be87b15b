#pragma once

#include "platform/engine/scene/controller/Property.h"

namespace C4 {

/// On a path marker: how fast a viewport's camera rides the path, as a factor at either end.
class PathSpeedModifierProperty : public Property {
public:
    static constexpr Type kType = FourCC("PSTP");

    PathSpeedModifierProperty() : Property(kType) {}
    static bool ValidNode(const Node& node);

    float GetStartFactor() const { return startFactor_; }
    float GetEndFactor() const { return endFactor_; }

    std::unique_ptr<Property> Replicate() const override;
    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;
    int GetSettingCount() const override { return 2; }
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    float startFactor_ = 1.0f;
    float endFactor_ = 1.0f;
};

/// On a geometry: it casts a shadow only while a sphere of this diameter around its origin is in view.
class ShadowCullDistanceProperty : public Property {
public:
    static constexpr Type kType = FourCC("SHCL");

    ShadowCullDistanceProperty() : Property(kType) {}
    static bool ValidNode(const Node& node);

    float GetCullDistance() const { return distance_; }

    std::unique_ptr<Property> Replicate() const override;
    /// Stored worlds hold the distance alone, without the data of the base.
    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;
    int GetSettingCount() const override { return 1; }
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    float distance_ = 5.0f;
};

/// On a world's root: the field of view of the camera that a viewport shows the world through.
class CameraFovProperty : public Property {
public:
    static constexpr Type kType = FourCC("VFOV");

    CameraFovProperty() : Property(kType) {}
    static bool ValidNode(const Node& node);

    /// In degrees.
    float GetFieldOfView() const { return fieldOfView_; }

    std::unique_ptr<Property> Replicate() const override;
    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;
    int GetSettingCount() const override { return 1; }
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    float fieldOfView_ = 90.0f;
};

} // namespace C4

#pragma once

#include "platform/engine/scene/controller/Property.h"
#include "rkCode/entity/navigation/rkNavMeshConfig.h"

namespace C4 {

/// On a world's root: how its navigation mesh is built, and whether it is saved and drawn.
class NavMeshProperty : public Property {
public:
    static constexpr Type kType = FourCC("NAVM");

    NavMeshProperty() : Property(kType) {}
    static bool ValidNode(const Node& node);

    const NavMeshConfig& GetConfig() const { return config_; }

    std::unique_ptr<Property> Replicate() const override;
    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;
    /// The rows of `kNavMeshRows`, then the four flags. A setting's identifier is its index.
    int GetSettingCount() const override;
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    NavMeshConfig config_{.flags{NavMeshFlag::kSave, NavMeshFlag::kGenerate, NavMeshFlag::kDraw}};
};

/// On a box: the navigation mesh is built within it.
class NavMeshBoundingBoxProperty : public Property {
public:
    static constexpr Type kType = FourCC("NMBB");

    NavMeshBoundingBoxProperty() : Property(kType) {}
    static bool ValidNode(const Node& node);

    std::unique_ptr<Property> Replicate() const override;
};

} // namespace C4

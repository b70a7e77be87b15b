#pragma once

#include "platform/engine/scene/node/Node.h"

#include <optional>

namespace C4 {

enum class ZoneFlag : uint32_t {
    /// The ambient colour stays as it is when dynamic lights are switched off.
    kFixedAmbient = 2,
};

/// A part of a world with its own ambient light. A world's root is the zone that holds all of space.
class Zone : public Node, public ListElement<Zone> {
public:
    static constexpr Type kNodeType = FourCC("ZONE");

    /// A box from the node's origin to `size`, or without one all of space.
    explicit Zone(std::optional<Vector3D> size = std::nullopt) : Node(kNodeType), size_(size) {}

    using Node::Detach;
    using Node::Next;
    using Node::Previous;

    bool ContainsPoint(const Point3D& worldPoint) const;

    const ColorRGBA& GetAmbientColor() const { return ambient_; }
    void SetAmbientColor(const ColorRGBA& color) { ambient_ = color; }
    /// What is seen where nothing is drawn. Only the root's counts.
    const ColorRGBA& GetBackgroundColor() const { return background_; }
    Flags<ZoneFlag> GetZoneFlags() const { return flags_; }

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;
    void EnterWorld() override;
    void ExitWorld() override;

    std::optional<Vector3D> size_;
    ColorRGBA ambient_{0.4f, 0.4f, 0.4f, 1.0f};
    ColorRGBA background_{0.0f, 0.0f, 0.0f, 1.0f};
    Flags<ZoneFlag> flags_;
};

} // namespace C4

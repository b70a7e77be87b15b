#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

enum class LightFlag : uint32_t {
    kShadowInhibit = 2,
    /// A point or spot light falls off with the square of the distance, as a real lamp does, and its colour is
    /// what it shows at 1 m. Without it, a lamp lights a soft pool that fades out at its range.
    kInverseSquare = 4,
};

/// A source of light. One that has a direction shines along its node's +y axis, as glTF's lights do.
class Light : public Node {
public:
    static constexpr Type kNodeType = FourCC("LITE");
    /// The subtypes. An infinite light is as far away as the sun; a depth light is one that asks for shadows.
    static constexpr Type kInfinite = FourCC("INFT");
    static constexpr Type kDepth = FourCC("DPTH");
    static constexpr Type kPoint = FourCC("PONT");
    static constexpr Type kSpot = FourCC("SPOT");

    explicit Light(Type subtype = kPoint, const ColorRGBA& color = ColorRGBA(1.0f))
        : Node(kNodeType, subtype), color_(color) {}

    bool IsDirectional() const { return GetSubtype() == kInfinite || GetSubtype() == kDepth; }
    /// The way the light travels, in world space and of unit length.
    Vector3D GetWorldDirection() const;

    /// What a white surface that faces it shows: components above 1 make a brighter light. A lamp's is what it shows at
    /// 1 m, or at its brightest. A glTF light's is its intensity over 683 pi, so that a sun of 683 lux shows white at
    /// 1 / pi, as glTF's diffuse surface gives back.
    const ColorRGBA& GetLightColor() const { return color_; }
    void SetLightColor(const ColorRGBA& color) { color_ = color; }
    /// The distance at which a point or spot light has faded out.
    float GetRange() const { return range_; }
    void SetRange(float range) { range_ = range; }
    /// Between a spot light's axis and the edge of its cone, in radians.
    float GetSpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float angle) { spotAngle_ = angle; }
    Flags<LightFlag> GetLightFlags() const { return flags_; }
    void SetLightFlags(Flags<LightFlag> flags) { flags_ = flags; }

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;

    ColorRGBA color_;
    float range_ = 10.0f;
    float spotAngle_ = K::pi / 4.0f;
    Flags<LightFlag> flags_;
};

/// Makes a light of the subtype `kInfinite`.
class InfiniteLight : public Light {
public:
    explicit InfiniteLight(const ColorRGBA& color) : Light(kInfinite, color) {}
};

} // namespace C4

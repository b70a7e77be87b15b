#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/scene/geometry/Bounds.h"

#include <array>

namespace C4 {

class Light;

/// A lamp is never nearer than this to what it lights, so that its light stays finite. In square metres.
constexpr float kLampNearestSquared = 1e-4f;

/// A light in world space, laid out as the shaders read it.
struct ShaderLight {
    Point3D position;
    float inverseRangeSquared; ///< 0 for a light that is as far away as the sun.
    ColorRGB color;
    float inverseSquare; ///< 1 for a lamp that falls off with the square of the distance, 0 for a soft pool.
    Vector3D direction;
    float coneCosine; ///< Below -1 for a light that shines all round.

    /// How much of its colour reaches a point at that distance, as the shaders reckon it, before the cone.
    float GetReach(float distanceSquared) const;
};

/// The lights that fall on one geometry.
struct LightSet {
    static constexpr size_t kCapacity = 4;

    std::array<ShaderLight, kCapacity> lights{};
    size_t count = 0;
};

/// The lights of a frame.
class Lighting {
public:
    void Clear();
    void Add(const Light& light);

    /// The first few directional lights.
    const LightSet& GetSuns() const { return suns_; }
    /// The point and spot lights that are brightest where they come nearest to a box.
    LightSet GetLampsNear(const BoundingBox& bounds) const;

private:
    LightSet suns_;
    Array<ShaderLight> lamps_;
};

} // namespace C4

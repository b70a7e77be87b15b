#pragma once

#include "platform/engine/scene/effect/EffectDefinition.h"

namespace C4::eff {

struct Particle {
    const Emitter* emitter;
    Point3D position;
    Vector3D velocity; ///< m/s
    Vector3D beam;     ///< From the position to a beam's other end.
    float angle;       ///< How its picture is turned, in radians.
    float life;        ///< ms
    float age = 0.0f;  ///< ms

    /// A new one in the space of its effect, whose beams are `distance` long.
    static Particle Emit(const Emitter& emitter, float distance);

    Particle Transformed(const Transform4D& transform) const;
    void Advance(float milliseconds, const Vector3D& up);

    float GetSize() const { return emitter->size.At(age / life); }
    ColorRGBA GetColor() const;
};

/// Particles in one space, oldest first.
class Particles {
public:
    /// More are not taken, however many effects play.
    static constexpr size_t kCapacity = 20'000;

    const Array<Particle>& GetAll() const { return particles_; }
    size_t GetRoom() const { return kCapacity - particles_.size(); }

    void Add(const Particle& particle);
    void Clear() { particles_.clear(); }
    /// Moves them, and drops those whose life is over. `up` is the world's z axis in their space.
    void Advance(float milliseconds, const Vector3D& up);

private:
    Array<Particle> particles_;
};

} // namespace C4::eff

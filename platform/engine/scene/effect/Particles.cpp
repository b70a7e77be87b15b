#include "platform/engine/scene/effect/Particles.h"

#include <algorithm>
#include <cmath>

namespace C4::eff {

namespace {

float RandomShare() {
    return Math::RandomFloat(0.0f, 1.0f);
}

/// A unit vector, evenly distributed within `spread` radians of the unit vector `axis`.
Vector3D RandomDirection(const Vector3D& axis, float spread) {
    const float along = Interval{1.0f, std::cos(spread)}.At(RandomShare());
    const float across = std::sqrt(std::max(0.0f, 1.0f - along * along));
    const float turn = K::two_pi * RandomShare();
    const Vector3D side = NormalizeOr(glm::cross(axis, K::z_unit), K::x_unit);
    return axis * along + (side * std::cos(turn) + glm::cross(axis, side) * std::sin(turn)) * across;
}

} // namespace

Particle Particle::Emit(const Emitter& emitter, float distance) {
    const Vector3D scatter = RandomDirection(K::z_unit, K::pi);
    const Vector3D heading = RandomDirection(emitter.direction, emitter.spread * K::radians);
    return {.emitter = &emitter,
            .position = emitter.offset + scatter * (emitter.radius * std::cbrt(RandomShare())),
            .velocity = heading * emitter.speed.At(RandomShare()),
            .beam = emitter.beam ? heading * distance : Vector3D(),
            .angle = K::two_pi * RandomShare(),
            .life = emitter.life.At(RandomShare())};
}

Particle Particle::Transformed(const Transform4D& transform) const {
    Particle result = *this;
    result.position = transform.TransformPoint(position);
    result.velocity = transform.TransformVector(velocity);
    result.beam = transform.TransformVector(beam);
    return result;
}

void Particle::Advance(float milliseconds, const Vector3D& up) {
    const float seconds = milliseconds * K::seconds;
    velocity = (velocity + up * (emitter->gravity * seconds)) / (1.0f + emitter->drag * seconds);
    position += velocity * seconds;
    age += milliseconds;
}

ColorRGBA Particle::GetColor() const {
    const Array<ColorRGBA>& colors = emitter->colors;
    const size_t last = colors.size() - 1;
    const float place = std::min(age / life, 1.0f) * static_cast<float>(last);
    const auto index = static_cast<size_t>(place);
    return glm::mix(colors[index], colors[std::min(index + 1, last)], place - static_cast<float>(index));
}

void Particles::Add(const Particle& particle) {
    if (GetRoom() > 0) {
        particles_.push_back(particle);
    }
}

void Particles::Advance(float milliseconds, const Vector3D& up) {
    for (Particle& particle : particles_) {
        particle.Advance(milliseconds, up);
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

} // namespace C4::eff

#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <memory>
#include <optional>

namespace C4 {
class Texture;
}

namespace C4::eff {

/// Two values: the limits of a random choice, or a start and an end.
struct Interval {
    float first = 0.0f;
    float last = 0.0f;

    float At(float share) const { return first + (last - first) * share; }
};

/// One kind of particle and how it is sent out. docs/content.md tells what each value does.
struct Emitter {
    String textureName;
    std::shared_ptr<Texture> texture; ///< Null where nothing is drawn.
    bool additive = true;
    bool attached = false;
    bool beam = false;
    float burst = 0.0f;
    float rate = 0.0f;             ///< Particles per second.
    Interval life{500.0f, 500.0f}; ///< ms
    Point3D offset{0.0f};
    float radius = 0.0f;
    Vector3D direction = K::z_unit;
    float spread = 0.0f;  ///< degrees
    Interval speed;       ///< m/s
    float gravity = 0.0f; ///< m/s^2 along the world's z axis.
    float drag = 0.0f;    ///< 1/s
    float streak = 0.0f;  ///< ms
    Interval size{1.0f, 1.0f};
    Array<ColorRGBA> colors{ColorRGBA(1.0f)}; ///< Never empty; spread evenly over a particle's life.
};

/// What an effect file says.
struct EffectDefinition {
    /// Nothing, and the reason in `error`, unless `text` is a valid effect file.
    static std::optional<EffectDefinition> Parse(std::string_view text, String& error);

    float duration = 0.0f; ///< Of one loop, in milliseconds; at least 1.
    bool loop = false;
    Array<Emitter> emitters;
    String sound;
    float volume = 1.0f;
    ColorRGB lightColor{0.0f};
    float lightRange = 0.0f; ///< 0 without a light.
};

} // namespace C4::eff

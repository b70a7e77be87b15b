// Any bytes as an effect file. The particles of one that is accepted must live out their lives.

#include "platform/engine/scene/effect/Particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace C4;
    String error;
    if (const auto effect = eff::EffectDefinition::Parse(AsText({bytes, size}), error)) {
        for (const eff::Emitter& emitter : effect->emitters) {
            eff::Particle particle = eff::Particle::Emit(emitter, 1.0f);
            particle.Advance(particle.life, K::z_unit);
            particle.GetColor();
        }
    }
    return 0;
}

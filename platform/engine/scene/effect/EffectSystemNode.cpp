#include "platform/engine/scene/effect/EffectSystemNode.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/effect/EffectMgr.h"
#include "platform/engine/scene/node/Light.h"
#include "platform/engine/sound/SoundMgr.h"

#include <algorithm>

namespace C4::eff {

EffectSystemNode::EffectSystemNode(const EffectDefinition& definition, bool autoRemove)
    : Node(kNodeType), definition_(definition), autoRemove_(autoRemove), loopCount_(definition.loop ? 0 : 1),
      owed_(definition.emitters.size()) {
    SetNodeFlags(kRuntimeNodeFlags);
}

EffectSystemNode::~EffectSystemNode() = default;

std::unique_ptr<Node> EffectSystemNode::Replicate() const {
    return std::make_unique<EffectSystemNode>(definition_, autoRemove_);
}

void EffectSystemNode::EnterWorld() {
    GetWorld()->GetEffectScene().instances_.Append(this);
}

void EffectSystemNode::ExitWorld() {
    ListElement<EffectSystemNode>::Detach();
    loopingSound_.reset();
    previousPosition_.reset();
}

void EffectSystemNode::Start(bool restart) {
    if (restart || !playing_) {
        playing_ = loopBegins_ = true;
        loopsPlayed_ = 0;
        time_ = 0.0f;
        previousPosition_.reset();
    }
}

void EffectSystemNode::Stop(bool immediately) {
    playing_ = false;
    if (immediately) {
        attached_.Clear();
    }
}

void EffectSystemNode::Move(float milliseconds, Particles& loose) {
    if (!attached_.GetAll().empty()) {
        attached_.Advance(milliseconds, GetInverseWorldTransform().TransformVector(K::z_unit));
    }
    const bool shown = playing_ && IsEnabled() && !TheEngine->IsDedicated();
    if (shown) {
        Emit(milliseconds, loose);
    }
    previousPosition_ = shown ? std::optional(GetWorldPosition()) : std::nullopt;
    UpdateSound(shown);
    UpdateLight(shown);

    if (playing_) {
        KeepTime(milliseconds);
    } else if (autoRemove_ && attached_.GetAll().empty()) {
        Destroy();
    }
}

void EffectSystemNode::KeepTime(float milliseconds) {
    time_ += milliseconds;
    const auto loops = static_cast<int>(time_ / definition_.duration);
    time_ = std::fmod(time_, definition_.duration);
    loopBegins_ = loops > 0;
    if (loopCount_ > 0) {
        playing_ = loops < loopCount_ - loopsPlayed_;
        loopsPlayed_ += playing_ ? loops : 0;
    }
}

/// A steady flow is spread over the frame's time and way, so that a fast trail has no gaps.
void EffectSystemNode::Emit(float milliseconds, Particles& loose) {
    const float density = TheEffectMgr->GetDensity();
    const Vector3D wayBack = previousPosition_.value_or(GetWorldPosition()) - GetWorldPosition();
    for (size_t index = 0; index < owed_.size(); ++index) {
        const Emitter& emitter = definition_.emitters[index];
        const float burst = loopBegins_ ? std::ceil(emitter.burst * density) : 0.0f;
        float flow = 0.0f;
        owed_[index] = std::modf(owed_[index] + emitter.rate * density * milliseconds * K::seconds, &flow);

        Particles& particles = emitter.attached ? attached_ : loose;
        const size_t count = std::min(static_cast<size_t>(burst + flow), particles.GetRoom());
        for (size_t number = 0; number < count; ++number) {
            const float earlier = std::max(static_cast<float>(number) - burst, 0.0f) / std::max(flow, 1.0f);
            Particle particle = Particle::Emit(emitter, distance_);
            if (!emitter.attached) {
                particle = particle.Transformed(GetWorldTransform());
                particle.position += wayBack * earlier;
            }
            particle.Advance(milliseconds * earlier, {});
            particles.Add(particle);
        }
    }
}

/// The sound of a looping effect lasts as long as the effect; any other plays to its end, whatever happens here.
void EffectSystemNode::UpdateSound(bool shown) {
    if (!shown || definition_.sound.empty()) {
        loopingSound_.reset();
        return;
    }
    if (loopingSound_) {
        loopingSound_->SetPosition(GetWorldPosition());
    } else if (definition_.loop || loopBegins_) {
        auto sound = std::make_unique<Sound>();
        sound->Load(definition_.sound);
        sound->SetVolume(definition_.volume);
        if (!GetWorld()->GetWorldFlags().Has(WorldFlag::kNoListener)) {
            sound->SetPosition(GetWorldPosition());
        }
        if (definition_.loop) {
            sound->SetLoopCount(Sound::kLoopForever);
            sound->Play();
            loopingSound_ = std::move(sound);
        } else {
            TheSoundMgr->PlayAndRelease(std::move(sound));
        }
    }
}

void EffectSystemNode::UpdateLight(bool shown) {
    if (!shown || definition_.lightRange <= 0.0f || TheEffectMgr->GetQuality() <= EffectMgr::kLowQuality) {
        if (light_) {
            light_->Destroy();
        }
        return;
    }
    if (!light_) {
        light_ = AppendSubnode(std::make_unique<Light>());
        light_->SetRange(definition_.lightRange);
        light_->Preprocess();
    }
    const float strength = definition_.loop ? 1.0f : 1.0f - time_ / definition_.duration;
    light_->SetLightColor({definition_.lightColor * strength, 1.0f});
}

void EffectScene::Move(float milliseconds) {
    loose_.Advance(milliseconds, K::z_unit);
    for (EffectSystemNode& instance : instances_) {
        instance.Move(milliseconds, loose_);
    }
}

} // namespace C4::eff

#include "platform/engine/scene/node/Source.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/node/FieldVisitor.h"
#include "platform/engine/sound/Sound.h"

namespace C4 {

namespace {

/// The part of its range within which a source has its full volume.
constexpr float kInnerRange = 0.25f;

} // namespace

Source::Source() : Node(kNodeType, kAmbient) {}

// A copy is in no list of sources until it joins a world.
Source::Source(const Source& other) // NOLINT(bugprone-copy-constructor-init)
    : Node(other), ListElement<Source>(), soundName_(other.soundName_), volume_(other.volume_), range_(other.range_),
      loop_(other.loop_) {}

Source::~Source() = default;

void Source::EnterWorld() {
    if (!TheEngine->IsDedicated()) {
        GetWorld()->sources_.Append(this);
    }
}

void Source::ExitWorld() {
    GetWorld()->sources_.Remove(this);
    sound_.reset();
}

void Source::Restart() {
    sound_.reset();
}

void Source::Move() {
    if (!IsEnabled()) {
        sound_.reset();
        return;
    }
    const bool starts = !sound_;
    if (starts) {
        sound_ = std::make_unique<Sound>();
        sound_->Load(soundName_);
        sound_->SetVolume(volume_);
        sound_->SetLoopCount(loop_ ? Sound::kLoopForever : 1);
    }
    if (GetSubtype() == kOmni && !GetWorld()->GetWorldFlags().Has(WorldFlag::kNoListener)) {
        sound_->SetRange(kInnerRange * range_, range_);
        sound_->SetPosition(GetWorldPosition());
    }
    if (starts) {
        sound_->Play();
    }
}

void Source::VisitFields(FieldVisitor& fields) {
    fields.Field("sound", soundName_);
    fields.Field("volume", volume_);
    fields.Field("range", range_);
    fields.Field("loop", loop_);
    fields.Require(volume_ >= 0.0f && range_ >= 0.0f, "a sound's volume or range is negative");
    SetSubtype(range_ > 0.0f ? kOmni : kAmbient);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Source::Replicate() const {
    return std::make_unique<Source>(*this);
}

} // namespace C4

#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/engine/scene/animation/FrameAnimator.h"

namespace C4 {

/// The source name in the located reports about animations.
constexpr std::string_view kAnimationSource = "rkAnimation";

struct AnimationEntry {
    AnimationResource resource;
    Flags<InterpolatorMode> playMode;
    /// The weight that a cross-fade into it gains each millisecond; 0 when it takes over at once.
    float blendRate = 0.0f;
};

/// The animations that a kind of entity plays, by index. The entity manager owns it.
class AnimationList : public LinkTarget {
public:
    static constexpr int kNoAnimation = -1;
    static constexpr int kMaxReservation = 1 << 16;

    explicit AnimationList(std::string_view name);

    const String& GetName() const { return name_; }

    /// Sets the number of entries. A count that is negative or above `kMaxReservation` is ignored.
    void ReserveMemory(int count);
    /// Loads an animation into the next entry and returns its index; `kNoAnimation` when it does not load. Going past
    /// the reserved entries works, with a warning. `blendTime` is in milliseconds.
    int RegisterAnimation(std::string_view name, bool forward, bool loop, float blendTime);

    /// Null when there is no animation at the index.
    const AnimationEntry* GetEntry(int index) const;

private:
    String name_;
    Array<AnimationEntry> entries_;
    size_t nextIndex_ = 0;
};

} // namespace C4

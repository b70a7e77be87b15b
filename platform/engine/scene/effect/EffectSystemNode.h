#pragma once

#include "platform/engine/scene/effect/Particles.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {
class Light;
class Sound;
} // namespace C4

namespace C4::eff {

/// An instance of an effect; see `EffectMgr::GetEffect`. It is neither saved nor copied with its super node.
///
/// While it is disabled, and on a dedicated server, its time runs but nothing is seen or heard.
class EffectSystemNode : public Node, public ListElement<EffectSystemNode> {
public:
    static constexpr Type kNodeType = FourCC("VSYS");

    EffectSystemNode(const EffectDefinition& definition, bool autoRemove);
    ~EffectSystemNode() override;

    /// The length of its beams.
    float GetDistance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }

    /// How often it plays from a start; 0 or less is for ever. At first 1, or 0 if its file says that it loops.
    void LoopCount(int count) { loopCount_ = count; }
    /// One that is playing starts over only with `restart`.
    void Start(bool restart);
    /// It sends out no more. The particles that it carries live out their lives, unless `immediately`.
    void Stop(bool immediately);
    bool Playing() const { return playing_; }

    /// Those that move with it, in its space.
    const Particles& GetAttachedParticles() const { return attached_; }

private:
    friend class EffectScene;

    std::unique_ptr<Node> Replicate() const override;
    void EnterWorld() override;
    void ExitWorld() override;

    /// May destroy this node.
    void Move(float milliseconds, Particles& loose);
    void KeepTime(float milliseconds);
    void Emit(float milliseconds, Particles& loose);
    void UpdateSound(bool shown);
    void UpdateLight(bool shown);

    const EffectDefinition& definition_;
    bool autoRemove_;
    float distance_ = 0.0f;
    int loopCount_;
    int loopsPlayed_ = 0;
    bool playing_ = true;
    bool loopBegins_ = true;
    float time_ = 0.0f; ///< Within the present loop, in milliseconds.
    std::optional<Point3D> previousPosition_;
    Array<float> owed_; ///< For each emitter, the part of a particle that is due.
    Particles attached_;
    Link<Light> light_;
    std::unique_ptr<Sound> loopingSound_;
};

/// The effects of one world. The particles that they have let go belong to it, so a trail outlasts its rocket.
class EffectScene {
public:
    void Move(float milliseconds);

    const List<EffectSystemNode>& GetInstances() const { return instances_; }
    /// In world space.
    const Particles& GetLooseParticles() const { return loose_; }

private:
    friend class EffectSystemNode;

    List<EffectSystemNode> instances_;
    Particles loose_;
};

} // namespace C4::eff

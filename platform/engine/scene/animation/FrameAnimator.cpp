#include "platform/engine/scene/animation/FrameAnimator.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/Model.h"

#include <algorithm>

namespace C4 {

namespace {

Vector3D Between(const Vector3D& from, const Vector3D& to, float share) {
    return glm::mix(from, to, share);
}

glm::quat Between(const glm::quat& from, const glm::quat& to, float share) {
    return glm::slerp(from, to, share);
}

template <class Value>
void Sample(const AnimationKeys<Value>& keys, float time, Value& value) {
    if (keys.times.empty()) {
        return;
    }
    const auto next = static_cast<size_t>(std::ranges::upper_bound(keys.times, time) - keys.times.begin());
    const size_t last = next > 0 ? next - 1 : 0;
    value = keys.values[last];
    if (!keys.stepped && next > 0 && next < keys.times.size()) {
        value = Between(value, keys.values[next], (time - keys.times[last]) / (keys.times[next] - keys.times[last]));
    }
}

String Quote(std::string_view text) {
    return '"' + String(text) + '"';
}

String DescribeMiss(const AnimationClip& clip, const AnimationTrack& track, const Model& model) {
    const String node = track.nodeName.empty() ? std::to_string(track.nodeIndex) : Quote(track.nodeName);
    const String where = model.GetFileName().empty() ? "its model" : "the model " + model.GetFileName();
    return "The animation " + Quote(clip.name) + " finds no node " + node + " in " + where + ".";
}

} // namespace

AnimationResource GetAnimationResource(std::string_view name) {
    String error;
    AnimationResource animation = LoadAnimation(name, error);
    if (!animation) {
        ReportProblem("Cannot load the animation " + String(name) + ": " + error + ".");
    }
    return animation;
}

void FrameAnimator::SetAnimation(AnimationResource animation) {
    animation_ = std::move(animation);
    bindings_.clear();
    frame_.SetMaxValue(animation_ ? animation_->duration : 0.0f);
    if (!animation_) {
        return;
    }
    for (const AnimationTrack& track : animation_->tracks) {
        const Array<size_t> indices = FindNodes(track, GetRange());
        for (const size_t index : indices) {
            bindings_.push_back({index, &track});
        }
        if (indices.empty() && !track.missReported && FindNodes(track, GetRig().GetRange(nullptr)).empty()) {
            track.missReported = true;
            ReportProblem(DescribeMiss(*animation_, track, GetModel()));
        }
    }
}

Array<size_t> FrameAnimator::FindNodes(const AnimationTrack& track, Rig::Range range) const {
    if (animation_->fileName.empty() || animation_->fileName != GetModel().GetFileName()) {
        return GetRig().FindAll(track.nodeName, range);
    }
    const std::optional<size_t> index = GetRig().Find(GetModel().GetFileNode(track.nodeIndex));
    return index && range.Contains(*index) ? Array<size_t>{*index} : Array<size_t>();
}

void FrameAnimator::Advance(float milliseconds) {
    frame_.Advance(milliseconds);
    Animator::Advance(milliseconds);
}

void FrameAnimator::Apply(Pose& pose) {
    const float time = frame_.GetValue();
    for (const auto& [index, track] : bindings_) {
        Sample(track->rotation, time, pose[index].rotation);
        Sample(track->translation, time, pose[index].position);
        Sample(track->scale, time, pose[index].scale);
    }
    Animator::Apply(pose);
}

} // namespace C4

#include "platform/engine/scene/gltf/Document.h"
#include "platform/engine/scene/gltf/Loading.h"

#include <map>
#include <ratio>

namespace C4 {
namespace gltf {
namespace {

constexpr char kClipSeparator = '#';
constexpr double kLongestClip = 1e6; // s
/// A cubic key is a tangent, the value and a tangent. Only the value is used.
constexpr size_t kValuesPerCubicKey = 3;

glm::quat ToEngineRotation(const glm::vec4& xyzw) {
    return glm::normalize(glm::quat(xyzw.w, ToEngineAxes(Vector3D(xyzw))));
}

Vector3D ToEngineScale(const Vector3D& scale) {
    return {scale.x, scale.z, scale.y};
}

template <class Value, class Stored>
AnimationKeys<Value> ReadKeys(Document& document, const tinygltf::AnimationSampler& sampler,
                              Value (*convert)(const Stored&)) {
    const Array<double> times = document.ReadAccessor(sampler.input, 1);
    const Array<Stored> values = document.ReadVectors<Stored>(sampler.output);
    const size_t stride = sampler.interpolation == "CUBICSPLINE" ? kValuesPerCubicKey : 1;
    if (values.size() != times.size() * stride || !std::ranges::is_sorted(times)) {
        document.Fail("the keys of an animation are out of order, or do not match their values");
        return {};
    }
    AnimationKeys<Value> keys;
    keys.stepped = sampler.interpolation == "STEP";
    for (size_t i = 0; i < times.size(); ++i) {
        keys.times.push_back(static_cast<float>(std::clamp(times[i], 0.0, kLongestClip) * std::milli::den));
        keys.values.push_back(convert(values[i * stride + stride / 2]));
    }
    return keys;
}

std::unique_ptr<AnimationClip> ReadClip(Document& document, const tinygltf::Animation& animation) {
    std::map<int, AnimationTrack> tracks;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const auto* node = document.At(document.GetModel().nodes, channel.target_node, "node");
        const auto* sampler = document.At(animation.samplers, channel.sampler, "animation sampler");
        if (!node || !sampler) {
            break;
        }
        AnimationTrack& track = tracks[channel.target_node];
        track.nodeName = node->name;
        track.nodeIndex = static_cast<size_t>(channel.target_node);
        if (channel.target_path == "translation") {
            track.translation = ReadKeys<Point3D, Point3D>(document, *sampler, &ToEngineAxes);
        } else if (channel.target_path == "rotation") {
            track.rotation = ReadKeys(document, *sampler, &ToEngineRotation);
        } else if (channel.target_path == "scale") {
            track.scale = ReadKeys(document, *sampler, &ToEngineScale);
        }
    }

    auto clip = std::make_unique<AnimationClip>();
    for (auto& [node, track] : tracks) {
        for (const Array<float>* times : {&track.translation.times, &track.rotation.times, &track.scale.times}) {
            clip->duration = std::max(clip->duration, times->empty() ? 0.0f : times->back());
        }
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

} // namespace
} // namespace gltf

std::unique_ptr<AnimationClip> LoadAnimation(std::string_view name, String& error) {
    const size_t separator = name.find(gltf::kClipSeparator);
    const auto file = gltf::SourceFile::Find(name.substr(0, separator), error);
    if (!file) {
        return nullptr;
    }

    gltf::Document document(*file);
    const auto& animations = document.GetModel().animations;
    const auto animation = std::ranges::find_if(animations, [&](const tinygltf::Animation& candidate) {
        return separator == name.npos || candidate.name == name.substr(separator + 1);
    });
    std::unique_ptr<AnimationClip> clip;
    if (animation == animations.end()) {
        document.Fail("it has no such animation");
    } else {
        clip = gltf::ReadClip(document, *animation);
        clip->name = name;
        clip->fileName = file->name;
    }
    error = document.GetError();
    return document.Failed() ? nullptr : std::move(clip);
}

} // namespace C4

#pragma once

#include "platform/engine/scene/geometry/AnimationClip.h"

#include <memory>
#include <string_view>

namespace C4 {

class Model;

/// Reads the model NAME.gltf or NAME.glb. Null on failure, and then `error` has the file's name and the reason.
std::unique_ptr<Model> LoadModel(std::string_view name, String& error);

/// Reads the first animation of NAME.gltf or NAME.glb or, for "NAME#CLIP", the one called CLIP. Fails as `LoadModel`.
std::unique_ptr<AnimationClip> LoadAnimation(std::string_view name, String& error);

} // namespace C4

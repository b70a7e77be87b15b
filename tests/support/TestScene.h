#pragma once

#include "platform/engine/base/Types.h"

namespace C4::test {

/// The text of a glTF world or model, from a JSON list of nodes in the engine's axes:
///
///     engine.data.Write("WorldFile/Test.gltf", MakeGltf(R"([
///         {"name": "floor", "at": [-20, -2, -1], "box": [40, 4, 1]},
///         {"name": "arm", "bone": true, "children": [{"name": "spawn", "locator": "SPWN"}]},
///         {"name": "ramp", "triangles": [[0, 0, 0], [4, 0, 2], [0, 4, 0]]}])"));
///
/// "at" is the node's position, and "triangles" gives it a mesh of three corners each. "name" and "children" are what
/// they say; every other key goes into the node's extras. `sceneExtras` are those of the root.
String MakeGltf(std::string_view nodes = "[]", std::string_view sceneExtras = "{}");

/// A glTF data URI.
String MakeDataUri(ByteSpan bytes);

} // namespace C4::test

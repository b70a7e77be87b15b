#include "tests/support/TestScene.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace C4::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFloatComponent = 5126;

std::array<float, 3> ToFileAxes(const Json& point) {
    return {point.at(0).get<float>(), point.at(2).get<float>(), -point.at(1).get<float>()};
}

/// Each mesh has a buffer, a view and an accessor of the same index.
size_t AddMesh(Json& file, const Json& corners) {
    Array<std::array<float, 3>> positions;
    for (const Json& corner : corners) {
        positions.push_back(ToFileAxes(corner));
    }
    const ByteSpan bytes(reinterpret_cast<const uint8_t*>(positions.data()), std::span(positions).size_bytes());
    const size_t index = file["meshes"].size();
    file["buffers"].push_back({{"byteLength", bytes.size()}, {"uri", MakeDataUri(bytes)}});
    file["bufferViews"].push_back({{"buffer", index}, {"byteLength", bytes.size()}});
    file["accessors"].push_back(
        {{"bufferView", index}, {"componentType", kFloatComponent}, {"count", positions.size()}, {"type", "VEC3"}});
    file["meshes"][index]["primitives"][0]["attributes"]["POSITION"] = index;
    return index;
}

Json AddNodes(Json& file, const Json& descriptions) {
    Json indices = Json::array();
    for (const Json& description : descriptions) {
        const size_t index = file["nodes"].size();
        file["nodes"].push_back(nullptr);
        Json node = Json::object();
        for (const auto& [key, value] : description.items()) {
            if (key == "name") {
                node[key] = value;
            } else if (key == "at") {
                node["translation"] = ToFileAxes(value);
            } else if (key == "children") {
                node[key] = AddNodes(file, value);
            } else if (key == "triangles") {
                node["mesh"] = AddMesh(file, value);
            } else {
                node["extras"][key] = value;
            }
        }
        file["nodes"][index] = std::move(node);
        indices.push_back(index);
    }
    return indices;
}

} // namespace

String MakeGltf(std::string_view nodes, std::string_view sceneExtras) {
    Json file;
    file["asset"]["version"] = "2.0";
    Json scene{{"extras", Json::parse(sceneExtras)}};
    if (Json roots = AddNodes(file, Json::parse(nodes)); !roots.empty()) {
        scene["nodes"] = std::move(roots);
    }
    file["scenes"].push_back(std::move(scene));
    return file.dump();
}

String MakeDataUri(ByteSpan bytes) {
    ByteArray text(2 * bytes.size() + sizeof("===="));
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return "data:application/octet-stream;base64," + String(AsText(text));
}

} // namespace C4::test

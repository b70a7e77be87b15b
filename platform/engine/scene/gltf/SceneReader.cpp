#include "platform/engine/scene/gltf/SceneReader.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/Light.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/NodeRegistration.h"
#include "platform/engine/scene/node/Portal.h"
#include "platform/engine/scene/node/Source.h"
#include "platform/engine/scene/node/Trigger.h"
#include "platform/engine/scene/node/Zone.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace C4 {
namespace gltf {
namespace {

/// Walks of the tree recurse.
constexpr int kMaxDepth = 256;
constexpr size_t kMatrixSize = 16;

// A light's intensity is physical in glTF, in lux for a sun and candela for a lamp. In the engine a light's colour is
// what a white surface that faces it shows, for a lamp at 1 m. glTF's diffuse surface gives back 1 / pi of the light
// that falls on it, and 683 lux is Blender's sun of strength 1 (at 683 lm/W), which shows white at 1 / pi.
constexpr double kLuxOnWhite = 683.0 * std::numbers::pi;
/// Far brighter than anything shows, but a sum of a few stays finite.
constexpr double kMaxBrightness = 1e6;
/// A white surface lit with this shows 1 of 255, sRGB being linear near black with a slope of 12.92. A lamp without a
/// range ends where it has faded to this.
constexpr double kFaintestLamp = 1.0 / (255.0 * 12.92);

template <class T>
std::unique_ptr<Node> Make() {
    return std::make_unique<T>();
}

struct NodeKind {
    const char* key;
    std::unique_ptr<Node> (*make)();
};

constexpr NodeKind kNodeKinds[] = {
    {"box", &Make<BoxGeometry>},
    {"zone", []() -> std::unique_ptr<Node> { return std::make_unique<Zone>(Vector3D(0.0f)); }},
    {"bone", [] { return std::make_unique<Node>(kNodeBone); }},
    {"light", &Make<Light>},
    {"portal", &Make<Portal>},
    {"locator", &Make<LocatorMarker>},
    {"path", &Make<PathMarker>},
    {"trigger", &Make<Trigger>},
    {"sound", &Make<Source>},
};

/// The node of the kind that a key of the extras names, if one does.
std::unique_ptr<Node> ConstructByKey(const Json& extras) {
    for (const auto& [key, make] : kNodeKinds) {
        if (!Member(extras, key).is_null()) {
            return make();
        }
    }
    for (const NodeRegistration& registration : NodeRegistration::GetAll()) {
        if (!Member(extras, registration.GetKey()).is_null()) {
            return registration.Construct();
        }
    }
    return nullptr;
}

Matrix4D ToMatrix(std::span<const double> numbers) {
    Matrix4D matrix(1.0f);
    for (int column = 0; column < Matrix4D::length(); ++column) {
        const auto values = numbers.subspan(static_cast<size_t>(column) * Vector4D::length(), Vector3D::length());
        matrix[column] = Vector4D(ToVector(values, Vector3D()), matrix[column].w);
    }
    return matrix;
}

/// Nothing when a part of it is malformed, which the parser passes over in silence.
std::optional<Transform4D> ReadTransform(const tinygltf::Node& node, const Json& json) {
    const auto isSound = [&](const char* key, const Array<double>& numbers, size_t size) {
        return numbers.size() == size || Member(json, key).is_null();
    };
    Matrix4D matrix;
    if (node.matrix.size() == kMatrixSize) {
        matrix = ToMatrix(node.matrix);
    } else if (isSound("matrix", node.matrix, kMatrixSize) && isSound("translation", node.translation, 3) &&
               isSound("rotation", node.rotation, 4) && isSound("scale", node.scale, 3)) {
        const Vector4D q = ToVector(node.rotation, Vector4D(0.0f, 0.0f, 0.0f, 1.0f));
        matrix = glm::mat4_cast(glm::normalize(glm::quat(q.w, q.x, q.y, q.z))) *
                 Transform4D::Scale(ToVector(node.scale, Vector3D(1.0f))).GetMatrix();
        matrix[3] = Vector4D(ToVector(node.translation, Vector3D(0.0f)), 1.0f);
    } else {
        return std::nullopt;
    }
    return Transform4D(ToEngineAxes(matrix));
}

/// As `LoadModel`, but what the file is loaded in spite of is added to `warnings` instead of being reported.
std::unique_ptr<Model> ReadModel(std::string_view name, String& error, Array<String>& warnings) {
    const auto file = SourceFile::Find(name, error);
    if (!file) {
        return nullptr;
    }
    Document document(*file);
    auto model = std::make_unique<Model>();
    SceneReader reader(document);
    reader.Read(*model);
    error = document.GetError();
    if (document.Failed()) {
        return nullptr;
    }
    model->SetFileNodes(file->name, reader.GetNodes());
    warnings.insert(warnings.end(), document.GetWarnings().begin(), document.GetWarnings().end());
    return model;
}

void GiveController(Node& node, Type type) {
    if (const auto* registration = ControllerRegistration::Find(type); registration && !node.GetController()) {
        node.SetController(registration->Construct());
    }
}

} // namespace

void SceneReader::Read(Node& root) {
    const tinygltf::Model& model = document_.GetModel();
    const auto* scene = document_.At(model.scenes, std::max(model.defaultScene, 0), "scene");
    if (document_.Failed()) {
        return;
    }
    inModel_ = root.Is<Model>();
    sceneIndex_ = static_cast<size_t>(scene - model.scenes.data());
    nodes_.resize(model.nodes.size());
    for (const tinygltf::Skin& skin : model.skins) {
        joints_.insert(skin.joints.begin(), skin.joints.end());
    }

    ExtrasReader extras(document_, Member(Member(document_.GetJson(), "scenes")[sceneIndex_], "extras"), "the scene");
    extras.Read(root);
    for (const int index : scene->nodes) {
        ReadNode(index, root, 0);
    }
    if (!document_.Failed()) {
        Connect(root, extras);
    }
}

const Json& SceneReader::GetJson(size_t index) const {
    return Member(document_.GetJson(), "nodes")[index];
}

ExtrasReader SceneReader::MakeExtrasReader(size_t index) {
    const String& name = document_.GetModel().nodes[index].name;
    return {document_, Member(GetJson(index), "extras"),
            "node " + (name.empty() ? std::to_string(index) : '"' + name + '"')};
}

void SceneReader::ReadNode(int fileIndex, Node& super, int depth) {
    const auto* source = document_.At(document_.GetModel().nodes, fileIndex, "node");
    if (document_.Failed()) {
        return;
    }
    const auto index = static_cast<size_t>(fileIndex);
    const std::optional<Transform4D> transform = ReadTransform(*source, GetJson(index));
    ExtrasReader extras = MakeExtrasReader(index);
    extras.Require(!nodes_[index], "it is part of a cycle, or has two parents");
    extras.Require(depth < kMaxDepth, "it is nested too deeply");
    extras.Require(transform.has_value(), "its transform is malformed");
    if (document_.Failed()) {
        return;
    }

    Node& node = *super.AppendSubnode(Construct(index, extras));
    nodes_[index] = &node;
    node.SetNodeName(source->name);
    node.SetNodeTransform(*transform);
    if (auto* geometry = node.As<Geometry>(); geometry && inModel_) {
        geometry->SetCollisionExclusionMask(kCollisionExcludeAll);
    }
    extras.Read(node);
    for (const int child : source->children) {
        ReadNode(child, node, depth + 1);
    }
}

std::unique_ptr<Node> SceneReader::Construct(size_t index, ExtrasReader& extras) {
    const Json& json = GetJson(index);
    if (const Json& name = Member(Member(json, "extras"), kModelKey); !name.is_null()) {
        return PlaceModel(name, extras);
    }
    if (std::unique_ptr<Node> node = ConstructByKey(Member(json, "extras"))) {
        return node;
    }
    if (const int mesh = document_.GetModel().nodes[index].mesh; mesh != kAbsent) {
        const MeshReader::Result& result = meshes_.Read(mesh);
        return std::make_unique<Geometry>(result.mesh, result.materials);
    }
    if (const Json& light = Member(Member(Member(json, "extensions"), "KHR_lights_punctual"), "light");
        !light.is_null()) {
        return ConstructLight(light);
    }
    return std::make_unique<Node>(joints_.contains(static_cast<int>(index)) ? kNodeBone : kNodeGroup);
}

std::unique_ptr<Node> SceneReader::ConstructLight(const Json& lightIndex) {
    const int index = lightIndex.is_number_integer() ? lightIndex.get<int>() : kAbsent;
    const auto* source = document_.At(document_.GetModel().lights, index, "light");
    if (!source) {
        return std::make_unique<Light>();
    }
    const bool directional = source->type == "directional";
    const ColorRGB color = ToVector(source->color, ColorRGB(1.0f)) *
                           static_cast<float>(std::clamp(source->intensity / kLuxOnWhite, 0.0, kMaxBrightness));
    const Type kind = directional ? Light::kDepth : source->type == "spot" ? Light::kSpot : Light::kPoint;
    auto light = std::make_unique<Light>(kind, ColorRGBA(color, 1.0f));
    if (!directional) {
        // glTF's lamps fall off with the square of the distance, and those without a range reach for ever.
        light->SetLightFlags(LightFlag::kInverseSquare);
        const double brightest = std::max({color.r, color.g, color.b, std::numeric_limits<float>::min()});
        light->SetRange(static_cast<float>(source->range > 0.0 ? source->range : std::sqrt(brightest / kFaintestLamp)));
    }
    light->SetSpotAngle(static_cast<float>(source->spot.outerConeAngle));
    return light;
}

std::unique_ptr<Node> SceneReader::PlaceModel(const Json& name, ExtrasReader& extras) {
    extras.Require(!inModel_, "a model cannot place another");
    extras.Require(name.is_string() || name.is_number_integer(), "\"model\" must be a name or a type number");
    if (document_.Failed()) {
        return std::make_unique<Model>();
    }
    ModelRegistration* registration =
        name.is_string() ? ModelRegistration::Find(name.get<String>()) : ModelRegistration::Find(name.get<Type>());

    std::unique_ptr<Model> model;
    if (registration) {
        model = registration->Construct();
    } else if (name.is_string()) {
        model = CopyScenery(name.get<String>(), extras);
    }
    // The node stays without its contents, and so does its controller's index on a machine that lacks the file.
    if (!model) {
        model = std::make_unique<Model>(registration       ? registration->GetModelType()
                                        : name.is_string() ? 0
                                                           : name.get<Type>());
    }
    if (registration) {
        GiveController(*model, registration->GetControllerType());
    }
    for (Node& part : model->GetSubnodes()) {
        part.SetNodeFlags(part.GetNodeFlags() | NodeFlag::kNonpersistent);
    }
    return model;
}

std::unique_ptr<Model> SceneReader::CopyScenery(const String& name, const ExtrasReader& extras) {
    const auto [entry, isNew] = scenery_.try_emplace(name);
    if (isNew) {
        // Its lines are reported with the world's, and not again when the world is saved.
        String error;
        Array<String> warnings;
        entry->second = ReadModel(name, error, warnings);
        std::ranges::for_each(warnings, [&](String& line) { document_.Relay(std::move(line)); });
        if (!entry->second) {
            document_.Relay("Cannot load the model " + error + ".");
            extras.Warn("its model " + name + " failed to load, and stays empty");
        }
    }
    return entry->second ? entry->second->CloneModel() : nullptr;
}

void SceneReader::Connect(Node& root, ExtrasReader& rootExtras) {
    std::unordered_map<String, Node*> named;
    for (Node* node : nodes_) {
        if (node && !node->GetNodeName().empty()) {
            named.try_emplace(node->GetNodeName(), node);
        }
    }
    const auto findNode = [&named](const String& name) { return named[name]; };

    rootExtras.ReadConnectors(root, findNode);
    for (size_t index = 0; index < nodes_.size(); ++index) {
        if (!nodes_[index]) {
            continue;
        }
        ExtrasReader extras = MakeExtrasReader(index);
        extras.ReadConnectors(*nodes_[index], findNode);
        const tinygltf::Node& source = document_.GetModel().nodes[index];
        if (auto* geometry = nodes_[index]->As<Geometry>(); geometry && source.skin != kAbsent &&
                                                            !geometry->Is<BoxGeometry>() &&
                                                            !geometry->GetMesh().influences.empty()) {
            BindSkin(*geometry, source, extras);
        }
    }
}

void SceneReader::BindSkin(Geometry& geometry, const tinygltf::Node& source, ExtrasReader& extras) {
    const auto* skin = document_.At(document_.GetModel().skins, source.skin, "skin");
    if (!skin) {
        return;
    }
    const size_t count = skin->joints.size();
    const bool hasMatrices = skin->inverseBindMatrices != kAbsent;
    const auto matrices =
        hasMatrices ? document_.ReadAccessor(skin->inverseBindMatrices, kMatrixSize) : Array<double>();
    extras.Require(meshes_.Read(source.mesh).jointCount <= count, "its mesh names a joint that its skin lacks");
    extras.Require(!hasMatrices || matrices.size() >= count * kMatrixSize, "its skin has too few matrices");

    Array<Joint> joints(count);
    for (size_t i = 0; i < count && !document_.Failed(); ++i) {
        Node* const* node = document_.At(nodes_, skin->joints[i], "node");
        extras.Require(node && *node, "a joint of its skin is not in the scene");
        joints[i].node = node ? *node : nullptr;
        if (hasMatrices) {
            joints[i].inverseBind = Transform4D(ToEngineAxes(ToMatrix(std::span(matrices).subspan(i * kMatrixSize))));
        }
    }
    geometry.SetJoints(std::move(joints));
    GiveController(geometry, kControllerSkin);
}

} // namespace gltf

std::unique_ptr<Model> LoadModel(std::string_view name, String& error) {
    Array<String> warnings;
    std::unique_ptr<Model> model = gltf::ReadModel(name, error, warnings);
    std::ranges::for_each(warnings, ReportProblem);
    return model;
}

} // namespace C4

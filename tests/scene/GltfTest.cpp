#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/FieldVisitor.h"
#include "platform/engine/scene/node/Light.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/NodeRegistration.h"
#include "platform/engine/scene/node/Portal.h"
#include "platform/engine/scene/node/Source.h"
#include "tests/scene/SceneTest.h"

#include <nlohmann/json.hpp>

#include <numbers>

namespace C4::test {
namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;

/// A file as a modelling tool writes it: a skinned, textured triangle, an animation and a light, in glTF's axes.
struct Export {
    Export() {
        AddAccessor<float>(5126, "VEC3", 3, {0, 0, 0, 1, 0, 0, 0, 2, -3});
        AddAccessor<uint16_t>(5123, "SCALAR", 3, {0, 1, 2, 0});
        AddAccessor<uint8_t>(5121, "VEC4", 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9});
        AddAccessor<uint8_t>(5121, "VEC4", 3, {255, 0, 0, 0, 255, 0, 0, 0, 51, 51, 0, 0})["normalized"] = true;
        AddAccessor<float>(5126, "MAT4", 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
        AddAccessor<float>(5126, "SCALAR", 2, {0, 0.5f});
        AddAccessor<float>(5126, "VEC4", 2, {0, 0, 0, 1, 0, 0.70711f, 0, 0.70711f});
        json["buffers"][0]["byteLength"] = buffer.size();
    }

    template <class T>
    Json& AddAccessor(int componentType, const char* type, int count, const Array<T>& values) {
        const size_t size = values.size() * sizeof(T);
        json["accessors"].push_back({{"bufferView", json["bufferViews"].size()},
                                     {"componentType", componentType},
                                     {"count", count},
                                     {"type", type}});
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", size}});
        buffer.append(reinterpret_cast<const char*>(values.data()), size);
        return json["accessors"].back();
    }

    String AsText() const {
        Json file = json;
        if (!file["buffers"][0].contains("uri")) {
            file["buffers"][0]["uri"] = MakeDataUri(AsBytes(buffer));
        }
        return file.dump();
    }

    String AsBinary() const {
        const auto word = [](size_t value) { return String(reinterpret_cast<const char*>(&value), 4); };
        String text = json.dump();
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const String chunks = word(text.size()) + "JSON" + text + word(buffer.size()) + String("BIN\0", 4) + buffer;
        return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
    }

    String buffer;
    Json json = Json::parse(R"({
        "asset": {"version": "2.0", "generator": "a tool"}, "extensionsUsed": ["TOOL_notes"],
        "extensions": {"TOOL_notes": {"node": 1},
                       "KHR_lights_punctual": {"lights": [{"type": "directional", "color": [1, 0.5, 0], "intensity": 683}]}},
        "scene": 0, "scenes": [{"nodes": [0, 1, 2]}],
        "nodes": [{"name": "body", "mesh": 0, "skin": 0}, {"name": "hip", "translation": [1, 2, 3], "extras": {"note": []}},
                  {"name": "sun", "rotation": [-0.70711, 0, 0, 0.70711], "extensions": {"KHR_lights_punctual": {"light": 0}}}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 1}, {"attributes": {"POSITION": 0}},
            {"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3, "COLOR_0": 3}, "indices": 1, "material": 0}]}],
        "materials": [{"alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}},
                       "emissiveFactor": [1, 1, 1], "emissiveTexture": {"index": 0}}],
        "textures": [{"source": 0}], "images": [{"uri": "../art/old%20wood.png"}],
        "skins": [{"joints": [1], "inverseBindMatrices": 4}],
        "animations": [{"name": "Turn", "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}],
                        "samplers": [{"input": 5, "output": 6}]}]})");
};

struct Banner : Node {
    void VisitFields(FieldVisitor& fields) override { fields.Field("banner", text); }
    String text;
};

/// As Blender writes a file: four spaces, and a space on either side of a colon.
constexpr std::string_view kBlenderLayout = R"({
    "asset" : {
        "version" : "2.0"
    },
    "scene" : 0,
    "scenes" : [
        {
            "nodes" : [
                0,
                1
            ]
        }
    ],
    "nodes" : [
        {
            "extras" : {
                "box" : [
                    4,
                    1.5,
                    1
                ]
            },
            "name" : "floor"
        },
        {
            "extras" : {
                "locator" : "SPWN"
            },
            "name" : "spawn"
        }
    ]
}
)";

/// A node a line, and no end of line at the end.
constexpr std::string_view kHandLayout = R"({
"asset": {"version": "2.0"},
"scenes": [{"nodes": [0, 1]}],
"nodes": [
  {"name": "floor", "extras": {"box": [4, 1.5, 1]}},
  {"name": "spawn"}
]})";

class GltfTest : public SceneTest {
protected:
    GltfTest() : SceneTest(true) {}

    /// Why the world is refused.
    String Refusal(std::string_view text) {
        engine.data.Write("WorldFile/Bad.gltf", text);
        World world("WorldFile/Bad");
        EXPECT_EQ(world.Preprocess(), WorldResult::kBroken);
        EXPECT_FALSE(world.GetRootNode()->GetFirstSubnode());
        EXPECT_THAT(world.GetError(), testing::StartsWith("WorldFile/Bad.gltf: "));
        EXPECT_LE(world.GetError().size(), kMaxLineLength) << world.GetError();
        EXPECT_EQ(world.GetError().find('\n'), String::npos) << world.GetError();
        return world.GetError();
    }

    /// What a console shows on one line, with the file's name.
    static constexpr size_t kMaxLineLength = 200;

    String Save() {
        EXPECT_TRUE(TheWorldMgr->GetWorld()->Save(engine.data.Path("Saved"))) << TheWorldMgr->GetWorld()->GetError();
        return engine.data.Read("Saved");
    }

    NodeRegistration banners{"banner", [] { return std::make_unique<Banner>(); }};
};

TEST_F(GltfTest, AnExportLoadsAlikeFromEveryContainer) {
    Export file;
    engine.data.Write("model/Embedded.gltf", file.AsText());
    engine.data.Write("model/Binary.glb", file.AsBinary());
    file.json["buffers"][0]["uri"] = "parts/My%20data.bin";
    engine.data.Write("model/Separate.gltf", file.AsText());
    engine.data.Write("model/parts/My data.bin", file.buffer);

    for (const char* name : {"model/Embedded", "model/Binary", "model/Separate"}) {
        String error;
        const std::unique_ptr<Model> loaded = LoadModel(name, error);
        ASSERT_TRUE(loaded) << error;
        const std::unique_ptr<Model> model = loaded->CloneModel();
        const Geometry& body = *model->FindNode("body")->As<Geometry>();
        const Mesh& mesh = body.GetMesh();
        EXPECT_EQ(&mesh, &loaded->FindNode("body")->As<Geometry>()->GetMesh());
        ASSERT_EQ(mesh.surfaces.size(), 2u);
        EXPECT_THAT(mesh.triangles[1], ElementsAre(3, 4, 5));
        EXPECT_THAT(mesh.positions[5], IsAt(0, 3, 2));
        EXPECT_THAT(mesh.normals[5], IsAt(0, -0.5547, 0.8321));
        EXPECT_THAT(mesh.colors[0], IsAt(1, 1, 1));
        EXPECT_THAT(mesh.colors[5], IsAt(0.2, 0.2, 0));
        EXPECT_THAT(mesh.influences[5].weights, ElementsAre(0.5f, 0.5f, 0.0f, 0.0f));
        EXPECT_EQ(body.GetMaterials()[1].texture->file, "art/old wood.png");
        EXPECT_EQ(body.GetMaterials()[1].alphaMode, AlphaMode::kBlend);
        EXPECT_THAT(body.GetMaterials()[1].emission, IsAt(1, 1, 1));
        EXPECT_EQ(body.GetMaterials()[1].emissionMap.texture, body.GetMaterials()[1].texture) << "the same picture";

        Node* hip = model->FindNode("hip");
        EXPECT_EQ(hip->GetNodeType(), kNodeBone);
        EXPECT_THAT(hip->GetNodePosition(), IsAt(1, -3, 2));
        EXPECT_EQ(body.GetJoints().at(0).node, hip);
        EXPECT_THAT(body.GetJoints()[0].inverseBind.GetTranslation(), IsAt(0, 0, -1));

        const Light& sun = *model->FindNode("sun")->As<Light>();
        EXPECT_THAT(sun.GetWorldDirection(), IsAt(0, 0, -1));
        constexpr float kWhiteOf683Lux = std::numbers::inv_pi_v<float>;
        EXPECT_THAT(sun.GetLightColor(), IsAt(kWhiteOf683Lux, kWhiteOf683Lux / 2, 0));
    }
}

using GltfOnAServer = SceneTest;

TEST_F(GltfOnAServer, KeepsOnlyWhatCollidesAndMoves) {
    engine.data.Write("model/Embedded.glb", Export().AsBinary());
    String error;
    const std::unique_ptr<Model> model = LoadModel("model/Embedded", error);
    ASSERT_TRUE(model) << error;
    const Geometry& body = *model->FindNode("body")->As<Geometry>();
    const Mesh& mesh = body.GetMesh();
    EXPECT_THAT(mesh.positions[5], IsAt(0, 3, 2));
    EXPECT_THAT(mesh.triangles[1], ElementsAre(3, 4, 5));
    EXPECT_THAT(mesh.influences[5].weights, ElementsAre(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(mesh.normals.empty() && mesh.texcoords.empty() && mesh.colors.empty());
    EXPECT_EQ(body.GetMaterials()[1].texture->file, "art/old wood.png");
}

TEST_F(GltfTest, AnimationsAreFoundByFileAndName) {
    engine.data.Write("Hero.glb", Export().AsBinary());
    String error;
    for (const char* name : {"Hero", "Hero#Turn"}) {
        const auto clip = LoadAnimation(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->duration, 500.0f);
        EXPECT_EQ(clip->tracks.at(0).nodeName, "hip");
        EXPECT_THAT(clip->tracks[0].rotation.values.at(1) * K::x_unit, IsAt(0, 1, 0));
    }
    EXPECT_FALSE(LoadAnimation("Hero#Dance", error));
    EXPECT_EQ(error, "Hero.glb: it has no such animation");
}

TEST_F(GltfTest, AMeshOfMoreThan65536VerticesKeepsItsIndices) {
    String corners;
    for (int i = 0; i < 22000; ++i) {
        corners += "[0,0,0],[1,0,0],[0,0,1],";
    }
    World& world = Load(R"([{"triangles": [)" + corners + "[5,0,0],[6,0,0],[5,1,0]]}]");
    EXPECT_TRUE(world.DetectCollision({5.2f, 0.2f, 1}, {5.2f, 0.2f, -1}, 0.0f, CollisionKind::kProjectile));
}

TEST_F(GltfTest, ExtrasChooseTheKindAndFillIt) {
    const LocatorRegistration blue(FourCC("SPWN") + 1, "Blue team");
    World& world = Load(R"([
        {"name": "pond", "box": [1, 2, 3], "color": [0, 0, 1, 0.5], "texture": "art/water", "reflection": 1},
        {"name": "mirror", "portal": "remote"}, {"name": "wind", "sound": "wind"}, {"name": "hum", "sound": "hum", "range": 5},
        {"name": "lamp", "light": "point", "range": 4}, {"name": "flag", "banner": "Welcome"},
        {"name": "rail", "at": [0, 0, 1], "path": [[0, 0, 0], [10, 0, 0]], "connectors": {"UP": "lamp"}},
        {"name": "spawn", "locator": "Blue team", "controller": {"type": "what"},
         "properties": [{"type": "TUNE", "settings": {"Distance": 10, "1": true, "SPED": 0.5}}]}])",
                        R"({"ambient": [0.2, 0.2, 0.2], "controller": {"type": "prob"}})");

    const Material& water = Find("pond").As<BoxGeometry>()->GetMaterials()[0];
    EXPECT_EQ(water.alphaMode, AlphaMode::kBlend);
    EXPECT_EQ(water.texture->name, "art/water");
    EXPECT_THAT(water.attributes, ElementsAre(kAttributeReflection));
    EXPECT_EQ(Find("mirror").GetSubtype(), Portal::kRemote);
    EXPECT_EQ(Find("wind").GetSubtype(), Source::kAmbient);
    EXPECT_EQ(Find("hum").GetSubtype(), Source::kOmni);
    EXPECT_EQ(Find("rail").GetConnectedNode(FourCC("UP"))->As<Light>()->GetRange(), 4.0f);
    EXPECT_THAT(Find("rail").As<PathMarker>()->GetWorldPathPosition(0.5f), IsAt(5, 0, 1));
    EXPECT_EQ(static_cast<Banner&>(Find("flag")).text, "Welcome");
    EXPECT_EQ(Find("spawn").As<LocatorMarker>()->GetLocatorType(), FourCC("SPWO"));

    const Tuning& tuning = *Find("spawn").GetProperty<Tuning>();
    EXPECT_EQ(std::tie(tuning.distance, tuning.loud, tuning.speed), std::tuple(10.0f, true, "0.5"));
    EXPECT_THAT(world.GetRootNode()->GetAmbientColor(), IsAt(0.2, 0.2, 0.2));
    EXPECT_TRUE(world.GetRootNode()->GetController<Probe>());
    EXPECT_THAT(engine.Log(), HasSubstr("the controller what is not known"));
}

TEST_F(GltfTest, AnInconsistentFileIsRefusedWithTheReason) {
    const std::tuple<const char*, Json, const char*> faults[] = {
        {"/scene", 3, "scene 3 does not exist"},
        {"/scenes/0/nodes/0", 9, "node 9 does not exist"},
        {"/nodes/1/children", {1}, "cycle"},
        {"/nodes/0/children", {2}, "two parents"},
        {"/nodes/1/translation", {1, 2}, "node \"hip\": its transform is malformed"},
        {"/nodes/0/mesh", 1, "mesh 1 does not exist"},
        {"/nodes/2/extensions/KHR_lights_punctual/light", 1, "light 1 does not exist"},
        {"/meshes/0/primitives/1/attributes/POSITION", 44, "accessor 44 does not exist"},
        {"/meshes/0/primitives/1/attributes/NORMAL", 6, "accessor 6 has the wrong type"},
        {"/meshes/0/primitives/1/attributes/COLOR_0", 6, "differ in length"},
        {"/meshes/0/primitives/1/material", 2, "material 2 does not exist"},
        {"/accessors/0/count", 2, "vertex index of a mesh is out of range"},
        {"/accessors/0/count", 4, "reaches beyond"},
        {"/accessors/0/count", 1ull << 62, "too large"},
        {"/accessors/0/byteOffset", UINT64_MAX, "reaches beyond"},
        {"/bufferViews/0/byteOffset", 4000, "outside its buffer"},
        {"/skins/0/joints", {7}, "node 7 does not exist"},
        {"/skins/0/joints", Json::array(), "names a joint that its skin lacks"},
        {"/skins/0/joints", {1, 2}, "too few matrices"},
        {"/buffers/0/uri", "missing.bin", "not valid glTF"},
        {"/buffers/0/uri", "../../secret.bin", "leaves the data folders"},
        {"/buffers/0/uri", "/etc/hostname", "leaves the data folders"},
        {"/images/0/uri", "%2e%2e\\%2e%2e%2fsecret.png", "leaves the data folders"},
        {"/extensionsRequired", {"TOOL_notes"}, "needs the extension TOOL_notes"},
        {"/asset/version", "1.0", "it is glTF 1.0, and only glTF 2.0 can be read"},
        {"/samplers/0/magFilter", 9984, "sampler 0 has an unknown filter"},
        {"/samplers/0/wrapT", 1, "sampler 0 has an unknown filter or wrap mode"},
    };
    for (const auto& [pointer, value, reason] : faults) {
        Export file;
        file.json["textures"][0]["sampler"] = 0;
        file.json["samplers"][0] = Json::object();
        file.json[Json::json_pointer(pointer)] = value;
        EXPECT_THAT(Refusal(file.AsText()), HasSubstr(reason)) << pointer;
    }

    // A compressed mesh leaves its accessors without data, which the parser refuses before any extension is looked at.
    Export compressed;
    compressed.json["extensionsRequired"] = {"KHR_draco_mesh_compression"};
    compressed.json["accessors"][1].erase("bufferView");
    EXPECT_THAT(Refusal(compressed.AsText()), HasSubstr("needs the extension KHR_draco_mesh_compression"));
}

TEST_F(GltfTest, ASyntaxErrorIsOneShortLineWithoutTheTextAround) {
    Export file;
    file.json["buffers"][1] = {{"byteLength", 3000}, {"uri", MakeDataUri(ByteArray(3000))}};
    const String text = file.AsText();
    const size_t cut = text.rfind("base64,") + 1000;
    const String error = Refusal(text.substr(0, cut) + "\n" + text.substr(cut + 1));
    EXPECT_THAT(error, HasSubstr("syntax error while parsing"));
    EXPECT_THAT(error, testing::Not(HasSubstr("AAAA")));

    const String nonsense = Refusal(String(1000, 'x'));
    EXPECT_THAT(nonsense, HasSubstr("invalid literal"));
}

TEST_F(GltfTest, WhatIsLeftOutIsNamedOnceInOneLine) {
    Export file;
    file.json["cameras"] = {{{"type", "perspective"}, {"perspective", {{"yfov", 1}, {"znear", 0.1}}}}};
    file.json["meshes"][0]["primitives"][2]["targets"] = {{{"POSITION", 0}}};
    file.json["meshes"][1] = file.json["meshes"][0];
    file.json["extensionsUsed"].push_back("KHR_texture_transform");
    engine.data.Write("model/Hero.gltf", file.AsText());
    String error;
    ASSERT_TRUE(LoadModel("model/Hero", error)) << error;
    EXPECT_THAT(engine.Log(), HasSubstr("model/Hero.gltf: its cameras, its morph targets, its points and lines and the "
                                        "extension TOOL_notes are left out."));

    // However long the list, each is named once and in full.
    Export tools;
    tools.json["meshes"][0]["primitives"].erase(0);
    tools.json["extensionsUsed"] = {"TOOL_notes"};
    engine.data.Write("model/Tool.gltf", tools.AsText());
    ASSERT_TRUE(LoadModel("model/Tool", error)) << error;
    EXPECT_THAT(engine.Log(), HasSubstr("model/Tool.gltf: the extension TOOL_notes is left out."));
    String names;
    for (int i = 0; i < 12; ++i) {
        tools.json["extensionsUsed"].push_back("TOOL_a_rather_long_extension_name_" + std::to_string(i));
        names += (i == 0 ? "" : i == 11 ? " and " : ", ") + tools.json["extensionsUsed"].back().get<String>();
    }
    tools.json["extensionsUsed"].push_back("TOOL_notes");
    engine.data.Write("model/Tool.gltf", tools.AsText());
    ASSERT_TRUE(LoadModel("model/Tool", error)) << error;
    EXPECT_THAT(engine.Log(), HasSubstr("model/Tool.gltf: the extensions TOOL_notes, " + names + " are left out."));

    engine.data.Write("Plain.gltf", MakeGltf(R"([{"box": [1, 1, 1]}])"));
    ASSERT_TRUE(LoadModel("Plain", error)) << error;
    EXPECT_THAT(engine.Log(), testing::Not(HasSubstr("Plain.gltf")));
}

TEST_F(GltfTest, APlacedModelThatFailsIsReportedAsAModel) {
    engine.data.Write("Tree.gltf", Export().AsText().substr(0, 500));
    Load(R"([{"name": "tree", "model": "Tree"}])");
    EXPECT_THAT(engine.Log(),
                HasSubstr("Cannot load the model Tree.gltf: parse error at line 1, column 501: syntax error"));
    EXPECT_THAT(engine.Log(),
                HasSubstr(R"(WorldFile/Test.gltf: node "tree": its model Tree failed to load, and stays empty.)"));
}

TEST_F(GltfTest, PhysicalLightIntensitiesKeepTheirProportions) {
    // What Blender writes for a sun of strength 1 and 2, and for lamps of 1000 W and 250 W. A light's colour is what it
    // shows on white, a lamp's at 1 m, and a white surface gives back 1 / pi of 683 lux.
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kLampOf1000Watts = 1000.0f / (4.0f * kPi) / kPi;
    const std::tuple<const char*, double, float> lights[] = {
        {"directional", 683, 1.0f / kPi},
        {"directional", 1366, 2.0f / kPi},
        {"point", 54351.4, kLampOf1000Watts},
        {"point", 13587.85, kLampOf1000Watts / 4},
        {"point", 0, 0.0f},
        {"point", 1e300, 1e6f},
    };
    for (const auto& [type, intensity, brightness] : lights) {
        Export file;
        file.json["extensions"]["KHR_lights_punctual"]["lights"][0] = {{"type", type}, {"intensity", intensity}};
        engine.data.Write("model/Lit.gltf", file.AsText());
        String error;
        const auto model = LoadModel("model/Lit", error);
        ASSERT_TRUE(model) << error;
        const Light& light = *model->FindNode("sun")->As<Light>();
        EXPECT_THAT(light.GetLightColor(), IsAt(brightness, brightness, brightness)) << type << ' ' << intensity;
        EXPECT_EQ(light.GetLightFlags().Has(LightFlag::kInverseSquare), !light.IsDirectional()) << type;
    }
}

TEST_F(GltfTest, ALampWithoutARangeReachesUntilItIsTooFaintToSee) {
    const auto rangeOf = [&](const Json& light) {
        Export file;
        file.json["extensions"]["KHR_lights_punctual"]["lights"][0] = light;
        engine.data.Write("model/Lit.gltf", file.AsText());
        String error;
        const auto model = LoadModel("model/Lit", error);
        EXPECT_TRUE(model) << error;
        return model ? model->FindNode("sun")->As<Light>()->GetRange() : 0.0f;
    };
    EXPECT_FLOAT_EQ(rangeOf({{"type", "point"}, {"intensity", 683}, {"range", 5}}), 5.0f);
    // A lamp of 683 candela shows white at 1 / pi from 1 m, and at 1 of 255 from 32.4 m.
    EXPECT_NEAR(rangeOf({{"type", "point"}, {"intensity", 683}}), 32.4f, 0.1f);
    EXPECT_NEAR(rangeOf({{"type", "point"}, {"intensity", 4 * 683}, {"color", {0.25, 0, 0}}}), 32.4f, 0.1f);
}

TEST_F(GltfTest, MalformedExtrasAreRefusedWithTheReason) {
    const auto tuned = [](const String& part) {
        return R"("locator": "A", "properties": [{"type": "TUNE", )" + part + "}]";
    };
    const std::pair<String, const char*> faults[] = {
        {R"("box": [1, 1])", R"(node "n": "box" must be three numbers)"},
        {R"("box": [1, -1, 1])", "negative"},
        {R"("box": [1, 1, 1], "exclude": ["ghosts"])", R"(a list of "all", )"},
        {R"("light": "neon")", R"(one of "infinite", )"},
        {R"("path": [[0, 0, 1e99]])", "a list of points"},
        {R"("model": [])", "a name or a type number"},
        {R"("connectors": {"CENT": "hub"})", "no node's name"},
        {R"("controller": "prob")", R"(has no "type")"},
        {R"("controller": {"type": "probe"})", "1 to 4 characters"},
        {R"("properties": [{"type": "TUNE"}])", "does not go on this kind of node"},
        {tuned(R"("settings": {"SIZE": 1})"), "has no setting SIZE"},
        {tuned(R"("settings": {"DST": 101})"), "cannot be 101"},
        {tuned(R"("settings": {"SPED": "fast"})"), "cannot be \"fast\""},
        {tuned(R"("packed": "AAAA")"), "damaged"},
        {tuned(R"("packed": "*AAAAAAA")"), "damaged"},
    };
    for (const auto& [extras, reason] : faults) {
        EXPECT_THAT(Refusal(MakeGltf(R"([{"name": "n", )" + extras + "}]")), HasSubstr(reason)) << extras;
    }
}

TEST_F(GltfTest, MissingTruncatedAndBottomlessFilesAreRefused) {
    for (const String& whole : {Export().AsText(), Export().AsBinary()}) {
        for (size_t size = 0; size < whole.size(); size += 97) {
            Refusal(whole.substr(0, size));
        }
    }
    EXPECT_THAT(Refusal(String(100000, '[')), HasSubstr("nested too deeply"));
    Export chain;
    for (int i = 2; i < 1000; ++i) {
        chain.json["nodes"][i] = {{"children", {i + 1}}};
    }
    EXPECT_THAT(Refusal(chain.AsText()), HasSubstr("nested too deeply"));

    Load();
    EXPECT_EQ(TheWorldMgr->LoadWorld("WorldFile/Nowhere"), WorldResult::kMissing);
    EXPECT_FALSE(TheWorldMgr->GetWorld());
    EXPECT_THAT(engine.Log(), HasSubstr("WorldFile/Nowhere: there is no"));
}

TEST_F(GltfTest, AnUntouchedWorldSavesAsItWas) {
    engine.data.Write("Tree.gltf", MakeGltf(R"([{"box": [1, 1, 1]}])"));
    const String level = MakeGltf(R"([{"model": "Tree", "children": [{"light": "spot"}]}, {"model": "Unknown"},
        {"locator": "Unknown team", "controller": {"type": "what", "settings": {"A": 1}},
         "properties": [{"type": "TUNE", "settings": {"DST": 10}}]}])");
    for (const String& text : {level, Export().AsText(), MakeGltf(), Json::parse(level).dump(4) + "\n",
                               String(kBlenderLayout), String(kHandLayout)}) {
        LoadFile(text);
        EXPECT_EQ(Save(), text);
    }
    LoadFile(Export().AsBinary());
    EXPECT_EQ(Save(), Export().AsBinary());
}

/// Each tool lays its files out in its own way. A change rewrites only what it changes, in the way of its neighbours.
TEST_F(GltfTest, SavingKeepsTheFilesLayout) {
    LoadFile(kBlenderLayout);
    Find("spawn").SetNodePosition({1, 0, 2});
    Find("floor").SetNodeName("Bühne");
    String moved(kBlenderLayout);
    moved.replace(moved.find("\"floor\""), 7, R"("B\u00fchne")");
    const String translation = ",\n            \"translation\" : [\n                1.0,\n                2.0,\n"
                               "                0.0\n            ]";
    moved.insert(moved.find("\n", moved.find("\"spawn\"")), translation);
    EXPECT_EQ(Save(), moved);

    LoadFile(kHandLayout);
    Find("spawn").AppendSubnode(std::make_unique<Banner>())->text = "New";
    String added(kHandLayout);
    added.replace(added.find("\"spawn\"}"), 8, R"("spawn", "children": [2]})");
    added.insert(added.rfind("\n]"), ",\n  {\"extras\": {\"banner\": \"New\"}}");
    EXPECT_EQ(Save(), added);
}

TEST_F(GltfTest, SavingWritesTheChangesAndKeepsTheRest) {
    Load(R"([{"name": "gone", "children": [{"name": "too"}]}, {"name": "hub", "at": [1, 1, 1], "artist": "me"},
             {"name": "spawn", "locator": "SPWN", "connectors": {"CENT": "hub", "AXIS": "too"},
              "properties": [{"type": "NEW", "secret": 1}, {"type": "TUNE", "settings": {"DST": 10}}]}])");
    const Transform4D placed = Transform4D::Translation({1, 2, 0.1f}) * Transform4D::Rotation(1.0f, K::y_unit);
    Find("gone").Destroy();
    Find("spawn").GetProperty<Tuning>()->loud = true;
    Find("hub").SetNodePosition({4, 5, 6});
    Find("hub").SetNodeName("centre");
    Find("centre").AppendSubnode(std::make_unique<Node>())->SetNodeFlags(NodeFlag::kNonpersistent);
    Banner* banner = Find("centre").AppendSubnode(std::make_unique<Banner>());
    banner->text = "New";
    banner->SetNodeTransform(placed);

    const String saved = Save();
    EXPECT_EQ(Save(), saved);
    EXPECT_THAT(saved, testing::AllOf(HasSubstr(R"("artist":"me")"), HasSubstr(R"("secret":1)")));
    EXPECT_FALSE(LoadFile(saved).GetRootNode()->FindNode("gone"));
    EXPECT_EQ(Find("spawn").GetConnectedNode(FourCC("CENT")), &Find("centre"));
    EXPECT_EQ(Find("spawn").GetProperty<Tuning>()->distance, 10.0f);
    EXPECT_TRUE(Find("spawn").GetProperty<Tuning>()->loud);
    EXPECT_THAT(Find("centre").GetNodePosition(), IsAt(4, 5, 6));
    ASSERT_EQ(Find("centre").GetSubnodes().GetElementCount(), 1);
    EXPECT_EQ(static_cast<Banner*>(Find("centre").GetFirstSubnode())->text, "New");
    EXPECT_EQ(Find("centre").GetFirstSubnode()->GetNodeTransform(), placed);
}

TEST_F(GltfTest, ASaveThatWouldNotLoadAgainLeavesTheOldFile) {
    World& world = LoadFile(Export().AsText());
    const String before = Save();
    Find("hip").Destroy();
    EXPECT_FALSE(world.Save(engine.data.Path("Saved")));
    EXPECT_THAT(world.GetError(), HasSubstr("joint"));
    EXPECT_EQ(engine.data.Read("Saved"), before);

    EXPECT_FALSE(Load().Save(engine.data.Path("Saved/below a file")));
}

} // namespace
} // namespace C4::test

#pragma once

#include "platform/engine/base/Packer.h"
#include "platform/engine/scene/WorldMgr.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

#include <gmock/gmock.h>

namespace C4::test {

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::distance(Vector3D(arg), Vector3D(x, y, z)) < 1e-3f;
}

/// Counts what happens to it, and does what a test tells it to.
struct Probe : Controller {
    static constexpr Type kType = FourCC("prob");

    Probe() : Controller(kType) {}

    std::unique_ptr<Controller> Replicate() const override { return std::make_unique<Probe>(); }

    void Preprocess() override {
        Controller::Preprocess();
        ++preprocessed;
        Run(onPreprocess);
    }

    void Move() override {
        ++moves;
        Run(onMove);
    }

    void Activate(Node*, Node* initiator) override {
        initiators.push_back(initiator);
        Run(onActivate);
    }

    /// Through a copy, as the action may destroy the probe.
    static void Run(std::function<void()> action) {
        if (action) {
            action();
        }
    }

    int preprocessed = 0;
    int moves = 0;
    Array<Node*> initiators;
    std::function<void()> onPreprocess, onMove, onActivate;
};

/// A property with a setting of every kind, for markers only.
struct Tuning : Property {
    static constexpr Type kType = FourCC("TUNE");

    Tuning() : Property(kType) {}

    static bool ValidNode(const Node& node) { return node.GetNodeType() == FourCC("MARK"); }
    std::unique_ptr<Property> Replicate() const override { return std::make_unique<Tuning>(*this); }
    void Pack(Packer& packer) const override { packer(distance, loud); }
    void Unpack(Unpacker& unpacker) override { unpacker(distance, loud); }

    int GetSettingCount() const override { return 3; }

    std::unique_ptr<Setting> GetSetting(int index) const override {
        if (index == 0) {
            return std::make_unique<FloatSetting>(FourCC("DST"), distance, "Distance", 0.0f, 100.0f, 0.1f);
        }
        if (index == 1) {
            return std::make_unique<BooleanSetting>(1, loud, "Loud");
        }
        return std::make_unique<TextSetting>(FourCC("SPED"), speed, "Speed", 7, TextFilter::kFloat);
    }

    void SetSetting(const Setting& setting) override {
        if (const auto* number = setting.As<FloatSetting>()) {
            distance = number->GetValue();
        } else if (const auto* boolean = setting.As<BooleanSetting>()) {
            loud = boolean->GetValue();
        } else {
            speed = setting.As<TextSetting>()->GetText();
        }
    }

    float distance = 5.0f;
    bool loud = false;
    String speed;
};

class SceneTest : public testing::Test {
protected:
    /// A client keeps what is drawn; a dedicated server does not.
    explicit SceneTest(bool client = false) {
        if (client) {
            engine.MakeClient();
        }
        engine.Start();
    }

    World& LoadFile(std::string_view text) {
        engine.data.Write("WorldFile/Test.gltf", text);
        if (TheWorldMgr->LoadWorld("WorldFile/Test") != WorldResult::kOkay) {
            throw std::runtime_error(engine.Log());
        }
        return *TheWorldMgr->GetWorld();
    }

    World& Load(std::string_view nodes = "[]", std::string_view sceneExtras = "{}") {
        return LoadFile(MakeGltf(nodes, sceneExtras));
    }

    static Node& Find(std::string_view name) {
        Node* node = TheWorldMgr->GetWorld()->GetRootNode()->FindNode(name);
        return node ? *node : throw std::runtime_error("no node " + String(name));
    }

    static Probe& ProbeOf(std::string_view name) { return *Find(name).GetController<Probe>(); }

    /// A new node with a probe, not yet preprocessed.
    static Probe& AddProbe(Node& super) {
        Node* node = super.AppendSubnode(std::make_unique<Node>());
        node->SetController(std::make_unique<Probe>());
        return *node->GetController<Probe>();
    }

    TestEngine engine;
    ControllerRegistration probes = ControllerRegistration::Of<Probe>("Probe");
    PropertyRegistration tunings = PropertyRegistration::Of<Tuning>("Tuning");
};

} // namespace C4::test

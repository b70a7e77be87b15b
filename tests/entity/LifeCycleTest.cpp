#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/rkWorldToScreen.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

using testing::HasSubstr;

using Entities = EntityTest;

constexpr std::string_view kCrate = R"(
    Define("Crate", [], {function Init() { Log("Init"); } function Tick() { Log("Tick"); }});)";

TEST_F(Entities, PlacedOnesAreNumberedAndGetInitBeforeTick) {
    HostWith(kCrate, R"({"model": "Crate", "at": [3, 0, 0]}, {"model": "Crate"})");
    EXPECT_EQ(TakeEntityEvents(), "");
    engine.RunFrames(2);
    EXPECT_EQ(TakeEntityEvents(),
              "Crate1.Init() Crate1.Tick() Crate2.Init() Crate2.Tick() Crate1.Tick() Crate2.Tick()");

    Exec("made <- Entity.Spawn(Crate, ActiveEntities.Crate1)");
    EXPECT_EQ(TakeEntityEvents(), "Crate3.Init()");
    EXPECT_EQ(Eval("[made.GetActiveIndex(), made.GetPosition().Get(), made.GetEntityDefinition() == Crate]"),
              "[3, [3.0, 0.0, 0.0], true]");
}

TEST_F(Entities, NamesOfLiveEntitiesAreNeverGivenOutAgain) {
    const String longName(63, 'x');
    HostWith(String(kCrate) + "Define(\"" + longName + "\")", R"({"model": "Crate"})");
    TheEntityMgr->ResetEntityCounter();
    EXPECT_EQ(Eval("Entity.Spawn(Crate, ActiveEntities.Crate1).GetName()"), "Crate2");
    EXPECT_EQ(Eval("Entity.Spawn(" + longName + ", ActiveEntities.Crate1).GetName()"), longName.substr(1) + "3");
}

TEST_F(Entities, PlainOnesAreServedByTheirDefinition) {
    HostWith(R"(::Plain <- (class extends EntityDefinition {
                    function CreateEntity(key, name) {}
                    function Init(entity) { ::Note("Init", entity.GetName(), entity.GetActiveIndex()); }
                    function Tick(entity) { ::Note("Tick"); ::kept <- entity; entity.RemoveEntity(); }
                })("Plain", "Box", "Plain");
                Plain.AddComponent(Hitbox.New());)",
             R"({"model": "Plain"})");
    EXPECT_THAT(engine.Log(), HasSubstr("Object was not initialized! HitboxEvent callback not found!"));
    engine.RunFrames(2);
    EXPECT_EQ(TakeEntityEvents(), "Init(, -1) Tick()");
    EXPECT_TRUE(EvalBool("Sq.Null(kept)"));
    EXPECT_TRUE(TheEntityMgr->GetEntities().Empty());
}

TEST_F(Entities, ScriptsReachTheirModelsNodes) {
    HostWith(kCrate, R"({"model": "Crate", "at": [10, 0, 0]})");
    Exec("e <- ActiveEntities.Crate1; out <- Vector(7, 7, 7)");
    EXPECT_EQ(Eval(R"([e.GetNodePosition("leg", out), e.GetNodePosition("arm", null), out.Get()])"),
              "[false, false, [7.0, 7.0, 7.0]]");
    EXPECT_EQ(Eval(R"([e.GetNodePosition("hand", out), out.Get()])"), "[true, [12.0, 0.0, 2.0]]");

    const Geometry& hand = *Find("Crate1")->FindNode("hand")->As<Geometry>();
    Exec(R"(e.SetGeometryVisibility("arm", false); e.SetGeometryVisibility("hand", false))");
    EXPECT_EQ(hand.GetGeometryFlags().GetBits(), 0x10001u);
    Exec(R"(e.SetGeometryVisibility("hand", true))");
    EXPECT_TRUE(hand.IsDrawn());
}

TEST_F(Entities, HandOutCopiesOfTheirPosition) {
    HostWith(kCrate, R"({"model": "Crate", "at": [10, 0, 0]})");
    ComponentEntity& crate = *Find("Crate1");
    Exec("e <- ActiveEntities.Crate1; place <- e.GetPosition(); place.Set(4, 5, 6)");
    EXPECT_EQ(crate.GetPosition(), Point3D(10, 0, 0));

    crate.GetModel()->SetNodePosition({1, 2, 3});
    engine.RunFrames();
    EXPECT_EQ(Eval("[place.Get(), e.GetPosition().Get()]"), "[[4.0, 5.0, 6.0], [1.0, 2.0, 3.0]]");
    Exec("e.RemoveEntity(); e = null");
    engine.RunFrames(2);
    EXPECT_EQ(Eval("place.Get()"), "[4.0, 5.0, 6.0]");
}

TEST_F(Entities, OneWithoutAControllerIsHarmless) {
    HostWith(R"(Define("Crate", [Hitbox.New()]))", R"({"model": "Crate"})");
    Exec("kept <- ActiveEntities.Crate1; box <- kept.FindComponent(kHitbox); kept.RemoveEntity()");
    ComponentEntity* kept = Find("Crate1");
    engine.RunFrames();
    ComponentEntity::Destroy(kept);
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Crate1)");
    EXPECT_TRUE(EvalBool("Sq.Null(box)"));

    for (const char* entity : {"kept", "Entity(\"loose\", 5)"}) {
        Exec("e <- " + String(entity) + R"(; e.DisableEntity(); e.EnableEntity(); e.RemoveEntity();
             e.RemoveComponent(kHitbox); e.SetGeometryVisibility("hand", false))");
        EXPECT_EQ(Eval(R"([e.GetEntityDefinition(), e.FindComponent(kHitbox), e.GetNodePosition("arm", Vector()),
                           e.GetEntityPlayer(), e.GetEntityPlayerId(), e.Local()])"),
                  "[null, null, false, null, 0, false]");
    }
}

TEST_F(Entities, OnePlacedUnderAnotherIsAnnouncedWhenItGoesWithIt) {
    HostWith(R"(Define("Crate"))", R"({"model": "Crate", "children": [{"model": "Crate"}]})");
    Exec("ActiveEntities.Crate1.RemoveEntity()");
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Crate2) RemoveEntity(Crate1)");
}

TEST_F(Entities, AControllerWithoutADefinitionIsReportedOnce) {
    HostWith("", R"({"controller": {"type": "COMP"}})");
    engine.RunFrames(3);
    EXPECT_EQ(CountOf(engine.Log(), "Invalid Controller found!"), 1);
}

TEST_F(Entities, AnEventMayRemoveTheRunningComponentAndTheNext) {
    HostWith(R"(Define("Cart", [PathMover.New(), Hitbox.New(), Rotator.New()], {
                    function Init() { PathMover.Cast(FindComponent(kPath)).FollowPath("rail", 0, 100); }
                    function StartPathMovement() { RemoveComponent(kPath); RemoveComponent(kHitbox); }
                    function BeginPathMovement() { Log("Begin"); }
                }))",
             R"({"model": "Cart"}, {"name": "rail", "path": [[5, 0, 0], [9, 0, 0]]})");
    engine.RunFrames(2);
    EXPECT_EQ(TakeEntityEvents(), "");
    EXPECT_EQ(Eval("[kPath, kHitbox, kRotator].map(@(type) ::ActiveEntities.Cart1.FindComponent(type))"),
              "[null, null, instance]");
}

/// A type of component that no script can make, which counts its frames.
class Probe : public Component {
public:
    explicit Probe(ComponentType type, ComponentEntity* owner = nullptr) : Component(type, owner) {}
    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override {
        return std::make_unique<Probe>(GetComponentType(), &owner);
    }
    void Move() override { ++frames; }
    int frames = 0;
};

TEST_F(Entities, RemoveTakesAComponentOutBeforeItsOwnFrameAndOnlyTheSlotsThatExistAreFilled) {
    HostWith(String(kCrate) + "Define(\"Cart\", [Rotator.New()])", R"({"model": "Crate"}, {"model": "Cart"})");
    ComponentEntity& crate = *Find("Crate1");
    crate.AddComponent(std::make_unique<Probe>(ComponentType::kPlayerCharacter3D, &crate));
    auto* probe = static_cast<Probe*>(crate.FindComponent(ComponentType::kPlayerCharacter3D));
    ASSERT_TRUE(probe);
    engine.RunFrames();
    EXPECT_EQ(probe->frames, 1);
    probe->Remove();
    engine.RunFrames();
    EXPECT_FALSE(crate.FindComponent(ComponentType::kPlayerCharacter3D)) << "an override of Move keeps Remove";
    Exec("ActiveEntities.Cart2.FindComponent(kRotator).Remove()");
    engine.RunFrames();
    EXPECT_TRUE(Find("Cart2")->FindComponent(ComponentType::kRotator)) << "the types that always ignored it still do";

    crate.AddComponent(std::make_unique<Probe>(ComponentType::kCount, &crate));
    EXPECT_THAT(engine.Log(), HasSubstr("Component of unknown type 14 added to Crate1."));
}

TEST_F(Entities, AWorldThatOutlastsTheScriptsKeepsNoScriptValue) {
    StartWith(R"(Define("Crate", [Hitbox.New()]))", R"({"model": "Crate"})");
    ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/TestLevel"), WorldResult::kOkay);
    ASSERT_TRUE(Find("Crate1"));
    testing::internal::CaptureStdout();
    engine.Stop();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

/// The parameter is where the script stops the server.
class StoppingTheServer : public EntityTest, public testing::WithParamInterface<const char*> {};

TEST_P(StoppingTheServer, LeavesNothingBehind) {
    HostWith(R"(
        ::armed <- null;
        ::Pass <- function(place) { if (place == ::armed) { ::armed = null; ::net.StopServer(); } }
        hooks.CreateEntity <- @(name) Pass(name.slice(0, 3) == "Gun" ? "attached CreateEntity" : "CreateEntity");
        hooks.RemoveEntity <- @(name) Pass(name.slice(0, 3) == "Gun" ? "attached RemoveEntity" : "RemoveEntity");
        local holder = Attachable.New();
        holder.AddAttach("arm");
        Define("Gun", [], {function Init() { ::Pass("attached Init"); } function Tick() { ::Pass("attached Tick"); }});
        Define("Anchor");
        Define("Item", [holder, PathMover.New(), Collectable.New(), Trigger.New(SPHERE_TRIGGER, Vector(1, 1, 1), Transform())], {
            function Init() {
                PathMover.Cast(FindComponent(kPath)).FollowPath("rail", 0, 1000);
                Attachable.Cast(FindComponent(kAttachable)).AttachEntity(0, ::Gun, Transform());
                ::Pass("Init");
            }
            function Tick() { ::Pass("Tick"); }
            function BeginPathMovement() { ::Pass("BeginPathMovement"); }
            function TriggerEvent(entity) { ::Pass("TriggerEvent"); }
            function CollectEvent(entity) { Collectable.Cast(FindComponent(kCollectable)).Respawn(0, entity); }
            function ClientCollectEvent(entity) { ::Pass("ClientCollectEvent"); }
        });)",
             R"({"model": "Anchor"}, {"name": "rail", "path": [[0, 0, 0], [0.1, 0, 0]]})");
    Exec("armed = \"" + String(GetParam()) + "\"; Collectable.Spawn(Item, ActiveEntities.Anchor1, 9000)");
    engine.RunFrames(2);
    for (int touch = 0; touch < 2 && Find("Anchor1"); ++touch) {
        const Link<World> world = &GetWorld();
        world->ActivateTriggers({0, 0, 0}, {0, 9, 0}, 0.1f, Find("Anchor1")->GetModel());
    }
    engine.RunFrames(2);

    EXPECT_EQ(Eval("armed"), "null");
    EXPECT_EQ(TheWorldMgr->GetWorld(), nullptr);
    EXPECT_TRUE(TheEntityMgr->GetEntities().Empty());
    EXPECT_EQ(Eval("ActiveEntities.len()"), "0");
}

INSTANTIATE_TEST_SUITE_P(From, StoppingTheServer,
                         testing::Values("CreateEntity", "Init", "Tick", "BeginPathMovement", "TriggerEvent",
                                         "ClientCollectEvent", "RemoveEntity", "attached CreateEntity", "attached Init",
                                         "attached Tick", "attached RemoveEntity"));

TEST_F(Entities, WorldToScreenProjectsOntoTheDisplay) {
    engine.MakeClient(201, 100);
    engine.Start();
    FrustumCamera camera(2.0f, 0.5f);
    camera.SetNodePosition({0, 0, -4});
    EXPECT_TRUE(Near(WorldToScreen(camera, {1, 0.5f, 0}), {150, 75, 4}));
    EXPECT_TRUE(Near(WorldToScreen(camera, {1, 0.5f, -8}), {50, 25, -4}));
}

TEST_F(Entities, EntitiesOfAFailedStartAreRemovedWhenScriptingStops) {
    StartWith(R"(Define("Crate");)", R"({"model": "Crate"})");
    Exec(R"(hooks["Net.GetMapInfoEvent"] <- @(map, info) info.SetValid(false);
            hooks.RemoveEntity <- @(name) GameBase.Info("Removed " + name);)");
    EXPECT_FALSE(EvalBool("net.StartServer()"));
    engine.Stop();
    EXPECT_EQ(CountOf(engine.Log(), "Removed Crate1"), 1);
}

} // namespace
} // namespace C4::test

#include "platform/engine/scene/World.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/net/rkMessageTypes.h"
#include "tests/support/EntityTest.h"
#include "tests/support/TestScene.h"

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Hitboxes : public EntityTest {
protected:
    /// The box that a ray along x meets at this height.
    static const HitboxProperty* Shoot(float z, Point3D* impact = nullptr) {
        const auto hit = GetWorld().DetectCollision({-9, 0, z}, {9, 0, z}, 0.0f, CollisionKind::kProjectile);
        if (hit && impact) {
            *impact = hit->position;
        }
        return hit ? hit->geometry->GetProperty<HitboxProperty>() : nullptr;
    }
};

TEST_F(Hitboxes, FollowTheirNodesUntilDisabledOrRemoved) {
    HostWith(R"(local boxes = Hitbox.New();
                boxes.Add("missing", 4, Vector(9, 9, 9), Transform());
                boxes.Add("arm", 5, Vector(2, 2, 2), Transform());
                boxes.Add("", 6, Vector(1, 1, 1), Transform(0, 0, -3));
                boxes.Add("", 7, null, null);
                Define("Target", [boxes], {function HitboxEvent(value, player, object) { Log("Hit", value, player, object); }});)",
             R"({"model": "Target"})");
    Point3D impact;
    const HitboxProperty* box = Shoot(2.9f, &impact);
    ASSERT_TRUE(box);
    EXPECT_TRUE(Near(impact, {0, 0, 2.9f}));
    box->GetHitbox()->FireHitboxEvent(box->GetValue(), nullptr, SquirrelObject::From("shell"));
    EXPECT_EQ(TakeEntityEvents(), "Target1.Hit(5, null, shell)");
    EXPECT_FALSE(Shoot(3.1f));
    ASSERT_TRUE(Shoot(-3.0f));
    EXPECT_EQ(Shoot(-3.0f)->GetValue(), 6);

    Find("Target1")->FindNode("arm")->SetNodePosition({1, 0, 7});
    EXPECT_FALSE(Shoot(2.0f));
    Exec("boxes <- Hitbox.Cast(ActiveEntities.Target1.FindComponent(kHitbox)); boxes.Disable()");
    EXPECT_FALSE(Shoot(7.0f));
    Exec("boxes.Enable(); boxes.Remove()");
    EXPECT_TRUE(Shoot(7.0f));
    engine.RunFrames();
    EXPECT_FALSE(GetWorld().DetectCollision({-9, 0, 7}, {9, 0, 7}, 0.0f, CollisionKind::kProjectile));
}

class PathMovers : public EntityTest {
protected:
    void HostCart(std::string_view paths) {
        engine.options.frameTime = 100;
        HostWith(R"(::again <- false;
                    Define("Cart", [PathMover.New()], {
                        function StartPathMovement() { Log("Start"); }
                        function BeginPathMovement() { Log("Begin"); }
                        function EndPathMovement() { Log("End"); if (::again) ::mover.ResetPath(); }
                    }))",
                 R"({"at": [0, 50, 0], "children": [{"model": "Cart"}]}, )" + String(paths));
        Exec("mover <- PathMover.Cast(ActiveEntities.Cart1.FindComponent(kPath))");
    }

    static const Transform4D& Cart() { return Find("Cart1")->GetModel()->GetWorldTransform(); }
};

TEST_F(PathMovers, RunTheLastPathOfTheNameOnTime) {
    HostCart(
        R"({"name": "p", "path": [[0, 0, 9], [1, 0, 9]]}, {"name": "p", "at": [0, 0, 1], "path": [[0, 0, 0], [0, 10, 0]]})");
    Exec(R"(mover.FollowPath("p", 100, 1000); mover.FollowPath("none", 100, 1000); again = true)");
    for (int lap = 0; lap < 2; ++lap) {
        engine.RunFrames();
        EXPECT_EQ(TakeEntityEvents(), "Cart1.Start() Cart1.Begin()");
        engine.RunFrames(5);
        EXPECT_TRUE(Near(Cart().GetTranslation(), {0, 5, 1}));
        EXPECT_TRUE(Near(Cart().GetColumn(0), {0, 1, 0}));
        EXPECT_TRUE(Near(Cart().GetColumn(1), {-1, 0, 0}));
        engine.RunFrames(5);
        EXPECT_TRUE(Near(Cart().GetTranslation(), {0, 10, 1}));
        EXPECT_EQ(TakeEntityEvents(), "");
        engine.RunFrames();
        EXPECT_EQ(TakeEntityEvents(), "Cart1.End()");
    }

    Exec(R"(again = false; mover.FollowPath("p", 150, 20))"); // No frame falls within the movement.
    engine.RunFrames(4);
    EXPECT_EQ(TakeEntityEvents(), "Cart1.Start() Cart1.End()");
}

TEST_F(PathMovers, FaceTheViewPathAndKeepTheirHeadingWithoutOne) {
    HostCart(R"({"name": "watch", "path": [[0, 0, 0], [10, 0, 0]], "connectors": {"VIEW": "target"}},
                {"name": "target", "path": [[0, -3, 0], [10, -3, 0]]},
                {"name": "lift", "path": [[0, 0, 0], [0, 0, 10]], "connectors": {"VIEW": "plain"}}, {"name": "plain"})");
    Exec(R"(mover.FollowPath("watch", 0, 1000))");
    engine.RunFrames();
    EXPECT_TRUE(Near(Cart().GetColumn(0), {0, -1, 0}));

    Exec(R"(mover.FollowPath("lift", 0, 1000))");
    engine.RunFrames();
    EXPECT_TRUE(Near(Cart().GetTranslation(), {0, 0, 2}));
    EXPECT_TRUE(Near(Cart().GetColumn(0), {0, -1, 0}));

    GetWorld().GetRootNode()->FindNode("lift")->Destroy();
    engine.RunFrames();
    EXPECT_TRUE(Near(Cart().GetTranslation(), {0, 0, 2}));
}

using Rotators = EntityTest;

TEST_F(Rotators, SpinAndBobAtTheirPlaceInAShiftedZone) {
    HostWith(R"(Define("Coin", [Rotator.New()]))",
             R"({"at": [10, 0, 0], "zone": [9, 9, 9], "children": [{"model": "Coin", "at": [1, 1, 1]}]})");
    engine.RunFrames(50);
    Exec("Rotator.Cast(ActiveEntities.Coin1.FindComponent(kRotator)).DisableRotation()");
    engine.RunFrames(5);
    const Transform4D& coin = Find("Coin1")->GetModel()->GetWorldTransform();
    EXPECT_TRUE(Near(coin.GetTranslation(), {11, 1, 1.1898f}));
    EXPECT_TRUE(Near(coin.GetColumn(0), {std::cos(2.5f), std::sin(2.5f), 0}));
}

using Triggers = EntityTest;

TEST_F(Triggers, ReportEntitiesThatEnterTheirVolume) {
    HostWith(R"(local events = {function TriggerEvent(entity) { Log("Trigger", entity); }};
                Define("Walker");
                Define("Gate", [Trigger.New(BOX_TRIGGER, Vector(2, 2, 2), Transform(5, 0, 0))], events);
                Define("Shapeless", [Trigger.New(1, Vector(99, 99, 99), Transform())], events);)",
             R"({"model": "Walker"}, {"model": "Gate"}, {"model": "Shapeless"})");
    Touch("Walker1", {4, 1, 1});
    GetWorld().ActivateTriggers({6, 1, 1}, {6, 9, 1}, 0.1f, nullptr);
    EXPECT_EQ(TakeEntityEvents(), "");

    Exec("gate <- Trigger.Cast(ActiveEntities.Gate2.FindComponent(kTrigger)); gate.DisableTrigger()");
    Touch("Walker1", {6, 1, 1});
    Exec("gate.EnableTrigger()");
    Touch("Walker1", {6, 1, 1});
    EXPECT_EQ(TakeEntityEvents(), "Gate2.Trigger(Walker1)");
    EXPECT_EQ(Eval("Trigger.New(SPHERE_TRIGGER, null, Transform())"), "null");
}

class Collectables : public EntityTest {
protected:
    static constexpr std::string_view kSetup = R"(
        Define("Walker");
        Define("Kit", [Collectable.New()], {
            function Part() { return Collectable.Cast(FindComponent(kCollectable)); }
            function CollectEvent(entity) { Log("Collect", entity); Part().Respawn(2, entity); }
            function CollectRemoveEvent() { Log("Expire"); }
            function ClientCollectEvent(entity) { Log("Taken", entity); }
            function ClientSpawnEvent() { Log("Back"); }
        });)";
    static constexpr std::string_view kLevel = R"({"model": "Kit", "at": [5, 0, 0]}, {"model": "Walker"})";

    Array<String> PacketsForAJoiner() {
        RawClient joiner(engine);
        joiner.Join();
        return joiner.Take(kMessageComponent);
    }
};

TEST_F(Collectables, APlacedOneComesBack) {
    HostWith(kSetup, kLevel);
    RawClient client(engine);
    client.Join();
    Exec("kit <- ActiveEntities.Kit1.Part(); kit.Respawn(-1, ActiveEntities.Walker2); kit.Respawn(1, null)");
    Touch("Walker2", {5, 0, 0});
    Touch("Walker2", {5, 0, 0});
    engine.RunFrames(99);
    EXPECT_EQ(TakeEntityEvents(), "Kit1.Collect(Walker2) Kit1.Taken(Walker2)");
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "Kit1.Back()");
    EXPECT_THAT(client.Take(kMessageComponent),
                ElementsAre(Hex(Bytes("FF 0D 00 0000 00000001")), Hex(Bytes("FF 0D 01 0000"))));
    Touch("Walker2", {5, 0, 0});
    EXPECT_EQ(TakeEntityEvents(), "Kit1.Collect(Walker2) Kit1.Taken(Walker2)");
}

TEST_F(Collectables, AJoinerLearnsTheirState) {
    HostWith(kSetup, kLevel);
    EXPECT_THAT(PacketsForAJoiner(), IsEmpty());
    Exec("kit <- ActiveEntities.Kit1.Part(); kit.Disable()");
    EXPECT_THAT(PacketsForAJoiner(), ElementsAre(Hex(Bytes("FF 0D 02 0000"))));
    EXPECT_EQ(TakeEntityEvents(), "");
    Exec("kit.Enable(); kit.Respawn(0x7FFFFFFF, ActiveEntities.Walker2)");
    EXPECT_THAT(PacketsForAJoiner(), ElementsAre(Hex(Bytes("FF 0D 00 0000 FFFFFFFE"))));
}

TEST_F(Collectables, AClientShowsWhatTheServerSays) {
    StartClientWith(kSetup, kLevel);
    RawServer server(engine);
    server.Admit();
    Touch("Walker2", {5, 0, 0});
    Exec("ActiveEntities.Kit1.Part().Respawn(1, ActiveEntities.Walker2)");
    server.Send("FF 0D 00 0000 FFFFFFFE");
    server.Sync();
    engine.RunFrames(5);
    EXPECT_EQ(TakeEntityEvents(), "Kit1.Taken(null)");
    EXPECT_FALSE(Find("Kit1")->GetModel()->IsEnabled());
}

TEST_F(Collectables, AClientCannotForgeACollection) {
    HostWith(kSetup, kLevel);
    RawClient client(engine);
    client.Join();
    client.Send("FF 0D 00 0000 00000001");
    client.Send("FF 0D 01 0000");
    client.Sync();
    EXPECT_EQ(TakeEntityEvents(), "");
}

TEST_F(Collectables, ADroppedOneIgnoresItsSpawnerOnceAndDoesNotLast) {
    HostWith(kSetup, kLevel);
    Exec("Collectable.Spawn(Kit, ActiveEntities.Walker2, 100); Collectable.Spawn(Walker, ActiveEntities.Walker2, 100)");
    EXPECT_EQ(Eval("[ActiveEntities.len(), ActiveEntities.Kit3.GetPosition().Get()]"), "[3, [0.0, 0.0, 0.5]]");
    Touch("Walker2", {0, 0, 0.5f});
    EXPECT_EQ(TakeEntityEvents(), "");
    Touch("Walker2", {0, 0, 0.5f});
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "Kit3.Collect(Walker2) Kit3.Taken(Walker2) RemoveEntity(Kit3)");

    Exec("Collectable.Spawn(Kit, ActiveEntities.Walker2, 100)");
    engine.RunFrames(5);
    EXPECT_EQ(TakeEntityEvents(), "");
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "Kit4.Expire() RemoveEntity(Kit4)");
}

class Attachables : public EntityTest {
protected:
    void SetUp() override {
        engine.data.Write("Gun.gltf", MakeGltf(R"([{"name": "m", "at": [0, 0, 0.5]}])"));
        HostWith(R"(::points <- Attachable.New();
                    Note("Points", points.AddAttach("arm"), points.AddAttach("missing"));
                    Define("Hero", [points]);
                    Define("Gun", [], {function Init() { Log("Init"); }}, "Gun");
                    Define("Coin", [Rotator.New()]);)",
                 R"({"model": "Hero", "at": [10, 0, 0]})");
        Exec("hands <- Attachable.Cast(ActiveEntities.Hero1.FindComponent(kAttachable))");
        ASSERT_EQ(TakeEntityEvents(), "Points(0, 1)");
    }
};

TEST_F(Attachables, AnEntityRidesOnItsNodeUntilItIsReplaced) {
    EXPECT_EQ(Eval("hands.AttachEntity(0, Gun, Transform()) == hands.GetAttachedEntity(0)"), "true");
    EXPECT_EQ(TakeEntityEvents(), "Gun2.Init()");
    Find("Hero1")->FindNode("arm")->SetNodePosition({0, 0, 4});
    EXPECT_TRUE(Near(Find("Gun2")->FindNode("m")->GetWorldPosition(), {10, 0, 4}));

    Exec("hands.AttachEntity(0, Coin, Transform())");
    EXPECT_TRUE(Near(Find("Coin3")->GetModel()->GetWorldPosition(), {10, 0, 4}));
    EXPECT_EQ(TakeEntityEvents(), "");
    engine.RunFrames(50);
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Gun2)");
    EXPECT_TRUE(Near(Find("Coin3")->GetModel()->GetWorldPosition(), {10, 0, 4.1898f}));

    Exec("ActiveEntities.Hero1.RemoveEntity()");
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Coin3) RemoveEntity(Hero1)");
}

TEST_F(Attachables, AnAttachedEntityIsThisMachinesOwnAffair) {
    RawClient client(engine);
    client.Join();
    Exec("Gun.SetReplicate(true); gun <- hands.AttachEntity(0, Gun, Transform()); gun.DisableEntity()");
    EXPECT_FALSE(Find("Gun2")->GetModel()->IsEnabled());
    Exec("gun.RemoveEntity()");
    engine.RunFrames(2);
    EXPECT_EQ(TakeEntityEvents(), "Gun2.Init() RemoveEntity(Gun2)");
    EXPECT_EQ(Eval("hands.GetAttachedEntity(0)"), "null");
    EXPECT_THAT(client.Take(kMessageController), IsEmpty());
}

TEST_F(Attachables, AnEntityMayDetachItselfAndItsFarewellRemoveTheHolder) {
    Exec(R"(Define("Fuse", [], {function Tick() { ::hands.DetachEntity(0); }});
            GameBase.InitComponents();
            hooks.RemoveEntity <- @(name) ActiveEntities.Hero1.RemoveComponent(kAttachable);
            hands.AttachEntity(0, Fuse, Transform()))");
    engine.RunFrames(2);
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Fuse2)");
    EXPECT_TRUE(EvalBool("Sq.Null(hands)"));
}

TEST_F(Attachables, WhatIsMissingGivesNull) {
    for (const char* call : {"hands.AttachEntity(1, Gun, Transform())", "hands.AttachEntity(2, Gun, Transform())",
                             "hands.AttachEntity(-1, Gun, Transform())", "hands.AttachEntity(0, null, Transform())",
                             "hands.AttachEntity(0, Gun, null)", "points.AttachEntity(0, Gun, Transform())",
                             "hands.GetAttachedEntity(2)", "hands.DetachEntity(1)"}) {
        EXPECT_EQ(Eval(call), "null") << call;
    }
    EXPECT_EQ(Eval(R"([hands.AddAttach("arm"), hands.INVALID_INDEX, ActiveEntities.len()])"), "[-1, -1, 1]");

    // An attachment that fails still takes the old entity off.
    Exec("hands.AttachEntity(0, Coin, Transform())");
    EXPECT_EQ(Eval("[hands.AttachEntity(0, null, Transform()), hands.GetAttachedEntity(0)]"), "[null, null]");
    engine.RunFrames();
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Coin2)");
}

} // namespace
} // namespace C4::test

#include "platform/engine/scene/World.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkPositionData.h"
#include "tests/weapon/WeaponTest.h"

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Ray = WeaponTest;

constexpr std::string_view kWallAtMinusFive = R"({"at": [-6, -2, 0], "box": [1, 4, 4]})";

TEST_F(Ray, EndsAtAPlayerAWallOrItsRangeButNeverAtTheShooter) {
    HostArmed("", kWallAtMinusFive);
    SpawnBot("bot", {8, 0, 0});
    const std::pair<const char*, const char*> cases[] = {
        {"ShootRay2D(me, me, 1, 0.0, 20.0, 0.0, \"ouch\")",
         "RayHitPlayerEvent(#-1, #-11, 7.5/0/1<1/0/1, 44) HitboxEvent(300, #-1, ouch)"},
        {"ShootRay2D(me, me, 1, 0.0, 6.0, 0.0)", "RayHitVoidEvent(#-1, 7/0/1<1/0/1)"},
        {"ShootRay2D(me, me, 0, 0.0, 20.0, 0.0)", "RayHitGeometryEvent(#-1, -5/0/1<1/0/1)"},
        {"ShootRay2D(me, me, 0, 0.6435, 5.0, 0.0)", "RayHitVoidEvent(#-1, -3/0/4<1/0/1)"},
        {"ShootRay3D(me, me, 20.0, 0.0, 5)",
         "RayHitPlayerEvent(#-1, #-11, 7.5/0.25/1<1/0.25/1, 44) HitboxEvent(300, #-1, 5)"},
        {"ShootRay2D(me, me, 1, 0.0 / 0.0, 20.0, 0.0)", ""},
    };
    for (const auto& [shot, events] : cases) {
        EXPECT_EQ(EventsOf("rifle." + String(shot)), events) << shot;
    }

    // A barrel that pokes through the wall does not shoot past it.
    SpawnBot("leaner", {-6.5f, 0, 2});
    EXPECT_EQ(EventsOf("rifle.ShootRay2D(leaner, leaner, 1, 0.0, 3.0, 0.0)"),
              "RayHitGeometryEvent(#-12, -6/0/3<-5.5/0/3)");
}

TEST_F(Ray, ScattersWithinItsSpreadToBothSides) {
    HostArmed("hooks.RayHitVoidEvent <- function(shooter, position) { ::last <- position; }");
    const auto shoot = [](std::string_view shot) {
        Exec(shot);
        const PositionData position = *EvalObject("last").GetInstance<PositionData>();
        const Vector3D way = glm::normalize(position.impact - position.start);
        return Vector2D(std::atan2(way.y, way.x), std::asin(way.z)) * K::degrees;
    };
    Vector2D lowest(0.0f);
    Vector2D highest(0.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector2D flat = shoot("rifle.ShootRay2D(me, me, 1, 0.0, 10.0, 20.0)");
        const Vector2D diagonal = shoot("rifle.ShootRay3D(me, me, 10.0, 20.0)");
        ASSERT_EQ(flat.x, 0.0f);
        ASSERT_NEAR(diagonal.x, diagonal.y, 1e-2f);
        lowest = glm::min(lowest, {flat.y, diagonal.y});
        highest = glm::max(highest, {flat.y, diagonal.y});
    }
    for (const float extreme : {-lowest.x, -lowest.y, highest.x, highest.y}) {
        EXPECT_NEAR(extreme, 9.0f, 1.01f);
    }
}

TEST_F(Ray, MissingThingsAreReportedAndShootNothing) {
    HostArmed();
    EXPECT_EQ(EventsOf(R"(rifle.ShootRay2D(null, me, 1, 0.0, 9.0, 0.0); rifle.ShootRay3D(null, me, 9.0, 0.0);
        rifle.ShootRay3D(me, null, 9.0, 0.0); rifle.ShootRay2D(me, Entity("unborn", 0), 1, 0.0, 9.0, 0.0);
        rifle.ShootProjectile2D(Rocket, me, null, 1, 0.0);
        rifle.ShootProjectile2D(null, me, me, 1, 0.0); rifle.ShootProjectile2D(Pistol, me, me, 1, 0.0);)"),
              "");
    const String log = engine.Log();
    EXPECT_THAT(log, HasSubstr("Could not ShootRay2D. Shooter is nullptr (true), Weapon is nullptr (false)."));
    EXPECT_EQ(CountOf(log, "Could not ShootRay3D."), 1);
    EXPECT_EQ(CountOf(log, "(false), Weapon is nullptr (true). Projectile is a nullptr (1)"), 1);
    EXPECT_EQ(CountOf(log, "(false), Weapon is nullptr (false). Projectile is a nullptr (1)"), 2);
}

TEST_F(Ray, ItsEventMayRemoveTheVictimsHitboxOrEndTheGame) {
    HostArmed();
    SpawnBot("near", {4, 0, 0});
    SpawnBot("far", {8, 0, 0});
    for (const String reaction : {"near.RemoveComponent(kHitbox)", "net.DisconnectLan()"}) {
        Exec("hooks.RayHitPlayerEvent <- @(...) " + reaction);
        const String events = EventsOf("rifle.ShootRay2D(me, me, 1, 0.0, 20.0, 0.0)");
        EXPECT_EQ(CountOf(events, "RayHitPlayerEvent"), 1);
        EXPECT_EQ(CountOf(events, "HitboxEvent"), 0);
    }
}

TEST_F(Ray, TravelsToEveryMachineFromAnyButNotFromAnotherWorld) {
    HostArmed();
    SpawnBot("bot", {8, 0, 0});
    RawClient sender(engine);
    RawClient witness(engine);
    sender.Join();
    witness.Join();

    Exec("rifle.ShootRay2D(me, me, 1, 0.0, 20.0, 0.0)");
    const auto hitBy = [](std::string_view shooter) {
        return Bytes("FD 07 0B" + HashOf("Rifle") + String(shooter) +
                     "FFFFFFF5 2C 40F00000 00000000 3F800000 3F800000 00000000 3F800000");
    };
    EXPECT_THAT(witness.Take(kMessageComponentDefinition), ElementsAre(Hex(hitBy("FFFFFFFF"))));
    TakeEvents();

    // A client's shot counts in its own name only.
    const ByteArray packet = hitBy("00000001");
    for (size_t size = 1; size <= packet.size(); ++size) {
        sender.SendToAll(ByteSpan(packet).first(size));
    }
    sender.Sync();
    EXPECT_EQ(TakeEntityEvents(), "RayHitPlayerEvent(#1, #-11, 7.5/0/1<1/0/1, 44)");
    EXPECT_THAT(witness.Take(kMessageComponentDefinition), ElementsAre(Hex(packet)));

    World preview("", kViewportWorldFlags);
    preview.Preprocess();
    const ComponentEntity* model = ComponentController::Place(
        EvalObject("Soldier").GetInstance<EntityDefinition>()->ConstructModel(), *preview.GetRootNode());
    Exec("hooks.RayHitVoidEvent <- function(shooter, position) { ::kept <- position; }");
    EXPECT_EQ(EventsOf("local e = ActiveEntities." + model->GetObjectName() + "; rifle.ShootRay3D(e, e, 20.0, 0.0)"),
              "RayHitVoidEvent(null, 21/0.25/1<1/0.25/1)");
    EXPECT_EQ(EvalObject("kept").GetInstance<PositionData>()->world, &preview);
    EXPECT_THAT(witness.Take(kMessageComponentDefinition), IsEmpty());
    RemoveWorldEntities(&preview);
}

} // namespace
} // namespace C4::test

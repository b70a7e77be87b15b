#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/geometry/Mesh.h"
#include "platform/engine/scene/node/Model.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/net/rkGamePlayer.h"
#include "tests/sample/SampleGame.h"

#include <numbers>
#include <set>

namespace C4::test {

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

using SampleServer = SampleGame;

TEST_F(SampleServer, BotsFightWithEveryWeaponRoundAfterRound) {
    engine.Set("fragLimit", "15");
    Start(6);
    ASSERT_TRUE(RunUntil("ffa.IsOver()", 600'000));
    EXPECT_EQ(Eval("Ranked(ffa.members)[0].kills"), "15");
    for (const char* report : {"Flint joined", "(Rifle)", "(Rocket)", "(Grenade)", " won the round"}) {
        EXPECT_THAT(engine.Console(), HasSubstr(report));
    }

    ASSERT_TRUE(RunUntil("!ffa.IsOver()", 10'000));
    EXPECT_EQ(Eval("Ranked(ffa.members)[0].kills"), "0");
    EXPECT_TRUE(RunUntil("Ranked(ffa.members).filter(@(i, member) member.trooper).len() == 6"));
    EXPECT_TRUE(RunUntil("Ranked(ffa.members)[0].kills > 0", 60'000));
}

TEST_F(SampleServer, ObeysItsConsole) {
    complaintsAllowed = true;
    Start(3);
    ASSERT_TRUE(RunUntil("bots.Count() == 3"));
    Exec(R"(foreach (line in ["", "len", "bots", "bots x", "bots 33", "bots -1", " bots  1 "]) RunCommand(line))");
    EXPECT_EQ(CountOf(engine.Console(), "Usage: bots N"), 4);
    EXPECT_EQ(CountOf(engine.Console(), "The commands are"), 1);
    ASSERT_TRUE(RunUntil("bots.Count() == 1"));
    EXPECT_THAT(engine.Console(), HasSubstr("Cinder left"));

    Exec(R"(RunCommand("restart"))");
    ASSERT_TRUE(RunUntil("bots.Count() == 1 && Ranked(ffa.members)[0].trooper"));
    Exec(R"(RunCommand("status"))");
    EXPECT_EQ(CountOf(engine.Console(), "Ash joined"), 2);
    EXPECT_THAT(engine.Console(), ContainsRegex("TestLevel on port [0-9]+: 1 playing, 1 of them bots"));
}

TEST_F(SampleServer, TheLevelsThingsActOnATrooperWhoComesBy) {
    Start(1);
    ASSERT_TRUE(RunUntil("bots.Count() == 1 && bots.brains[0].trooper"));
    Exec("brain <- bots.brains[0]; brain.thinkTime = 1 << 40; trooper <- brain.trooper; pilot <- brain.pilot");
    const auto visit = [&](const String& place) {
        Exec("pilot.SetCourse(trooper, " + place + ")");
        return RunUntil("pilot.Steer(trooper) || pilot.HasArrived()", 15'000);
    };

    ASSERT_TRUE(visit("0, 13"));
    EXPECT_EQ(Eval("trooper.holder.GetAmmo(RocketLauncher.id)"), "6");
    ASSERT_TRUE(visit("-24.2, 12"));
    EXPECT_EQ(Eval("trooper.health"), "60") << "the arc coil";
    Exec("trooper.Heal(100)");
    ASSERT_TRUE(visit("22, 0"));
    Exec("trooper.SetHealth(1)");
    ASSERT_TRUE(visit("26.5, 0"));
    EXPECT_EQ(Eval("trooper.health"), "100") << "the repair bay";
    EXPECT_TRUE(RunUntil("fabs(DroneType.newest.GetPosition().Get()[0]) < 5", 30'000));

    // Whoever gets out of the level falls through the trigger far below it.
    const ComponentEntity* fallen = GamePlayer::From(TheMessageMgr->GetFirstPlayer())->GetEntity();
    ASSERT_TRUE(fallen);
    TheWorldMgr->GetWorld()->ActivateTriggers({0, 0, -50}, {0, 100, -50}, 0.1f, fallen->GetModel());
    EXPECT_TRUE(RunUntil("trooper.dead"));
    EXPECT_THAT(engine.Console(), HasSubstr("(Fall)"));
    Exec("delete ::brain; delete ::trooper; delete ::pilot");
}

/// A strip of `tiles` squares of 1 m from `fromX` on, across the plane y = 0 at the height `z`, each of two triangles
/// with a twin turned back to back, as a modeller makes a floor two-sided: four triangles on every seam.
void AddDoubledFloor(float fromX, int tiles, float z) {
    auto mesh = std::make_shared<Mesh>();
    for (int tile = 0; tile < tiles; ++tile) {
        const float x = fromX + static_cast<float>(tile);
        const auto first = uint32_t(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(),
                               {Point3D(x, -1, z), Point3D(x + 1, -1, z), Point3D(x + 1, 1, z), Point3D(x, 1, z)});
        for (const Mesh::Triangle& corners : {Mesh::Triangle{0, 1, 2}, Mesh::Triangle{0, 2, 3}}) {
            mesh->triangles.push_back({first + corners[0], first + corners[1], first + corners[2]});
            mesh->triangles.push_back({first + corners[0], first + corners[2], first + corners[1]});
        }
    }
    mesh->surfaces.push_back({0, uint32_t(mesh->triangles.size())});
    mesh->CalculateBounds();
    TheWorldMgr->GetWorld()->GetRootNode()->AppendSubnode(std::make_unique<Geometry>(std::move(mesh)))->Preprocess();
}

TEST_F(SampleServer, GrenadesStayInThePlayPlaneOffTheRampTheBoxesAndATwoSidedFloor) {
    constexpr float kSpeed = 1.5f; // cm/ms, as a launcher gives it
    constexpr int kFrames = 150;   // Longer than a grenade lives.
    engine.options.frameTime = 16;
    Start();
    AddDoubledFloor(40, 10, 10); // Out of the arena, where nothing else is.
    const auto& grenade = *EvalObject("Grenade").GetInstance<EntityDefinition>();
    struct Face {
        Point3D from, to;
        Vector3D normal;
    };
    const Face faces[] = {
        // The ramp rises 3 m over the 7 m from x = -11.
        {{-10.5f, 0, 0.5f * 3 / 7}, {-4.5f, 0, 6.5f * 3 / 7}, glm::normalize(Vector3D(-3, 0, 7))},
        {{4.2f, 0, 1.5f}, {6.2f, 0, 1.5f}, K::z_unit}, // a crate's top
        {{42, 0, 10}, {48, 0, 10}, K::z_unit},         // the two-sided floor
    };
    // From just above each face, end to end, and from within its radius of it, in every direction.
    constexpr int kPlaces = 20; // Steps along a face.
    constexpr int kDirections = 12;
    int fired = 0;
    for (const Face& face : faces) {
        for (int place = 0; place <= kPlaces; ++place) {
            for (const float height : {-0.05f, 0.02f, 0.05f, 0.08f, 0.15f}) {
                for (int direction = 0; direction < kDirections; ++direction) {
                    const float angle = 2.0f * std::numbers::pi_v<float> * float(direction) / kDirections;
                    const Point3D start = glm::mix(face.from, face.to, float(place) / kPlaces) + face.normal * height;
                    fired +=
                        SpawnEntity(grenade, start, kSpeed * Vector3D(std::cos(angle), 0, std::sin(angle))) != nullptr;
                }
            }
        }
    }

    std::set<const ComponentEntity*> strayed;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.RunFrames();
        for (const ComponentEntity& entity : TheEntityMgr->GetEntities()) {
            if (entity.GetDefinition() == &grenade && entity.GetModel()->GetWorldPosition().y != 0.0f) {
                strayed.insert(&entity);
            }
        }
    }
    EXPECT_EQ(strayed.size(), 0) << "grenades left the plane, of " << fired;
}

} // namespace

} // namespace C4::test

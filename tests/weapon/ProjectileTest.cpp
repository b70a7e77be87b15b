#include "platform/engine/scene/World.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/entity/weapon/rkProjectileMover.h"
#include "tests/weapon/WeaponTest.h"

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::string_view kWallAtTen = R"({"at": [10, -2, 0], "box": [1, 4, 4]})";
constexpr std::string_view kFloor = R"({"at": [-100, -2, -1], "box": [200, 4, 1]})";
constexpr std::string_view kShot = R"(rifle.ShootProjectile2D(Rocket, me, me, 1, 0.0, "boom");)";

class Projectile : public WeaponTest {
protected:
    /// The newest one in flight, or null.
    static ComponentEntity* FindRocket() {
        ComponentEntity* found = nullptr;
        for (ComponentEntity& entity : TheEntityMgr->GetEntities()) {
            found = entity.GetDefinition()->GetObjectName() == "Rocket" ? &entity : found;
        }
        return found;
    }

    static int CountNodes() {
        int count = 0;
        for ([[maybe_unused]] const Node& node : GetWorld().GetRootNode()->Subtree()) {
            ++count;
        }
        return count;
    }
};

TEST(Bounce, IsDampedAndEndsOnlyOnAFloor) {
    const auto bounce = [](const Vector3D& velocity, const Vector3D& normal) {
        const std::optional<Vector3D> result = CalculateBounce(velocity * K::seconds, normal);
        return result ? std::optional(*result / K::seconds) : std::nullopt;
    };
    EXPECT_TRUE(Near(bounce({10, 0, -10}, K::z_unit).value(), {9, 0, 7}));
    EXPECT_TRUE(Near(bounce({20, 0, -1}, K::z_unit).value(), {18, 0, 0.7f}));
    EXPECT_TRUE(Near(bounce({1, 0, 1}, -K::x_unit).value(), {-0.7f, 0, 0.9f}));
    EXPECT_EQ(bounce({10, 0, -2}, K::z_unit), std::nullopt);
}

TEST_F(Projectile, FliesUntilItsLifetimeIsOverAndLeavesNothingBehind) {
    engine.options.frameTime = 16;
    HostArmed();
    const int nodeCount = CountNodes();
    Exec(kShot);
    EXPECT_TRUE(Near(FindRocket()->GetModel()->GetWorldPosition(), {0.25f, 0.25f, 1}));
    EXPECT_EQ(EventsIn(312), "");
    EXPECT_EQ(EventsIn(1), "DestroyEvent(-1's, 751.45/0.25/1<0.25/0.25/1)");
    EXPECT_EQ(FindRocket(), nullptr);
    EXPECT_EQ(CountNodes(), nodeCount);
}

TEST_F(Projectile, SplashFallsOffAndSparesTheDirectVictimOrThoseWithoutAPlayer) {
    HostArmed("", kWallAtTen);
    SpawnBot("behindTheWall", {11.9f, 0.25f, 1});
    SpawnBot("tooFar", {14, 0.25f, 1});
    SpawnBot("disabled", {9, 0, 3});
    Exec("Hitbox.Cast(disabled.FindComponent(kHitbox)).Disable()");
    SpawnSoldier("nobody", {9.9f, 0.25f, 3}, kPlayerNone);
    Exec(kShot);
    EXPECT_EQ(EventsIn(5), "SplashDamageEvent(-1's, #-11, 11.9/0.25/2<9.9/0.25/1) "
                           "Victim.SplashDamageEvent(#-1, boom, 0.75, 11.9/0.25/2<9.9/0.25/1) "
                           "HitGeometryEvent(-1's, 9.9/0.25/1<0.25/0.25/1)");

    SpawnBot("target", {7.5f, 0, 0});
    Exec(kShot);
    EXPECT_EQ(EventsIn(5), "HitboxEvent(300, #-1, boom) SplashDamageEvent(-1's, null, 9.9/0.25/4<6.9/0.25/1) "
                           "Victim.SplashDamageEvent(#-1, boom, 0.19, 9.9/0.25/4<6.9/0.25/1) "
                           "HitPlayerEvent(-1's, #-14, 6.9/0.25/1<0.25/0.25/1)");
}

TEST_F(Projectile, PassesThroughAllOfItsPlayersEntitiesAndCanSplashFromAScript) {
    HostArmed("rocket.Set(projectile.SPLASHRADIUS, 0)", kWallAtTen);
    SpawnSoldier("me", {4, 0, 0}, kPlayerServer);
    Exec(R"(hooks.HitGeometryEvent <- function(entity, position) {
                Projectile.Cast(entity.FindComponent(kProjectile)).SplashDamage2D(position, 7.0, 0);
                projectile.SplashDamage2D(position, 7.0, 0);
            }
            rifle.ShootProjectile2D(Rocket, me, ActiveEntities.Soldier1, 1, 0.0))");
    const String events = EventsIn(5);
    EXPECT_THAT(events, StartsWith("HitGeometryEvent(-1's, 9.9/0.25/1<"));
    EXPECT_EQ(CountOf(events, "Victim.SplashDamageEvent(#-1, null, 0.27, 4/0/1<"), 1) << events;
}

TEST_F(Projectile, AGrenadeBouncesRestsAndStillExpires) {
    HostArmed(R"(foreach (switched in ["GRAVITY", "BOUNCE", "TRANSFORM"]) rocket.Set(projectile[switched], 1);
                 rocket.Set(projectile.SPEED, 500);)",
              kFloor);
    RawClient client(engine);
    client.Join();
    Exec(kShot);
    const Model& model = *FindRocket()->GetModel();
    EXPECT_TRUE(Near(model.GetWorldTransform().GetColumn(2), {1, 0, 0}));
    EXPECT_EQ(EventsIn(150), "");
    const Transform4D rest = model.GetWorldTransform();
    EXPECT_NEAR(rest.GetTranslation().z, ProjectileMover::kRadius, 0.01f);
    EXPECT_TRUE(IsFinite(rest.GetColumn(0)));
    EXPECT_EQ(EventsIn(20), "");
    EXPECT_EQ(model.GetWorldTransform(), rest);
    EXPECT_THAT(EventsIn(90), StartsWith("DestroyEvent"));

    Array<std::pair<int, size_t>> typesAndSizes;
    for (const String& packet : client.Take(kMessageController)) {
        typesAndSizes.emplace_back(Bytes(packet)[1], Bytes(packet).size());
    }
    using testing::Pair;
    EXPECT_THAT(typesAndSizes, ElementsAre(Pair(4, 28), Pair(4, 28), Pair(5, 17), Pair(0, 32)));
}

TEST_F(Projectile, AGrenadeLeavingAWallThatItStartsInStaysInItsPlane) {
    HostArmed(R"(foreach (switched in ["GRAVITY", "BOUNCE"]) rocket.Set(projectile[switched], 1);)", kWallAtTen);
    // Half its radius into the wall's face, going up past the middle of the face.
    SpawnEntity(*EvalObject("Rocket").GetInstance<EntityDefinition>(), {9.95f, 0, 1.5f}, {-0.05f, 0, 1});
    engine.RunFrames(10);
    const Point3D position = FindRocket()->GetModel()->GetWorldPosition();
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_GT(position.z, 2.5f);
}

TEST_F(Projectile, SpinsAboutItsHeadingEvenStraightUp) {
    HostArmed("rocket.Set(projectile.TRANSFORM, 1); rocket.Set(projectile.ROTATION, 1)");
    engine.RunFrames(); // The spin begins with the frame of the spawn.
    SpawnEntity(*EvalObject("Rocket").GetInstance<EntityDefinition>(), {9, 0, 0}, K::z_unit);
    engine.RunFrames(4);
    const Transform4D& transform = FindRocket()->GetModel()->GetWorldTransform();
    const float angle = 5 * 0.013f * TestEngine::kFrameTime;
    EXPECT_TRUE(Near(transform.GetColumn(0), {std::cos(angle), std::sin(angle), 0}));
    EXPECT_TRUE(Near(transform.GetColumn(2), {0, 0, 1}));
}

TEST_F(Projectile, CanBeRemovedInFlightOrLoseItsComponent) {
    HostArmed();
    const int nodeCount = CountNodes();
    Exec(kShot);
    engine.RunFrames(2);
    FindRocket()->RemoveComponent(ComponentType::kProjectile);
    const Point3D position = FindRocket()->GetModel()->GetWorldPosition();
    EXPECT_EQ(EventsIn(300), "");
    EXPECT_EQ(FindRocket()->GetModel()->GetWorldPosition(), position);

    FindRocket()->MarkRemoved();
    Exec(kShot);
    FindRocket()->MarkRemoved();
    EXPECT_EQ(EventsIn(2), "");
    EXPECT_EQ(CountNodes(), nodeCount);
}

TEST_F(Projectile, AnyOfItsEventsMayRemoveComponentsOrEndTheGame) {
    StartArmed(R"(rocket.Set(projectile.LIFETIME, 10);
                  ::Disarm <- function() { foreach (e in ActiveEntities) e.RemoveComponent(kHitbox); })");
    for (const String event : {"HitboxEvent", "SplashDamageEvent", "Victim.SplashDamageEvent", "HitPlayerEvent"}) {
        for (const String reaction : {"Disarm()", "shot.RemoveComponent(kProjectile)", "net.DisconnectLan()"}) {
            SCOPED_TRACE(event + ' ' + reaction);
            ASSERT_TRUE(EvalBool("net.StartServer()"));
            SpawnSoldier("me", Point3D(0.0f), kPlayerServer);
            SpawnBot("target", {2, 0, 0});
            SpawnBot("bystander", {3, 0, 0});
            Exec(String(kShot) + "hooks.clear(); hooks[\"" + event + "\"] <- @(...) " + reaction);
            ScriptVM::GetRootTable().SetValue("shot", FindRocket());
            Exec("shot = {entity = shot, RemoveComponent = @(type) Sq.Null(entity) || entity.RemoveComponent(type)}");

            const String events = EventsIn(2);
            EXPECT_EQ(FindRocket(), nullptr);
            EXPECT_LE(CountOf(events, "HitPlayerEvent"), 1);
            EXPECT_EQ(CountOf(events, "DestroyEvent"), 0);
            Exec("hooks.clear(); net.DisconnectLan()");
            engine.RunFrames();
        }
    }
}

TEST_F(Projectile, OneThatAWorldFilePlacesEndsToo) {
    HostArmed("rocket.Set(projectile.LIFETIME, 50)", R"({"model": "Rocket", "at": [20, 0, 0]})");
    EXPECT_EQ(EventsIn(5), "DestroyEvent(0's, 20/0/0.6<20/0/0)");
    EXPECT_EQ(FindRocket(), nullptr);
}

TEST_F(Projectile, NoClientCanSteerOrEndIt) {
    HostArmed("rocket.Set(projectile.SPEED, 0); rocket.Set(projectile.LIFETIME, 1 << 30)");
    RawClient forger(engine);
    RawClient witness(engine);
    forger.Join();
    witness.Join();
    SpawnSoldier("me", Point3D(0.0f), forger.GetKey());
    Exec(kShot);
    const int index = FindRocket()->GetModel()->GetSuperNode()->GetController()->GetControllerIndex();
    for (ControllerMessageType type = 0; type <= kProjectileMessageStop; ++type) {
        ByteArray packet = Encode(ProjectileImpactMessage(type, index));
        packet.resize(type == kProjectileMessageStop ? 17 : type == kProjectileMessageBounce ? 28 : 32);
        forger.SendToAll(packet);
    }
    forger.Sync();
    EXPECT_EQ(TakeEntityEvents(), "");
    EXPECT_TRUE(Near(FindRocket()->GetModel()->GetWorldPosition(), {0.25f, 0.25f, 1}));
    EXPECT_THAT(witness.Take(kMessageController), IsEmpty());
}

TEST_F(Projectile, AClientWaitsAtAnObstacleForTheServersWord) {
    engine.MakeClient(160, 120);
    StartArmed("rocket.Set(projectile.LIFETIME, 10)", kWallAtTen);
    RawServer server(engine);
    server.Admit();
    server.Send("FE 00000000 00000000 00000000 3F800000 41700000 00000000 00000000 00000001" + HashOf("Rocket") +
                "02 0005 0006");
    server.Sync();
    EXPECT_EQ(EventsIn(10), "");
    const Model& model = *FindRocket()->GetModel();
    EXPECT_TRUE(Near(model.GetWorldPosition(), {9, 0, 1}));

    server.Send(ProjectileStopMessage(6, {1, 2, 3}));
    server.Sync();
    EXPECT_TRUE(Near(model.GetWorldPosition(), {1, 2, 3}));
    server.Send(ProjectileBounceMessage(6, {0, 0, 3}, {0, 0, 0.01f}));
    server.Sync();
    engine.RunFrames();
    EXPECT_GT(model.GetWorldPosition().z, 3.1f);

    const ByteArray end = Encode(ProjectileImpactMessage(kProjectileMessageHitPlayer, 6, {{1, 2, 3}, {4, 5, 6}}, 77));
    for (size_t size = 1; size <= end.size(); ++size) {
        server.Send(ByteSpan(end).first(size));
    }
    server.Send(end);
    server.Sync();
    EXPECT_EQ(TakeEntityEvents(), "HitPlayerEvent(1's, null, 1/2/3<4/5/6)");
    EXPECT_EQ(FindRocket(), nullptr);
}

} // namespace
} // namespace C4::test

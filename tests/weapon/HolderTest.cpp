#include "rkCode/entity/rkComponentController.h"
#include "tests/weapon/WeaponTest.h"

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Holder = WeaponTest;

/// The server follows a player's trigger only for a character.
constexpr std::string_view kCharacter = "Soldier.AddComponent(PlayerCharacter2D.New(0.6, 1.7));";
constexpr std::string_view kFloor = R"({"at": [-100, -2, -1], "box": [200, 4, 1]})";
constexpr std::string_view kArm = "h <- Holder(me); h.SetCollect(0, true); h.SetAmmo(0, 2); h.SetWeapon(0);";

TEST_F(Holder, KeepsItsBooks) {
    HostArmed("rifle.GetWeaponDefinition().Set(rifle.AMMO, 4)");
    Exec("h <- Holder(me); late <- Weapon.New().GetWeaponId()");
    EXPECT_EQ(Eval("[rifle.GetWeaponId(), late, h.GetAmmo(0), h.GetAmmo(late), h.GetLocalAmmo(-1), h.GetMaxAmmo(late),"
                   " h.GetMaxAmmo(3), h.GetCollect(0), h.GetWeapon(), me.FindComponent(7)]"),
              "[0, 2, 4, -1, -1, 10, -1, false, -1, null]");
    EXPECT_EQ(EventsOf("h.SetAmmo(1, 500); h.SetAmmo(0, -5); h.SetAmmo(9, 1)"), "SyncAmmo(1, 10) SyncAmmo(0, -5)");
    EXPECT_EQ(EventsOf("h.SetCollect(1, true); h.SetCollect(1, false)"), "SyncCollect(1, true)");
    EXPECT_EQ(EventsOf("h.SetWeapon(9); h.SetWeapon(0); h.Remove()"), "SyncWeapon(9, true) SyncWeapon(0, true)");
    engine.RunFrames();
    EXPECT_EQ(Eval("[h.GetLocalAmmo(1), h.GetCollect(1), h.GetWeapon()]"), "[10, true, 0]");

    // A prototype takes every command.
    EXPECT_EQ(EventsOf(R"(local p = WeaponHolder2.New(); p.SetWeapon(0); p.SetAmmo(0, 1); p.SetLocalWeapon(0);
                          p.LocalDrop(0); p.Disable(); p.BeginAttack2D(); p.EndLocalAttack2D())"),
              "");
}

TEST_F(Holder, AListenHostFiresSwitchesAndDropsInBothInventories) {
    engine.MakeClient(160, 120);
    HostArmed(kCharacter, kFloor);
    EventsOf(String(kArm) + "h.SetCollect(1, true); h.BeginLocalAttack2D(0.0, 0)");
    EXPECT_EQ(EventsIn(30),
              "AttackWeapon(0, true) AttackWeapon(0, false) AttackWeapon(0, true) AttackWeapon(0, false)");
    EXPECT_EQ(Eval("[h.GetAmmo(0), h.GetLocalAmmo(0)]"), "[0, 0]");

    // The trigger is still held.
    EventsOf("h.SetAmmo(0, 1)");
    EXPECT_EQ(EventsIn(10), "AttackWeapon(0, true) AttackWeapon(0, false)");

    Exec("h.EndLocalAttack2D(); h.SetLocalWeapon(1); h.LocalDrop(1)");
    EXPECT_EQ(EventsIn(20), "SyncWeapon(1, true) SyncWeapon(1, false) DropWeapon(1, true) DropWeapon(1, false)");
    EXPECT_EQ(Eval("[h.GetWeapon(), h.GetCollect(1)]"), "[-1, false]");

    EventsOf("h.Disable(); h.SetAmmo(0, 1); h.SetWeapon(0); h.BeginLocalAttack3D(0.0, 0.0)");
    EXPECT_EQ(EventsIn(10), "AttackWeapon(0, false)");
}

TEST_F(Holder, OnlyABotsTriggerIsTheServersToPull) {
    HostArmed();
    SpawnBot("bot", {8, 0, 0});
    EventsOf(String(kArm) + "h.BeginAttack2D(); b <- Holder(bot); b.SetAmmo(1, -1); b.SetWeapon(1); b.BeginAttack2D()");
    EXPECT_EQ(EventsIn(8), "AttackWeapon(1, true) AttackWeapon(1, true)");
    EXPECT_EQ(Eval("[h.IsAttacking2D(), b.IsAttacking2D(), b.SetLocalWeapon(0)]"), "[false, true, true]");
    Exec("b.EndAttack2D()");
    EXPECT_EQ(EventsIn(8), "");
    EXPECT_FALSE(EvalBool("b.IsAttacking2D()"));
}

TEST_F(Holder, AShotMayDisableOrRemoveItOrEndTheGame) {
    engine.options.frameTime = 350;
    HostArmed(kCharacter, kFloor);
    for (const String reaction : {"h.Disable()", "me.RemoveComponent(kWeaponHolder2)", "net.DisconnectLan()"}) {
        SpawnSoldier("me", Point3D(0.0f), kPlayerServer);
        EventsOf(String(kArm) + "h.SetAmmo(0, -1); h.BeginLocalAttack2D(0.0, 0); hooks.AttackWeapon <- @(...) " +
                 reaction);
        EXPECT_EQ(CountOf(EventsIn(5), "AttackWeapon"), 1) << reaction;
    }
}

TEST_F(Holder, TakesRequestsFromItsOwnerAloneAndResultsFromNobody) {
    HostArmed();
    RawClient owner(engine);
    RawClient other(engine);
    owner.Join();
    ASSERT_EQ(SpawnSoldier("me", Point3D(0.0f), owner.GetKey())->GetController()->GetControllerIndex(), 1);
    const auto packet = [](int id, int value, int weapon) {
        return Hex(Bytes("FF 06 0" + std::to_string(id) + " 0001 0000000" + std::to_string(value) +
                         (id < 7 ? " 0000000" : " 0") + std::to_string(weapon)));
    };
    EventsOf(String(kArm) + "h.SetCollect(1, true)");
    EXPECT_THAT(owner.Take(kMessageComponent),
                ElementsAre(packet(1, 1, 0), packet(0, 2, 0), packet(2, 1, 0), packet(1, 1, 1)));
    other.Join();
    EXPECT_THAT(other.Take(kMessageComponent), ElementsAre(packet(2, 1, 0)));

    for (int id = 0; id <= 8; ++id) {
        other.SendToAll(Bytes(packet(id, 1, 1)));
    }
    for (const int id : {0, 1, 3, 4}) {
        owner.SendToAll(Bytes(packet(id, 1, 1)));
    }
    owner.Send("FF 06 07 0001 00000000"); // Cut short.
    owner.Send("20 00000000 00");         // It is no character.
    other.Sync();
    owner.Sync();
    EXPECT_EQ(EventsIn(10), "");
    EXPECT_THAT(other.Take(kMessageComponent), IsEmpty());

    owner.Send(packet(7, 0, 0));
    owner.Sync();
    EXPECT_EQ(EventsIn(20), "AttackWeapon(0, true) AttackWeapon(0, true)");
    owner.Send(packet(5, 0, 1));
    owner.Send(packet(6, 0, 1));
    owner.Sync();
    EXPECT_EQ(EventsIn(20), "SyncWeapon(1, true) DropWeapon(1, true)");
    owner.SendToAll(Bytes(packet(2, 1, 0)));
    owner.Sync();
    EXPECT_THAT(other.Take(kMessageComponent),
                ElementsAre(packet(4, 1, 0), packet(4, 1, 0), packet(2, 1, 1), packet(2, 1, 0)));
}

TEST_F(Holder, AClientShootsThroughADedicatedServer) {
    engine.MakeClient(160, 120);
    StartArmed(String(kCharacter) + R"(
        ::Me <- @() ActiveEntities.Soldier1;
        hooks["Mod.PlayerSpawnEvent"] <- function(player) {
            ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), Soldier);
            Holder(Me()).SetAmmo(1, 1);
            Holder(Me()).SetCollect(1, true);
        }
        hooks.SyncCollect <- @(id, collected) Holder(Me()).SetLocalWeapon(id);
        hooks.AttackWeapon <- @(id, server) server && rifle.ShootProjectile2D(Rocket, Me(), Me(), 1, 0.0, "boom");
        rocket.Set(projectile.SPLASHRADIUS, 2000);)",
               String(kFloor) + R"(, {"at": [10, -2, 0], "box": [1, 4, 9]})");
    ServerProcess server(engine);
    Join(server);
    server.Eval(R"(hooks["Mod.PlayerSpawnEvent"].call(this, mods.GetLocalPlayer().GetNextPlayer()))");
    ASSERT_TRUE(RunUntil("events.find(\"SyncWeapon(1, true)\") != null"));
    EXPECT_EQ(TakeEntityEvents(), "SyncAmmo(1, 1) SyncCollect(1, true) SyncWeapon(1, false) SyncWeapon(1, true)");

    engine.RunFrames(8); // The local selection ends.
    Exec("hooks.HitGeometryEvent <- @(...) ::done <- true; Holder(Me()).BeginLocalAttack2D(0.0, 0)");
    // This machine's frames are much faster than the server's, and would ask again and again once its shot is spent.
    engine.RunFrames(3);
    Exec("Holder(Me()).Disable()");
    ASSERT_TRUE(RunUntil(R"("done" in getroottable())"));
    const String events = TakeEntityEvents();
    EXPECT_THAT(events, testing::MatchesRegex(R"(AttackWeapon\(1, false\) AttackWeapon\(1, true\) )"
                                              R"(SplashDamageEvent\(1's, #1, [^ ]*\) HitGeometryEvent\(1's, 9.9/.*)"));
    EXPECT_THAT(server.TakeEvents(), HasSubstr("Victim.SplashDamageEvent(#1, boom, "));
    EXPECT_EQ(TheEntityMgr->GetEntities().GetElementCount(), 1);
}

} // namespace
} // namespace C4::test

#include "rkCode/entity/weapon/rkWeaponInventory.h"

#include <gmock/gmock.h>

namespace C4::test {
namespace {

using enum WeaponAction;

/// Two collected weapons, of which 0 is in hand.
class Inventory : public testing::Test {
protected:
    Inventory() {
        for (WeaponId id = 0; id < std::ssize(types); ++id) {
            types[id].id = id;
            map.Insert(id, &types[id]);
        }
        inventory.Fill(map);
        inventory.FindSlot(0)->collected = inventory.FindSlot(1)->collected = true;
        inventory.SetWeapon(0);
    }

    int32_t& Ammo() { return inventory.FindSlot(0)->ammo; }

    /// What is heard in that many updates: "a0@2" is an attack with weapon 0 in the second of them.
    String Run(int updates, Milliseconds frameTime = 16) {
        for (update = 1; update <= updates; ++update) {
            inventory.Update(frameTime);
        }
        return std::exchange(heard, {});
    }

    WeaponType types[2];
    WeaponTypeMap map;
    int update = 0;
    String heard;
    std::function<void()> react = [] {};
    WeaponInventory inventory{[this](WeaponAction action, WeaponId weapon) {
        heard += String(heard.empty() ? "" : " ") + "iads"[static_cast<int>(action)] + std::to_string(weapon) + '@' +
                 std::to_string(update);
        react();
    }};
};

TEST_F(Inventory, ShotsFollowTheShootTimeAndTheAmmunition) {
    const struct {
        int32_t shootTime, ammo;
        Milliseconds frameTime;
        int updates;
        const char* shots;
        int32_t left;
        WeaponAction after;
    } cases[] = {
        {100, 3, 16, 20, "a0@2 a0@8 a0@14", 0, kAttack},
        {100, 3, 16, 21, "a0@2 a0@8 a0@14", 0, kIdle},
        {100, 9, 350, 2, "a0@2 a0@2 a0@2 a0@2", 5, kAttack},
        {100, -1, 50, 7, "a0@2 a0@4 a0@6", -1, kAttack},
        {100, 0, 16, 2, "", 0, kIdle},
        {0, 3, 16, 4, "a0@2 a0@2 a0@2", 0, kIdle},
        {0, -1, 16, 4, "a0@2 a0@3 a0@4", -1, kAttack},
        {INT32_MIN, -1, 16, 3, "a0@2 a0@3", -1, kAttack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        types[0].definition.Set(kWeaponShootTime, c.shootTime);
        Ammo() = c.ammo;
        inventory.Reset();
        inventory.PushState(kAttack);
        EXPECT_EQ(Run(c.updates, c.frameTime), c.shots);
        EXPECT_EQ(Ammo(), c.left);
        EXPECT_EQ(inventory.GetAction(), c.after);
    }
}

TEST_F(Inventory, AnUntimedWeaponThatIsRefilledByEachShotStillEndsItsFrame) {
    types[0].definition.SetSize(0);
    Ammo() = 2;
    react = [&] { Ammo() = 2; };
    inventory.PushState(kAttack);
    EXPECT_EQ(Run(2), "a0@2 a0@2");
}

TEST_F(Inventory, ActionsWaitForTheLastShotAndForEachOther) {
    Ammo() = 9;
    inventory.PushState(kAttack);
    EXPECT_EQ(Run(2), "a0@2");
    inventory.PushState(kSelect, 1);
    inventory.PushState(kIdle);
    inventory.PushState(kDrop, 1);
    EXPECT_EQ(Run(20), "s1@7 d1@14");
    EXPECT_EQ(inventory.GetWeapon(), kNoWeapon);

    // What is not collected can be neither selected, which still takes its time, nor dropped; an empty hand is idle.
    inventory.PushState(kSelect, 1);
    EXPECT_EQ(Run(7), "");
    EXPECT_EQ(inventory.GetAction(), kSelect);
    inventory.PushState(kDrop, 1);
    inventory.PushState(kDrop, 7);
    inventory.PushState(kAttack);
    EXPECT_EQ(Run(4), "");
    EXPECT_EQ(inventory.GetAction(), kIdle);
}

// A client with quicker frames than the server's ends its selection first, and asks for the attack early.
TEST_F(Inventory, AnAttackThatWaitsForASelectionStillFires) {
    Ammo() = 2;
    inventory.PushState(kSelect, 0);
    EXPECT_EQ(Run(6), "s0@1");
    inventory.PushState(kAttack);
    EXPECT_EQ(Run(20), "a0@3 a0@9");
}

TEST_F(Inventory, AnAttackThatWaitsForASelectionHasTheNewWeaponsPaceAndAmmunition) {
    Ammo() = 9;
    inventory.FindSlot(1)->ammo = 2;
    types[1].definition.Set(kWeaponShootTime, 800);
    inventory.PushState(kSelect, 1);
    inventory.PushState(kAttack);
    EXPECT_EQ(Run(200), "s1@1 a1@9 a1@59");
    EXPECT_EQ(Ammo(), 9);
}

TEST_F(Inventory, TheListenerMayResetIt) {
    Ammo() = 9;
    react = [&] { inventory.Reset(); };
    for (const auto& [action, expected] : {std::pair{kAttack, "a0@2"}, {kSelect, "s1@1"}, {kDrop, "d1@1"}}) {
        inventory.PushState(action, 1);
        EXPECT_EQ(Run(4, 350), expected);
        EXPECT_EQ(inventory.GetAction(), kIdle);
    }
}

TEST_F(Inventory, AFloodOfAttacksNeitherPilesUpNorLosesASelection) {
    inventory.PushState(kSelect, 1);
    for (int i = 0; i < 10'000; ++i) {
        inventory.PushState(kAttack);
    }
    EXPECT_EQ(Run(static_cast<int>(WeaponInventory::kMaxPendingStates) + 8), "s1@1");
    EXPECT_EQ(inventory.GetAction(), kIdle);
}

} // namespace
} // namespace C4::test

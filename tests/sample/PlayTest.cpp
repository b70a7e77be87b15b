#include "tests/sample/SampleGame.h"
#include "tests/support/TestClient.h"

#include <filesystem>

namespace C4::test {

namespace {

using testing::HasSubstr;

class SamplePlayer : public SampleGame {
protected:
    void SetUp() override {
        engine.MakeClient(640, 540);
        engine.options.frameTime = 50;
    }

    void Tap(int key) {
        TapKey(key);
        engine.RunFrames(3);
    }

    /// Clicks the button of a screen that has that label.
    void Press(const String& screen, const String& label) {
        ASSERT_TRUE(EvalBool(screen + ".Visible()")) << screen;
        Exec("box <- " + screen + ".buttons.filter(@(i, button) button.text.GetText() == \"" + label + "\")[0].box");
        Click({EvalInt(screen + ".left + box.GetXPos() + 30"), EvalInt(screen + ".top + box.GetYPos() + 20")});
        engine.RunFrames(3);
    }
};

TEST_F(SamplePlayer, HostsFromTheMenuPlaysAndLeaves) {
    Start();
    Press("mainMenu", "Host a game");
    Press("hostMenu", "Start");
    ASSERT_TRUE(RunUntil("ffaView.GetTrooper() && ffaView.GetTrooper().weaponId == Rifle.id"));
    Exec("me <- ffaView.GetTrooper().weakref()");
    ASSERT_TRUE(RunUntil("me.character.OnGround() && now >= me.hands.readyTime"));

    Tap(kVirtualKeyLeftButton);
    EXPECT_TRUE(RunUntil("me.holder.GetAmmo(Rifle.id) < 80 && !me.holder.IsAttacking2D()")) << "the quickest click";
    EXPECT_EQ(Eval("hud.slots[0].ammo.GetText()"), Eval("me.holder.GetAmmo(Rifle.id)"));

    Exec("me.GiveWeapon(GrenadeLauncher.id, 3)");
    EXPECT_TRUE(RunUntil("me.holder.GetWeapon() == GrenadeLauncher.id"));
    Tap('G');
    EXPECT_TRUE(RunUntil("me.holder.GetWeapon() == Rifle.id && me.weaponId == Rifle.id"));
    Exec("ground <- me.z");
    PressKey(kVirtualKeyRightButton);
    EXPECT_TRUE(RunUntil("me.pose == Pose.FLY && me.jet.Playing() && me.z > ground + 1.5"));
    ReleaseKey(kVirtualKeyRightButton);
    EXPECT_TRUE(RunUntil("me.weaponId == GrenadeLauncher.id")) << "it lands on what it has dropped";
    EXPECT_EQ(Eval("me.hands.GetAmmo(GrenadeLauncher.id)"), "3");

    Tap('T');
    TypeText("a [+UND]d");
    engine.RunFrames();
    EXPECT_EQ(Eval("me.character.GetLocalMoveDirection()"), "0");
    Tap(kVirtualKeyEnter);
    EXPECT_THAT(Eval("hud.talk.lines.top().text.GetText()"), HasSubstr("a (+UND)d"));
    EXPECT_FALSE(EvalBool("chat.Visible()"));

    Exec("me.spawnTime -= SPAWN_PROTECTION; me.Hurt(1000, null, \"Test\")");
    EXPECT_EQ(Eval("[ffaView.health, ffaView.me.deaths, ffaView.GetTrooper()]"), "[0, 1, null]");
    Exec("hud.Reset()"); // As when a game begins: no health or weapons to show until the first spawn.
    engine.RunFrames();
    EXPECT_EQ(Eval("hud.spawned"), "false");
    EXPECT_TRUE(RunUntil("ffaView.GetTrooper() && ffaView.health == 100"));
    EXPECT_TRUE(RunUntil("hud.spawned"));

    Tap(kVirtualKeyEscape);
    Press("pauseMenu", "Leave the game");
    Tap(kVirtualKeyEscape);
    EXPECT_TRUE(EvalBool("ffaView.playing"));
    Press("pauseMenu", "Leave the game");
    Tap(kVirtualKeyEnter);
    EXPECT_EQ(Eval("[network.Connected(), mainMenu.Visible(), hud.Visible()]"), "[false, true, false]");
}

TEST_F(SamplePlayer, JoiningByNameShowsTheJoinPage) {
    engine.Set("join", "Nowhere");
    Start();
    EXPECT_EQ(Eval("[serverBrowser.Visible(), serverBrowser.status.GetText(), mainMenu.Visible()]"),
              "[true, Searching..., false]");
    // A search that did not find it gives way to a new one, which lists each server once more, on a page of its own.
    Exec(
        "serverBrowser.list.Insert(ListBoxItemWidget2.New(SERVER_ROW_HEIGHT, null)); serverBrowser.SearchEnded(false)");
    EXPECT_EQ(Eval("[serverBrowser.list.GetFirstItem(), serverBrowser.selection]"), "[null, null]");
}

TEST_F(SamplePlayer, OptionsOutlastTheRun) {
    Start();
    Press("mainMenu", "Options");
    Exec(R"(optionsMenu.playerName.SetText(" Ada "); optionsMenu.sliders[game.kSettingMusicVolume].Set(30))");
    Press("optionsMenu", "Apply");

    Start();
    Press("mainMenu", "Options");
    EXPECT_EQ(Eval("[optionsMenu.playerName.GetText(), optionsMenu.sliders[game.kSettingMusicVolume].Get()]"),
              "[Ada, 30]");
}

TEST_F(SamplePlayer, F12TakesAScreenshotInTheMenusAndInTheGame) {
    constexpr int kF12 = kVirtualKeyF1 + 11;
    const auto screenshots = [&] {
        const auto entries = std::filesystem::directory_iterator(engine.home.Path());
        return std::ranges::count_if(
            entries, [](const auto& entry) { return entry.path().filename().string().starts_with("Screenshot_"); });
    };
    Start();
    Tap(kF12);
    EXPECT_EQ(screenshots(), 1) << "the main menu";
    Press("mainMenu", "Options");
    Tap(kF12);
    EXPECT_EQ(screenshots(), 2) << "a screen above it";
    Tap(kVirtualKeyEscape);
    Press("mainMenu", "Host a game");
    Press("hostMenu", "Start");
    ASSERT_TRUE(RunUntil("ffaView.GetTrooper()"));
    Tap(kF12);
    EXPECT_EQ(screenshots(), 3) << "the game";
}

TEST_F(SamplePlayer, ReloadingInTheMiddleOfAFightLeavesNothingBehind) {
    engine.Set("host", "1");
    Start(4);
    ASSERT_TRUE(RunUntil("ffaView.members.len() == 5"));
    Tap(kVirtualKeyEscape);
    Press("pauseMenu", "Quit");
    TapKeys({kVirtualKeyShift, kVirtualKeyBackspace});
    engine.RunFrames(2);
    EXPECT_TRUE(RunUntil("ffaView.members.len() == 5 && ffaView.GetTrooper()"));
    EXPECT_EQ(CountOf(engine.Log(), "Starting Server"), 2);
}

} // namespace

} // namespace C4::test

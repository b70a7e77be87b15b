#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/core/gamebase/rkBrowser.h"
#include "rkCode/core/rkGameSounds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/TestClient.h"

#include <sys/stat.h>

namespace C4::test {
namespace {

struct GameBaseTest : ScriptTest {
    void Start() { StartGame(R"(game <- GameBase("game", ""))"); }

    int Get(const String& setting) { return EvalInt("game.GetSetting(game.kSetting" + setting + ")"); }

    void Set(const String& setting, int value) {
        Exec("game.SetSetting(game.kSetting" + setting + ", " + std::to_string(value) + ")");
    }
};

TEST_F(GameBaseTest, SettingsSurviveARestart) {
    const std::pair<String, int> settings[] = {
        {"Brightness", 30},        {"TextureDetail", 1},  {"Anisotropic", 1},   {"HQBumpMapping", 1},
        {"ParallaxMapping", 0},    {"HorizonMapping", 1}, {"GlowBloom", 0},     {"Distortion", 1},
        {"MotionBlur", 0},         {"Effect", 1},         {"RenderShadows", 0}, {"DynamicLighting", 1},
        {"WaterReflection", 0},    {"EffectsVolume", 10}, {"MusicVolume", 30},  {"NotifyVolume", 40},
        {"EnvironmentVolume", 50}, {"MasterVolume", 160}, {"SpeechVolume", 70}, {"Reverb", 1},
        {"MouseSensitivity", 4},   {"InvertMouse", 1},    {"SmoothMouse", 0},
    };
    Start();
    for (const auto& [name, value] : settings) {
        Set(name, value);
    }
    Exec("game.SaveSettings()");

    Start();
    for (const auto& [name, value] : settings) {
        EXPECT_EQ(Get(name), value) << name;
    }
    EXPECT_EQ(
        Eval(R"([game.GetVariable("sensitivity"), game.GetSetting(9), game.GetSetting(30), game.GetSetting(-1)])"),
        "[5, 16, -1, -1]");
    EXPECT_EQ(Eval("game.kSettingReverb"), "26");
    EXPECT_FLOAT_EQ(TheSoundMgr->FindSoundGroup(kSoundGroupMusic)->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(TheSoundMgr->GetMasterVolume(), 1.6f);
}

TEST_F(GameBaseTest, VariablesAreSavedExceptForADeveloper) {
    for (bool developer : {true, false}) {
        engine.options.developer = developer;
        Start();
        Exec(R"(game.SetVariable("name", "lost"); game.RegisterVariable("name", "a"); game.SaveVariables())");
        Start();
        EXPECT_EQ(Eval(R"(game.RegisterVariable("name", "b"))"), developer ? "b" : "a");
    }
}

TEST_F(GameBaseTest, DisplayModeWaitsUntilApplied) {
    engine.MakeClient();
    StartGame(R"(
        class Game extends GameBase { function DisplayModeEvent(width, height) { heights.push(height); } }
        heights <- [];
        game <- Game("game", "");
        game.ScriptInit();)");
    Exec("game.GetDisplayModes(); heights.sort()");
    EXPECT_EQ(Eval("heights[0]"), "600");

    Set("DisplayWidth", 1024);
    Set("DisplayHeight", 768);
    EXPECT_EQ(TheDisplayMgr->GetDisplayWidth(), 800);
    Exec("game.ApplyDisplaySettings()");
    EXPECT_EQ(Get("DisplayWidth"), 1024);

    Set("DisplayHeight", 0);
    Exec("game.ApplyDisplaySettings(); game.ApplyGraphicsSettings()");
    engine.RunFrames(3);
    EXPECT_EQ(Get("DisplayHeight"), TheDisplayMgr->GetDisplayModes().front().height);
    EXPECT_EQ(EvalInt(R"(game.GetVariable("displayHeight").tointeger())"), Get("DisplayHeight"));
}

TEST_F(GameBaseTest, RandomNumbersKeepTheirBoundsAndFollowTheSeed) {
    const char* draws = "[game.RandomInt(1000000), game.RandomFloat(1.0)]";
    Start();
    const String first = Eval(draws);
    EXPECT_NE(Eval(draws), first);
    Start();
    EXPECT_EQ(Eval(draws), first);

    Exec("seen <- {}; for (local i = 0; i < 1000; i++) seen[game.RandomInt(3)] <- true");
    EXPECT_EQ(Eval("[seen.len(), 0 in seen, 2 in seen, game.RandomInt(0), game.RandomFloat(0.0)]"),
              "[3, true, true, -1, 0.0]");
}

TEST_F(GameBaseTest, PacksAndFoldersRunTheirOwnScripts) {
    const char* makePacks = R"sh(cd "$0" && for name in Official Map; do
        echo "ran.push(\"$name\")" >$name.nut && zip -qm $name.pak $name.nut; done &&
        sha256sum Official.pak >CertifiedPacks.txt)sh";
    ASSERT_EQ(ChildProcess({"sh", "-c", makePacks, engine.data.Path()}).Wait(), 0);
    engine.data.Write("Draft/Draft.nut", R"(ran.push("Draft"))");

    Start();
    Exec("ran <- []; game.ExecuteFolderScripts()");
    EXPECT_EQ(Eval("ran"), "[Official]");
    EXPECT_EQ(Eval("[game.LoadMaps().Get(), ran]"), "[[0.5, 1.25, 0.75], [Official, Map]]");

    engine.Set("devmode", "2");
    Start();
    Exec("ran <- []; game.ExecuteFolderScripts()");
    EXPECT_EQ(Eval("ran"), "[Official, Draft]");
    EXPECT_EQ(engine.Log(), "");
}

TEST_F(GameBaseTest, MusicAndNotificationsPlay) {
    engine.Set("soundDevice", "none");
    engine.data.Write("Intro.wav", MakeWav(500));
    engine.MakeClient();
    engine.options.developer = false;
    engine.data.Write("Scripts/GameBase.nut", R"(game <- GameBase("game", ""))");
    engine.StartGame();
    engine.RunFrames(5);

    Exec("game.PlayMusic(); game.StopMusic()");
    engine.RunFrames(30);
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 1);
    Exec("function Play(name, slot) { return game.PlayNotification(name, slot, 1.0, 0.5); }");
    EXPECT_EQ(Eval(R"([Play("Intro", 19), Play("Intro", 19), Play("Intro", 20), Play("Intro", -1), Play("None", 0)])"),
              "[true, false, false, false, false]");
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 2);
}

TEST_F(GameBaseTest, ScreenshotsShowTheFrameAndOverwriteNothing) {
    engine.MakeClient(640, 480);
    engine.Set("SaveBaseDir", "Shots");
    engine.home.Write("Shots/Screenshot_0001.tga", "earlier");
    Start();
    TheGraphicsMgr->BeginFrame();
    TheGraphicsMgr->Clear({1.0f, 0.0f, 0.0f, 1.0f});
    TheGraphicsMgr->EndFrame();
    Exec("game.SaveScreenshot()");

    EXPECT_EQ(engine.home.Read("Shots/Screenshot_0001.tga"), "earlier");
    const String file = engine.home.Read("Shots/Screenshot_0002.tga");
    EXPECT_EQ(file.substr(0, 18), String("\0\0\x0A\0\0\0\0\0\0\0\0\0\x80\x02\xE0\x01\x20\x08", 18));
    const std::optional<Image> image = Image::Decode(AsBytes(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(639, 479), (Pixel{255, 0, 0, 255}));
}

TEST_F(GameBaseTest, UrlsReachTheDesktopOpenerAsOneArgument) {
    const TempFolder bin;
    bin.Write("xdg-open", "#!/bin/sh\necho \"$# $1\" >\"$0.pipe\"\n");
    chmod(bin.Path("xdg-open").c_str(), S_IRWXU);
    mkfifo(bin.Path("xdg-open.pipe").c_str(), S_IRWXU);
    setenv("PATH", (bin.Path() + ':' + getenv("PATH")).c_str(), true);
    const auto opened = [&] {
        ChildProcess reader({"cat", bin.Path("xdg-open.pipe")});
        reader.Wait();
        return reader.Output();
    };

    Start();
    for (const String& refused :
         Array<String>{"", "--help", "/etc/passwd", "file:///etc", "http://" + String(260, 'a')}) {
        EXPECT_FALSE(EvalBool("game.OpenUrl(\"" + refused + "\")")) << refused;
    }
    EXPECT_TRUE(EvalBool(R"(game.OpenUrl("https://localhost/a b; $HOME"))"));
    EXPECT_EQ(opened(), "1 https://localhost/a b; $HOME\n");
    Exec(R"(game.Execute("-notes.txt"))");
    EXPECT_EQ(opened(), "1 ./-notes.txt\n");
}

TEST(Browser, IsTheUsersChoiceThenTheHttpHandlerThenTheExplorer) {
    using Root = os::Registry::Root;
    os::Registry registry{.systemMajorVersion = 6, .systemFolder = "Folder"};
    EXPECT_EQ(FindBrowserCommand(registry), "Folder\\Explorer.exe");

    registry.values[{Root::kClasses, R"(http\shell\open\command)", ""}] = R"("C:\My Web\Surf.EXE" -url "%1")";
    registry.values[{Root::kCurrentUser,
                     R"(Software\Microsoft\Windows\Shell\Associations\UrlAssociations\http\UserChoice)", "Progid"}] =
        "Chosen";
    EXPECT_EQ(FindBrowserCommand(registry), R"(c:\my web\surf.exe)");

    registry.values[{Root::kClasses, R"(Chosen\shell\open\command)", ""}] = "Browse";
    EXPECT_EQ(FindBrowserCommand(registry), "browse");
    registry.systemMajorVersion = 5;
    EXPECT_EQ(FindBrowserCommand(registry), R"(c:\my web\surf.exe)");
}

} // namespace
} // namespace C4::test

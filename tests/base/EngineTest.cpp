#include "platform/engine/base/File.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct EngineTest : testing::Test, TestEngine {
    static String Resource(std::string_view name) {
        const std::optional<ByteArray> bytes = TheResourceMgr->GetResource(name, "nut");
        return bytes ? String(AsText(*bytes)) : "(none)";
    }

    void WritePack(const String& name, const String& file, std::string_view contents) const {
        const TempFolder source;
        source.Write(file, contents);
        ASSERT_EQ(ChildProcess({"zip", "-qj", data.Path(name), source.Path(file)}).Wait(), 0);
    }
};

TEST_F(EngineTest, VariablesKeepAnyTextButNoOverride) {
    const String awkward = " \"quoted\" \\n \\\nquit\r\n# \xE4 ";
    home.Write(kVariablesFile, "set port 1\n");
    Set("port", "2");
    Start();
    TheEngine->InitVariable(awkward, awkward);
    TheEngine->InitVariable("", "");
    EXPECT_EQ(TheEngine->InitVariable("port", "0")->GetValue(), "2");
    ASSERT_TRUE(TheEngine->WriteVariables());
    EXPECT_THAT(home.Read(kVariablesFile), testing::Not(HasSubstr("dedicated")));

    options.overrides.pop_back();
    Start();
    EXPECT_EQ(TheEngine->InitVariable(awkward, "default")->GetValue(), awkward);
    EXPECT_EQ(TheEngine->GetVariable("port")->GetValue(), "1");
    EXPECT_FALSE(TheEngine->IsQuitting());
    EXPECT_EQ(Log(), "");
}

TEST_F(EngineTest, ObserverHearsTheSavedValueThenEachChangeWhileItLives) {
    home.Write(kVariablesFile, "set volume 30\n");
    Start();
    Array<int> heard;
    {
        VariableObserver observer([&](const Variable& variable) { heard.push_back(variable.GetIntegerValue()); });
        TheEngine->InitVariable("volume", "100", &observer);
        TheEngine->ExecuteCommand("set volume 40");
        TheEngine->ExecuteCommand("set volume 40");
    }
    TheEngine->ExecuteCommand("set volume 50");
    EXPECT_THAT(heard, ElementsAre(30, 40));
}

TEST_F(EngineTest, DamagedVariablesFileLosesNothing) {
    const String damaged = "set a 1\nset b \"cut\nset c 3\n";
    home.Write(kVariablesFile, damaged);
    Start();
    EXPECT_THAT(Log(), HasSubstr("damaged at line 2"));
    EXPECT_EQ(TheEngine->GetVariable("c")->GetValue(), "3");
    EXPECT_EQ(home.Read("Engine/variables.damaged"), damaged);
}

TEST_F(EngineTest, FailedWriteLeavesTheOldFile) {
    home.Write("file", "old");
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit fullDisk{4, unlimited.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool written = File::Write(home.Path("file"), AsBytes("new and longer"));
    setrlimit(RLIMIT_FSIZE, &unlimited);

    EXPECT_FALSE(written);
    EXPECT_EQ(home.Read("file"), "old");
}

TEST_F(EngineTest, ResourcesAreFoundByNameAndNeverOutsideTheFolders) {
    const TempFolder outer;
    outer.Write("secret.nut", "secret");
    outer.Write("later/Scripts/A.nut", "later");
    data.Write("Scripts/A.nut", "earlier");
    data.Write("Empty.nut", "");
    data.Write("Base.nut", "folder");
    home.Write("Data/Own/Own.nut", "own folder");
    WritePack("Map.pak", "Map.nut", "packed");
    WritePack("Hostile.pak", "Base.nut", "hides nothing");
    data.Write("Broken.pak", "not a zip");
    options.dataFolders.push_back(outer.Path("later"));
    Start();

    const std::pair<String, String> cases[] = {
        {"Scripts\\A", "later"}, {"Empty", ""},           {"Map", "packed"},        {"Base", "folder"},
        {"Own", "own folder"},   {"../secret", "(none)"}, {"..\\secret", "(none)"}, {outer.Path("secret"), "(none)"},
        {"/Base", "(none)"},     {"Missing", "(none)"},
    };
    for (const auto& [name, contents] : cases) {
        EXPECT_EQ(Resource(name), contents) << name;
    }
    EXPECT_EQ(CountOf(Log(), "Broken.pak"), 1);

    data.Write("Base.nut", "edited");
    EXPECT_EQ(Resource("Base"), "edited");
}

TEST_F(EngineTest, ALinkIsFollowedOnlyWithinTheDataFolders) {
    const TempFolder outer;
    outer.Write("secret.nut", "secret");
    outer.Write("later/Shared.nut", "shared");
    data.Write("Scripts/Real.nut", "real");
    const std::pair<const char*, String> links[] = {
        {"Alias.nut", "Scripts/Real.nut"},
        {"Across.nut", outer.Path("later/Shared.nut")},
        {"Secret.nut", outer.Path("secret.nut")},
        {"Outer", outer.Path()},
    };
    for (const auto& [link, target] : links) {
        std::filesystem::create_symlink(target, data.Path(link));
    }
    options.dataFolders.push_back(outer.Path("later"));
    Start();

    const std::pair<const char*, const char*> cases[] = {
        {"Alias", "real"}, {"Across", "shared"}, {"Secret", "(none)"}, {"Outer/secret", "(none)"}};
    for (const auto& [name, contents] : cases) {
        EXPECT_EQ(Resource(name), contents) << name;
    }
    EXPECT_EQ(CountOf(Log(), "is a symbolic link out of the data folders, and is not followed."), 2) << Log();
    EXPECT_FALSE(TheResourceMgr->HasResource("Secret", "nut"));
}

TEST_F(EngineTest, OnlyTheBaseDataCertifiesPacks) {
    for (const String name : {"Changed", "Custom", "Official"}) {
        WritePack(name + ".pak", name + ".nut", "");
    }
    const String list = R"(cd "$0" && sha256sum Changed.pak Official.pak >CertifiedPacks.txt && sha256sum *.pak >"$1")";
    ASSERT_EQ(ChildProcess({"sh", "-c", list, data.Path(), home.Path("CertifiedPacks.txt")}).Wait(), 0);
    WritePack("Changed.pak", "Extra.nut", "");
    Start();

    Array<bool> certified;
    for (const PackFile& pack : TheResourceMgr->GetPackFiles()) {
        certified.push_back(TheEngineModMgr->CertifyPackFile(pack));
    }
    EXPECT_THAT(certified, ElementsAre(false, false, true));
}

} // namespace
} // namespace C4::test

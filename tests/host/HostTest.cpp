#include "platform/engine/base/File.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

namespace C4::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

struct HostTest : testing::Test {
    HostTest() { data.Write("Scripts/GameBase.nut", ""); }

    Array<String> Server(const Array<String>& more = {}, const String& program = ProgramPath("rk3d")) const {
        Array<String> arguments{program, "--home", home.Path(), "--data", data.Path(), "--set", "dedicated=1"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    TempFolder home;
    TempFolder data;
};

TEST_F(HostTest, BadInputGetsOneLineAndItsStatus) {
    home.Write("file", "");
    struct Case {
        Array<String> arguments;
        int status;
        const char* complaint;
    };
    const Case cases[] = {
        {{"--nonsense"}, 2, "unknown option --nonsense"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frame-time", "1x"}, 2, "--frame-time needs a whole number"},
        {{"--set", "name"}, 2, "NAME=VALUE"},
        {{"--data", home.Path("none")}, 1, "Cannot read the data folder"},
        {{"--home", home.Path("file/below")}, 1, "Cannot write to the home folder"},
    };
    for (const Case& bad : cases) {
        ChildProcess host(Server(bad.arguments));
        EXPECT_EQ(host.Wait(), bad.status) << bad.complaint;
        EXPECT_THAT(host.Output(), HasSubstr(bad.complaint));
        EXPECT_EQ(CountOf(host.Output(), "\n"), 1);
    }
}

TEST_F(HostTest, ServerTakesCommandsAndOutlivesItsInput) {
    for (int signal : {SIGINT, SIGTERM}) {
        ChildProcess host(Server());
        host.Type("printded ready");
        host.CloseInput();
        ASSERT_TRUE(host.WaitFor("ready\n"));
        EXPECT_EQ(host.Wait(std::chrono::milliseconds(100)), -1);
        host.Signal(signal);
        EXPECT_EQ(host.Wait(), 0) << host.Output();
    }
    ChildProcess host(Server());
    host.Type("quit");
    EXPECT_EQ(host.Wait(), 0) << host.Output();
}

TEST_F(HostTest, ServerOfTheSampleMapsNoDeviceOrWebLibrary) {
    ChildProcess host({ProgramPath("rk3d"), "--home", home.Path(), "--set", "dedicated=1", "--set", "ServerPort=0",
                       "--set", "QueryLoopbackOnly=1", "--set", "bots=1"});
    ASSERT_TRUE(host.WaitFor("Mod ffa initialized.")) << host.Output();
    std::ifstream file("/proc/" + std::to_string(host.GetId()) + "/maps");
    const String maps{std::istreambuf_iterator<char>(file), {}};
    ASSERT_THAT(maps, HasSubstr("libTorvane.so"));
    for (const char* library :
         {"libSDL2", "libopenal", "libsndfile", "libfreetype", "libcurl", "libssl", "libcrypto", "libGL"}) {
        EXPECT_THAT(maps, Not(HasSubstr(library)));
    }
    host.Type("quit");
    EXPECT_EQ(host.Wait(), 0) << host.Output();
}

TEST_F(HostTest, InstalledTreeRunsAnywhereAndNamesAMissingModule) {
    const TempFolder prefix;
    ASSERT_EQ(ChildProcess({"cmake", "--install", FileMgr::GetInstallFolder(), "--prefix", prefix.Path()}).Wait(), 0);
    const Array<String> arguments = Server({"--frames", "2"}, prefix.Path("bin/rk3d"));
    EXPECT_EQ(ChildProcess(arguments).Wait(), 0);

    ChildProcess exports({"nm", "--dynamic", "--defined-only", "--just-symbols", prefix.Path("lib/libTorvane.so")});
    exports.Wait();
    EXPECT_EQ(exports.Output(), "ConstructApplication\n");

    std::remove(prefix.Path("lib/libTorvane.so").c_str());
    ChildProcess broken(arguments);
    EXPECT_EQ(broken.Wait(), 1);
    EXPECT_THAT(broken.Output(), MatchesRegex("rk3d: Cannot load the game module[^\n]*\n"));
}

} // namespace
} // namespace C4::test

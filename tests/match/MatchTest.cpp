// The whole game as its users run it: real processes, the sample's own scripts, real time.

#include "platform/engine/base/File.h"
#include "platform/engine/render/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Matchmaking.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <set>

namespace C4::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Added to the sample's main script: a client photographs the game once it has played for a while.
constexpr std::string_view kPhotographer = R"(
    local loop = Game.Loop, framesAlive = 0;
    Game.Loop <- function() {
        loop.call(this);
        if (!network.IsDedicated() && ffaView.GetTrooper() && ++framesAlive == 20) {
            SaveScreenshot();
            Info("Took a picture");
        }
    })";

/// One rk3d process with a home of its own.
class Machine {
public:
    Machine(const TempFolder& data, const Array<String>& variables) : process_(MakeArguments(data, variables)) {}

    void Type(std::string_view line) const { process_.Type(line); }
    String Log() const { return ReadLog(home_); }
    std::optional<Image> GetScreenshot() const { return Image::Decode(AsBytes(home_.Read("Screenshot_0001.tga"))); }

    testing::AssertionResult Reports(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kPatience;
        while (Log().find(text) == String::npos) {
            const bool ended = process_.Wait(std::chrono::milliseconds(50)) >= 0;
            if (ended || std::chrono::steady_clock::now() > deadline) {
                return testing::AssertionFailure() << "not in the log:\n" << Log() << process_.Output();
            }
        }
        return testing::AssertionSuccess();
    }

    /// A leak or a sanitizer's finding shows in the exit status.
    void QuitCleanly() {
        process_.Signal(SIGTERM);
        EXPECT_EQ(process_.Wait(), 0) << process_.Output();
        EXPECT_THAT(Log(),
                    testing::AllOf(Not(HasSubstr("Error ")), Not(HasSubstr("Warning ")), Not(HasSubstr("missing"))));
    }

private:
    Array<String> MakeArguments(const TempFolder& data, Array<String> variables) const {
        variables.insert(variables.end(),
                         {"QueryLoopbackOnly=1", "QueryBasePort=" + std::to_string(ChooseQueryBasePort()),
                          "displayWidth=640", "displayHeight=480"});
        Array<String> arguments{ProgramPath("rk3d"), "--data", SampleFolder(), "--data",
                                data.Path(),         "--home", home_.Path()};
        for (const String& variable : variables) {
            arguments.insert(arguments.end(), {"--set", variable});
        }
        return arguments;
    }

    TempFolder home_;
    ChildProcess process_;
};

/// A lit, textured arena has thousands; a menu, or a black frame under the HUD, a few hundred.
size_t CountColors(const Image& image) {
    std::set<std::tuple<int, int, int>> colors;
    for (const Pixel& pixel : image.pixels) {
        colors.emplace(pixel.red, pixel.green, pixel.blue);
    }
    return colors.size();
}

TEST(Match, BotsAndTwoClientsPlayOnADedicatedServer) {
    const TempFolder data;
    const ByteArray mainScript = File::Read(SampleFolder() + "/Scripts/GameBase.nut").value();
    data.Write("Scripts/GameBase.nut", String(AsText(mainScript)) + String(kPhotographer));
    const String name = "Match" + std::to_string(getpid());

    Machine server(data, {"dedicated=1", "ServerName=" + name, "ServerPort=0", "bots=6", "fragLimit=0"});
    ASSERT_TRUE(server.Reports("Level TestLevel loaded, Mod ffa initialized."));

    Machine early(data, {"join=" + name, "playerName=Early"});
    ASSERT_TRUE(early.Reports("Entered the game as Early"));
    ASSERT_TRUE(server.Reports("Early joined"));
    ASSERT_TRUE(early.Reports(" killed "));

    Machine late(data, {"join=" + name, "playerName=Late"});
    ASSERT_TRUE(late.Reports("Entered the game as Late"));
    ASSERT_TRUE(early.Reports("Late joined"));
    ASSERT_TRUE(late.Reports(" killed "));
    server.Type("status");
    ASSERT_TRUE(server.Reports("8 playing, 6 of them bots"));

    ASSERT_TRUE(late.Reports("Took a picture"));
    const std::optional<Image> picture = late.GetScreenshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_GT(CountColors(*picture), 5000);

    early.QuitCleanly();
    ASSERT_TRUE(server.Reports("Early left"));
    ASSERT_TRUE(late.Reports("Early left"));
    server.QuitCleanly();
    ASSERT_TRUE(late.Reports("closed connection."));
    late.QuitCleanly();
}

} // namespace
} // namespace C4::test

// The whole game as its users run it: real processes, the sample's own scripts, real time.

#include "platform/engine/base/File.h"
#include "tests/support/Machine.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <set>

namespace C4::test {
namespace {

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

#include "rkCode/base/rkBase64.h"
#include "rkCode/base/rkLog.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace C4::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

TEST(Report, PlaceholdersFillInOrder) {
    EXPECT_EQ((TextFormatter("a ^ b ^") << -1).GetText(), "a -1 b ^");
    EXPECT_EQ((TextFormatter("^ ^") << 0.5f << 0xFFFFFFFFU << "dropped").GetText(), "0.5 4294967295");
    EXPECT_EQ((TextFormatter("^ ^") << "x^y" << "z").GetText(), "xzy ^");
}

TEST(Report, OverflowLosesTheTailFirst) {
    const String start(250, 'a');
    EXPECT_EQ((TextFormatter(start + "^tail") << "123").GetText(), start + "123ta");
    EXPECT_EQ((TextFormatter(start + "^tail") << "1234567").GetText(), start + "12345");
    EXPECT_EQ(LogComponentError(start, {1, "C4::F", "rkGame"}).GetText(), start + "(in r");
    EXPECT_EQ(LogNetworkError("x", {7, "C4::F", "rkGame"}).GetText(), "x(in rkGame, C4::F::7)");
    EXPECT_EQ(LogScriptError(String(3000, 'a')).GetText().size(), 2047);
}

TEST(Report, TextIsNeitherCommandNorMarkup) {
    TestEngine engine;
    engine.Start();
    LogGameWarning("^") << "\"; quit\nquit <b>&";

    EXPECT_FALSE(TheEngine->IsQuitting());
    EXPECT_THAT(engine.Console(), MatchesRegex("\\[Game Warning [0-9:]{8}/[0-9-]{10}\\] \"; quit\nquit <b>&\n"));
    EXPECT_THAT(engine.home.Read("Log.html"), HasSubstr("<span style=\"color: #CCCC00;\"><b>[Game Warning "));
    EXPECT_THAT(engine.home.Read("Log.html"), EndsWith("] </b>\"; quit\nquit &lt;b&gt;&amp;</span></br>\n"));
}

TEST(Report, TheLogHoldsTheUtf8ThatItDeclares) {
    TestEngine engine;
    engine.Start();
    LogGameInfo("^ joined") << "Caf\xE9 \xC3";

    const String html = engine.home.Read("Log.html");
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">"));
    EXPECT_THAT(html, HasSubstr("</b>Caf\xC3\xA9 \xC3\x83 joined</span>"));
}

TEST(Report, IsWrittenOnceWhereItsMaskSays) {
    TestEngine engine;
    engine.Start();
    LogModInfo("once").Finish();
    LogModInfo("discarded").Discard();
    LogModInfo::SetMask(kOutputHtmlLog);
    LogModInfo("logged");
    LogModInfo::SetMask(kMaskDefault);

    EXPECT_THAT(engine.Console(), MatchesRegex("[^\n]* once\n"));
    EXPECT_THAT(engine.Log(), MatchesRegex("[^\n]* once\n[^\n]* logged\n"));
}

TEST(Base64, IsLenientAndAppends) {
    const std::pair<const char*, const char*> cases[] = {
        {"TWFu", "Man"},
        {"T W\r\nF\xFFu", "Man"},
        {"aGk=", "hi"},
        {"aGk", "hi"},
        {"aA==", "h"},
        {"TWFuT", "Man"},
        {"TW==Fu", "Man"},
        {"===", ""},
        {"+/+/", "\xFB\xFF\xBF"},
    };
    for (const auto& [text, bytes] : cases) {
        String output = ">";
        Base64Decode(text, output);
        EXPECT_EQ(output, String(">") + bytes) << text;
    }
}

} // namespace
} // namespace C4::test

#include "rkCode/net/online/rkHttpClient.h"
#include "tests/online/HttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptTest.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <filesystem>
#include <functional>

namespace C4::test {
namespace {

using testing::HasSubstr;
using testing::Not;

String Response(std::string_view items) {
    return R"(<?xml version="1.0"?><Response Type="Login" Status="OK">)" + String(items) + "</Response>";
}

String Repeat(std::string_view text, int count) {
    String result;
    while (count-- > 0) {
        result += text;
    }
    return result;
}

class BackendTest : public ScriptTest {
protected:
    BackendTest() {
        StartGame(R"(
            class Backend extends CurlMgrBase {
                function DataCallback(ok, result, userData) { ::got <- {ok = ok, result = result, userData = userData}; }
            }
            function GameInit() { ::backend <- Backend("backend"); backend.ScriptInit(); })");
    }

    /// The success flag, the size of the result and the user data.
    String Send(const String& url, const String& request = "hello", const String& userData = "null") {
        Exec("got <- null; backend.SendRequest(\"" + url + "\", \"" + request + "\", " + userData + ")");
        return Eval("got && [got.ok, got.result.len(), got.userData]");
    }
};

TEST_F(BackendTest, PostsOneFieldAndHandsOverTypedItems) {
    HttpServer server(Response(R"(
        <s Format="STRING">a &lt; b</s> <i Format="INT">1</i> <i Format="INT">42</i> <f Format="FLOAT">1.5</f>
        <yes Format="BOOL">true</yes> <no Format="BOOL">True</no> <e Format="ENCODED">aGk=</e>
        <unknown Format="DATE">1</unknown> <plain>1</plain> <empty Format="STRING"/>)"));
    EXPECT_EQ(Send(server.GetUrl(), "@hello", "[7]"), "[true, 3, [7]]");
    Exec("d <- got.result.data");
    EXPECT_EQ(Eval("[got.result.type, got.result.status, d.len(), d.s, d.i, d.f, d.yes, d.no, d.e]"),
              "[Login, OK, 6, a < b, 42, 1.5, true, false, hi]");
    EXPECT_THAT(server.GetRequest(),
                testing::AllOf(testing::StartsWith("POST / "), HasSubstr("multipart/form-data"),
                               HasSubstr("name=\"REQUEST\"\r\n\r\n@hello\r\n"), Not(HasSubstr("User-Agent"))));

    HttpServer second(Response(Repeat(R"(<a Format="INT">1</a>)", 6000)));
    EXPECT_EQ(Send(second.GetUrl(), String(2 << 20, 'x')), "[true, 3, null]");
    EXPECT_EQ(CountOf(second.GetRequest(), "name="), 1);
    EXPECT_EQ(CountOf(second.GetRequest(), "Expect"), 0);

    Exec("backend.ScriptCleanup()");
    EXPECT_EQ(Send(HttpServer(Response("")).GetUrl(), ""), "null");
}

TEST_F(BackendTest, AnUnusableAnswerIsAnEmptyFailure) {
    const String answers[] = {
        "",
        "no markup",
        R"(<Response Type="Login"/>)",
        R"(<Reply Type="Login" Status="OK"/>)",
        R"(<Response Type="Login" Status="OK">)",
        Response("<a>"),
        Response(String(200'000, ' ')),
        Response(Repeat("<a>", 43'000)),
        Response(Repeat("<a><!--</a>-->", 9000)),
        Response(Repeat("<a>", 6400)),
        "<?xml version=\"1.0\"?><a>\xF0",
    };
    for (const String& answer : answers) {
        EXPECT_EQ(Send(HttpServer(answer).GetUrl()), "[false, 0, null]") << answer.substr(0, 100);
    }
}

TEST_F(BackendTest, AFailedTransferIsAnEmptyFailure) {
    const String closed = HttpServer("").GetUrl();
    engine.home.Write("reply.xml", Response(""));
    HttpServer untrusted("", HttpServer::Security::kUntrustedTls);
    for (const String& url : {closed, String(), "file://" + engine.home.Path("reply.xml"), untrusted.GetUrl()}) {
        EXPECT_EQ(Send(url), "[false, 0, null]") << url;
    }
    EXPECT_THAT(untrusted.GetRequest(), HasSubstr("unknown ca"));
}

// The HTTP library is loaded once for the process, so each case is a server of its own, which finds the library
// under the name that is put in its way.
TEST(WebRequests, WithoutTheLibraryEveryOneFailsAndOneReportSaysWhy) {
    // A function that no sanitizer intercepts, so that it is found in the C library and not in the test program.
    Dl_info libc{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc), 0);
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> make;
        const char* why;
    } kCases[] = {
        {"not a library", [](const TempFolder& folder) { folder.Write("libcurl.so.4", "text"); }, "file too short"},
        {"another library",
         [&](const TempFolder& folder) {
             std::filesystem::create_symlink(libc.dli_fname, folder.Path("libcurl.so.4"));
         },
         "undefined symbol: curl_global_init"},
    };
    for (const auto& [what, make, why] : kCases) {
        SCOPED_TRACE(what);
        TempFolder libraries, home, data;
        make(libraries);
        data.Write("Scripts/GameBase.nut", R"(
            class Backend extends CurlMgrBase {
                function DataCallback(ok, result, userData) { GameBase.Info("answer " + ok + result.len() + userData); }
            }
            function GameInit() {
                ::backend <- Backend("backend");
                backend.ScriptInit();
                foreach (request in ["a", "b"])
                    backend.SendRequest("http://127.0.0.1:9/", request, request);
            })");
        ChildProcess server({"env", "LD_LIBRARY_PATH=" + libraries.Path(), ProgramPath("rk3d"), "--home", home.Path(),
                             "--data", data.Path(), "--set", "dedicated=1", "--frames", "2"});
        EXPECT_EQ(server.Wait(), 0);
        EXPECT_EQ(CountOf(server.Output(), "Web requests cannot be made: "), 1) << server.Output();
        EXPECT_THAT(server.Output(), HasSubstr(why));
        EXPECT_THAT(server.Output(), testing::AllOf(HasSubstr("answer false0a"), HasSubstr("answer false0b")));
    }
}

TEST(HttpClient, GivesUpOnAStalledTransfer) {
    HttpServer server("partial", HttpServer::Security::kPlain, 1);
    EXPECT_FALSE(HttpClient(std::chrono::milliseconds(200)).Post(server.GetUrl(), "a", "b", 100));
}

} // namespace
} // namespace C4::test

#include "tests/support/TestEngine.h"

#include "platform/engine/base/File.h"
#include "rkCode/core/rkGame.h"

#include <cstdlib>

namespace C4::test {

namespace {

void ReplaceAll(String& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != String::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

String StripMarkup(std::string_view html) {
    String text;
    bool inTag = false;
    for (char character : html) {
        if (character == '<' || character == '>') {
            inTag = character == '<';
        } else if (!inTag) {
            text += character;
        }
    }
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&gt;", ">");
    ReplaceAll(text, "&amp;", "&");
    return text;
}

} // namespace

TestEngine::TestEngine() {
    UseHeadlessDevices();
    options.dataFolders = {data.Path()};
    options.homeFolder = home.Path();
    options.frameTime = kFrameTime;
    options.seed = 1;
    options.console = {nullptr, std::fopen(home.Path("Console.txt").c_str(), "we")};
    Set("dedicated", "1");
    Set("QueryLoopbackOnly", "1");
}

TestEngine::~TestEngine() {
    Stop();
    std::fclose(options.console.output);
}

void TestEngine::Set(std::string_view name, std::string_view value) {
    options.overrides.push_back({String(name), String(value)});
}

void TestEngine::MakeClient(int width, int height) {
    Set("dedicated", "0");
    Set("displayWidth", std::to_string(width));
    Set("displayHeight", std::to_string(height));
    options.developer = true;
}

void TestEngine::UseSample() {
    options.dataFolders.insert(options.dataFolders.begin(), SampleFolder());
}

void TestEngine::Start() {
    Stop();
    engine_ = std::make_unique<Engine>(options);
}

void TestEngine::StartGame() {
    Start();
    engine_->StartApplication(ConstructApplication);
}

void TestEngine::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        engine_->RunFrame();
    }
}

String TestEngine::Log() const {
    return ReadLog(home);
}

String ReadLog(const TempFolder& home) {
    const String html = home.Read("Log.html");
    return StripMarkup(std::string_view(html).substr(html.find('\n') + 1));
}

void UseHeadlessDevices() {
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("ALSOFT_DRIVERS", "null", true);
}

String SampleFolder() {
    return FileMgr::GetInstallFolder() + "/share/torvane/sample";
}

int CountOf(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

} // namespace C4::test

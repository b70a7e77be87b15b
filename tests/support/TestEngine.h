#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "tests/support/TempFolder.h"

namespace C4::test {

/// The real engine in this process, on folders of its own. Write files into `data`, change `options`, then start.
/// It is a dedicated server with 20 ms frames unless told otherwise. A process has one running engine at a time.
class TestEngine {
public:
    static constexpr Milliseconds kFrameTime = 20;

    TestEngine();
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    /// Like `--set name=value`; before starting.
    void Set(std::string_view name, std::string_view value);

    /// Before starting: a client with an offscreen display, which skips the logos.
    void MakeClient(int width = 800, int height = 600);

    /// Before starting: puts the sample's data under `data`.
    void UseSample();

    /// Starts the engine without an application.
    void Start();

    /// Starts the engine with the game module.
    void StartGame();

    /// Quits in order. The folders stay, so it can start again.
    void Stop() { engine_.reset(); }

    void RunFrames(int count = 1);

    /// The HTML log so far, as plain text.
    String Log() const;

    /// What the dedicated server's console has printed.
    String Console() const { return home.Read("Console.txt"); }

    TempFolder data;
    TempFolder home;
    EngineOptions options;

private:
    std::unique_ptr<Engine> engine_;
};

/// The Log.html of a home folder, as plain text.
String ReadLog(const TempFolder& home);

/// Keeps this process and its children off the desktop's display and sound device.
void UseHeadlessDevices();

String SampleFolder();

/// How often `part` occurs in `text`.
int CountOf(std::string_view text, std::string_view part);

} // namespace C4::test

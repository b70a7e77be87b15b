// The engine's executable: runs the frames of the game module, or of the world editor.

#include "platform/engine/Engine.h"
#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/host/CommandLine.h"
#include "platform/os/SharedLibrary.h"
#include "platform/os/StopSignal.h"
#include "platform/worldeditor/Editor.h"

#include <cstdlib>

namespace C4 {
namespace {

ApplicationConstructor LoadGameModule() {
    SharedLibrary module(FileMgr::GetInstallFolder() + "/lib/libTorvane.so");
    const auto construct = module.GetFunction<ApplicationConstructor>("ConstructApplication");
    if (!construct) {
        throw StartupError("Cannot load the game module: " + module.GetError() + ".");
    }
    return construct;
}

void RunFrames(Engine& engine, std::optional<int64_t> frameCount, Editor* editor = nullptr) {
    for (int64_t frame = 0; frame != frameCount; ++frame) {
        if (engine.IsQuitting() || StopSignal::WasReceived()) {
            return;
        }
        if (editor) {
            editor->FrameTask();
        }
        engine.RunFrame();
        engine.WaitForNextFrame();
    }
}

void RunGame(const CommandLine& commandLine) {
    const ApplicationConstructor construct = LoadGameModule();
    Engine engine(commandLine.engine);
    if (!engine.StartApplication(construct)) {
        throw StartupError("The game module made no application.");
    }
    RunFrames(engine, commandLine.frameCount);
    if (const std::optional<String>& failure = engine.GetFailure()) {
        throw StartupError(*failure);
    }
}

/// False when the world cannot be opened, which has been reported.
bool RunEditor(const CommandLine& commandLine) {
    Engine engine(commandLine.engine);
    if (engine.IsDedicated()) {
        throw StartupError("The world editor needs a display, which a dedicated server does not have.");
    }
    std::unique_ptr<EditorDocument> document = EditorDocument::Open(*commandLine.editedWorld);
    if (!document) {
        return false;
    }
    const String plugins[] = {FileMgr::GetInstallFolder() + "/lib/libVortelEditorPage.so"};
    Editor editor(std::move(document), plugins);
    RunFrames(engine, commandLine.frameCount, &editor);
    return true;
}

} // namespace
} // namespace C4

int main(int argc, char** argv) {
    using namespace C4;
    StopSignal::Install();
    try {
        const CommandLine commandLine = CommandLine::Parse({argv + 1, argv + argc});
        if (commandLine.help) {
            std::fputs(CommandLine::kUsage, stdout);
        } else if (commandLine.editedWorld) {
            return RunEditor(commandLine) ? EXIT_SUCCESS : EXIT_FAILURE;
        } else {
            RunGame(commandLine);
        }
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "rk3d: %s (see --help)\n", error.what());
        return kExitBadUsage;
    } catch (const StartupError& error) {
        std::fprintf(stderr, "rk3d: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

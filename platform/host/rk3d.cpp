// The engine's executable: loads the game module and runs its frames.

#include "platform/engine/Engine.h"
#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/host/CommandLine.h"
#include "platform/os/SharedLibrary.h"
#include "platform/os/StopSignal.h"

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

void Run(const CommandLine& commandLine) {
    const ApplicationConstructor construct = LoadGameModule();
    Engine engine(commandLine.engine);
    if (!engine.StartApplication(construct)) {
        throw StartupError("The game module made no application.");
    }
    for (int64_t frame = 0; frame != commandLine.frameCount; ++frame) {
        if (engine.IsQuitting() || StopSignal::WasReceived()) {
            return;
        }
        engine.RunFrame();
        engine.WaitForNextFrame();
    }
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
        } else {
            Run(commandLine);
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

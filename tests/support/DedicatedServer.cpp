#include "tests/support/DedicatedServer.h"

#include "platform/engine/base/Text.h"

namespace C4::test {

namespace {

constexpr std::string_view kHosting = "Starting Server at ";

Array<String> ServerArguments(const String& dataFolder, const TempFolder& home, Array<String> options) {
    options.insert(options.begin(), {ProgramPath("rk3d"), "--data", dataFolder, "--home", home.Path(), "--set",
                                     "dedicated=1", "--set", "ServerPort=0", "--set", "QueryLoopbackOnly=1"});
    return options;
}

} // namespace

DedicatedServer::DedicatedServer(const String& dataFolder, const Array<String>& options)
    : process_(ServerArguments(dataFolder, home_, options)) {}

double DedicatedServer::WaitFor(std::string_view text) {
    if (!process_.WaitFor(text)) {
        return -1.0;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

uint16_t DedicatedServer::GetPort() {
    if (!process_.WaitFor(kHosting)) {
        return 0;
    }
    // "Starting Server at 1.2.3.4:5 (...)."
    const String& output = process_.Output();
    const size_t address = output.find(kHosting) + kHosting.size();
    const size_t colon = output.find(':', address);
    const size_t end = output.find(' ', colon);
    return static_cast<uint16_t>(Text::StringToInteger(output.substr(colon + 1, end - colon - 1)));
}

double DedicatedServer::GetProcessorSeconds() const {
    return process_.GetProcessorSeconds();
}

double DedicatedServer::GetPeakMegabytes() const {
    return process_.GetPeakMegabytes();
}

} // namespace C4::test

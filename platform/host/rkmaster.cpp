// The master server: the list on which internet servers put themselves, and which clients browse.

#include "platform/engine/base/Text.h"
#include "platform/host/CommandLine.h"
#include "platform/matchmaking/Master.h"
#include "platform/matchmaking/Service.h"
#include "platform/os/StopSignal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace C4::matchmaking {
namespace {

constexpr Duration kStopPollInterval{250};

constexpr const char* kUsage = R"(Usage: rkmaster [options]
Keeps the list of internet servers, until it is interrupted.

  --port N           the UDP port (default 14500; 0 takes any free one)
  --address ADDRESS  listen on this IPv4 address only (default: on all)
  --help             this text
)";

uint16_t ParsePort(std::string_view text) {
    const int64_t port = Text::ParseInteger(text).value_or(-1);
    if (!std::in_range<uint16_t>(port)) {
        throw UsageError("--port needs a number from 0 to 65535");
    }
    return static_cast<uint16_t>(port);
}

uint32_t ParseAddress(std::string_view text) {
    const std::optional<uint32_t> address = ParseHost(text);
    if (!address) {
        throw UsageError("--address needs an IPv4 address");
    }
    return *address;
}

/// Where to listen; nowhere when only help is wanted.
std::optional<NetworkAddress> ParseOptions(std::span<char* const> arguments) {
    NetworkAddress address{0, kDefaultMasterPort};
    for (size_t index = 0; index < arguments.size(); index += 2) {
        const String option = arguments[index];
        const std::string_view value = index + 1 < arguments.size() ? arguments[index + 1] : "";
        if (option == "--help") {
            return std::nullopt;
        }
        if (option == "--port") {
            address.port = ParsePort(value);
        } else if (option == "--address") {
            address.address = ParseAddress(value);
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    return address;
}

int Run(const NetworkAddress& address) {
    Socket socket;
    if (!socket.Bind(address)) {
        std::fprintf(stderr, "rkmaster: Cannot listen on port %d: %s.\n", address.port, std::strerror(errno));
        return EXIT_FAILURE;
    }
    std::printf("Listening on port %d.\n", socket.GetAddress().port);
    std::fflush(stdout);
    Master master;
    while (!StopSignal::WasReceived()) {
        socket.Wait(kStopPollInterval);
        master.Serve(socket, Clock::now());
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace C4::matchmaking

int main(int argc, char** argv) {
    using namespace C4;
    StopSignal::Install();
    try {
        if (const auto address = matchmaking::ParseOptions({argv + 1, argv + argc})) {
            return matchmaking::Run(*address);
        }
        std::fputs(matchmaking::kUsage, stdout);
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "rkmaster: %s (see --help)\n", error.what());
        return kExitBadUsage;
    }
}

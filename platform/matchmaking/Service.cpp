#include "platform/matchmaking/Service.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/matchmaking/Proof.h"

#include <utility>

namespace C4::matchmaking {

namespace {

constexpr Duration kLookUpPatience{500};
constexpr Duration kAvailabilityPatience{900};
constexpr Duration kAvailabilityRetryInterval{300};
constexpr Duration kAvailabilityPollInterval{5};

} // namespace

Service Service::FromVariables(std::string_view gameName, std::string_view secretKey) {
    const Variable* master = TheEngine->GetVariable("MasterServerAddress"); // The game's, with its default.
    return {MakeGameId(gameName, secretKey), master ? master->GetValue() : String(),
            TheEngine->InitVariable("QueryLoopbackOnly", "0")->GetIntegerValue() != 0};
}

std::optional<uint32_t> Service::ResolveHost(std::string_view host) const {
    const std::optional<uint32_t> address = ParseHost(host);
    if (loopbackOnly) {
        return address && IsLoopback(*address) ? address : std::nullopt;
    }
    return address || host.empty() ? address : LookUpHost(host, kLookUpPatience);
}

std::optional<NetworkAddress> Service::ResolveMaster() const {
    const Array<std::string_view> parts = Text::Split(Text::Trim(master), ':');
    const int64_t port = parts.size() == 2 ? Text::ParseInteger(parts[1]).value_or(0) : kDefaultMasterPort;
    if (parts.empty() || parts.size() > 2 || port == 0 || !std::in_range<uint16_t>(port)) {
        return std::nullopt;
    }
    const std::optional<uint32_t> host = ResolveHost(parts[0]);
    return host ? std::optional(NetworkAddress{*host, static_cast<uint16_t>(port)}) : std::nullopt;
}

bool Service::IsMasterAvailable() const {
    const Time deadline = Clock::now() + kAvailabilityPatience;
    const std::optional<NetworkAddress> address = ResolveMaster();
    Socket socket;
    if (!address || !socket.Bind({GetBindAddress()})) {
        return false;
    }
    const Packet request{MakeRandomToken(), FindMaster{{game}}};
    for (Time now = Clock::now(), nextSend = now; now < deadline; now = Clock::now()) {
        if (now >= nextSend) {
            socket.Send(*address, Encode(request));
            nextSend = now + kAvailabilityRetryInterval;
        }
        socket.Wait(kAvailabilityPollInterval);
        for (const auto& [from, bytes] : socket.Receive()) {
            const std::optional<Packet> answer = Decode(bytes);
            if (from == *address && answer && answer->ticket == request.ticket && answer->Is<Challenge>()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace C4::matchmaking

#include "tests/support/Matchmaking.h"

#include <unistd.h>

namespace C4::test {

using namespace matchmaking;

std::optional<Packet> AskMaster(Master& master, const NetworkAddress& from, Body request, Time now) {
    Packet packet{1, std::move(request)};
    const auto ask = [&] { return Decode(master.Answer(from, Encode(packet), now).value_or(ByteArray())); };
    std::optional<Packet> answer = ask();
    if (answer && answer->Is<Challenge>()) {
        packet.GetRequest()->cookie = std::get<Challenge>(answer->body).cookie;
        return ask();
    }
    return answer;
}

uint16_t ChooseQueryBasePort() {
    constexpr int kFirstPort = 20000;
    constexpr int kRangeCount = 100;
    return static_cast<uint16_t>(kFirstPort + getpid() % kRangeCount * (kQueryPortRange + 1));
}

} // namespace C4::test

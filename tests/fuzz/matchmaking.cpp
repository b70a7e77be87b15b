// Any bytes as a matchmaking packet: from a stranger, and from a sender who has answered the challenge.

#include "tests/support/Matchmaking.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace C4;
    using namespace C4::matchmaking;
    const NetworkAddress sender{NetworkAddress::kLoopback, 1};

    Master master;
    const std::optional<ByteArray> answer = master.Answer(sender, {data, size}, {});
    if (answer && answer->size() > size) {
        std::abort(); // A forged sender would be sent more than the forger has spent.
    }

    std::optional<Packet> packet = Decode({data, size});
    if (!packet) {
        return 0;
    }
    if (Encode(*packet).size() != size) {
        std::abort();
    }
    if (const Request* request = packet->GetRequest()) {
        test::AskMaster(master, {sender.address, 2}, Heartbeat{*request, {}, {{"hostname", "a"}, {"n", "1"}}});
        test::AskMaster(master, sender, packet->body);
        if (!test::AskMaster(master, sender, ListRequest{*request})) {
            std::abort(); // Whatever was listed, its page is a well-formed packet.
        }
    }
    return 0;
}

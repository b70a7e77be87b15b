// Any packets from a client who has joined and spawned, to a running server.

#include "rkCode/net/rkMessages.h"
#include "tests/fuzz/PacketGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace C4;
    static test::PacketGame game;
    static std::optional<test::RawClient> client;
    if (game.EndGameIfDue()) {
        test::Exec("net.StartServer()");
        client.emplace(game).Join();
        client->Send(SpawnRequestMessage());
        client->Sync();
    }
    game.Feed(*client, {bytes, size});
    return 0;
}

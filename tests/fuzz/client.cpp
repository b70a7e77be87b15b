// Any packets from a server, to a client who has joined and spawned.

#include "tests/fuzz/PacketGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace C4;
    static test::PacketGame game;
    static std::optional<test::RawServer> server;
    if (game.EndGameIfDue()) {
        server.emplace(game).Admit();
        server->Send(test::HeroUpToIndices("00000000", "00000001") + "02 0003 0004");
        server->Sync();
    }
    game.Feed(*server, {bytes, size});
    return 0;
}

#pragma once

// A running game for the packet fuzzers. No input may crash it or raise a script error.

#include "rkCode/core/rkGame.h"
#include "rkCode/core/rkLog.h"
#include "rkCode/net/rkNetwork.h"
#include "tests/support/EntityTest.h"
#include "tests/support/SampleMessages.h"
#include "tests/support/TestCharacter.h"

#include <cstdio>

namespace C4::test {

class PacketGame : public TestEngine {
public:
    PacketGame() {
        WriteBoxModel(*this);
        WriteNetGame(*this, String(kDefineScript) + String(kSetup), String(kArenaNodes) + String(kNodes));

        // A game in which somebody plays, on an engine that need not draw.
        Start();
        TheEngine->GetVariable("dedicated")->SetValue("0");
        TheEngine->StartApplication(ConstructApplication);
        Silence<LogNetworkInfo, LogNetworkError, LogGameInfo, LogModError, LogModClientError, LogComponentError>();

        samples_ = EveryMessage();
        for (const char* hex : kMoreSamples) {
            samples_.push_back(Bytes(hex));
        }
    }

    /// Starting a game costs as much as many inputs, so they share one for a while. True when it is time for the next,
    /// which the caller then starts.
    bool EndGameIfDue() {
        if (TheNetworkManager->Connected() && ++inputCount_ % kInputsPerGame != 0) {
            return false;
        }
        Exec("net.StopServer(); events.clear(); ActiveEntities.clear()");
        return true;
    }

    /// The input is a row of records, each of which makes a packet by writing over a sound one.
    void Feed(RawPeer& peer, ByteSpan input) {
        const NetworkAddress address = {NetworkAddress::kLoopback, peer.GetPort()};
        ByteReader reader(input);
        Flags<Option> options;
        for (uint8_t sample = 0, offset = 0, size = 0; reader(sample, options, offset, size);) {
            const ByteSpan patch = reader.ReadBytes(std::min<size_t>(size, reader.GetRemainingSize()));
            const ByteArray packet =
                Patch(samples_[sample % samples_.size()], offset, patch, options.Has(Option::kCut));
            if (options.Has(Option::kWithoutConnection)) {
                TheMessageMgr->ReceiveDatagram(address, packet);
            } else {
                TheMessageMgr->ReceivePacket(address, packet);
            }
        }
        RunFrames();
        peer.Poll();
        if (TheSqBase->HasScriptError()) {
            std::fputs(Log().c_str(), stderr);
            std::abort();
        }
    }

private:
    enum class Option : uint8_t { kWithoutConnection = 1, kCut = 2 };

    static constexpr int kInputsPerGame = 100;

    static constexpr std::string_view kSetup = R"(function Setup() {
        ::camera <- CameraManager("camera");
        Define("Pickup", [Collectable.New()]);
        Define("hero", [PlayerCharacter2D.New(0.8, 2.0)]).SetReplicate(true);
        hooks["Mod.PlayerSpawnEvent"] <- @(player) ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), hero);
    })";
    static constexpr std::string_view kNodes = R"(,
        {"at": [-9, 0, 5], "box": [4, 1, 1], "controller": {"type": "rotr"}},
        {"at": [2, 0, 1], "model": "Pickup"})";

    /// For the rotation controller, and for the first hero and its character, which have the indices 2 and 3.
    static constexpr const char* kMoreSamples[] = {
        "00 00 0000 00000000 3A000000 40000000",
        "00 01 0000 00000000 3A000000 00000008",
        "00 F9 0002",
        "01 00 FA 0002",
        "00 00 0003 00000001 00000000 00000000 00000000 00000000 01",
        "00 01 0003 7F000000 00000000 00000000 00000000 00000000 00000000 01 01 00000004",
        "01 00 02 0003 00000007",
    };

    /// The result has no spare capacity, so that an overrun is seen.
    static ByteArray Patch(ByteArray packet, size_t offset, ByteSpan patch, bool cut) {
        offset %= packet.size() + 1;
        packet.resize(std::max(cut ? 0 : packet.size(), offset + patch.size()));
        std::ranges::copy(patch, packet.data() + offset);
        packet.shrink_to_fit();
        return packet;
    }

    template <class... Reports>
    static void Silence() {
        (Reports::SetMask(kMaskSilent), ...);
    }

    Array<ByteArray> samples_;
    int inputCount_ = 0;
};

} // namespace C4::test

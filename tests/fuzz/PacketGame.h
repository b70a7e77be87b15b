#pragma once

// A running game for the packet fuzzers. No input may crash it or raise a script error.

#include "rkCode/base/rkLog.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/net/rkNetwork.h"
#include "tests/support/SampleMessages.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/WeaponGame.h"

#include <cstdio>

namespace C4::test {

class PacketGame : public TestEngine {
public:
    PacketGame() {
        WriteWeaponGame(*this, kSetup, String(kArenaNodes) + String(kNodes));

        // A game in which somebody plays, on an engine that need not draw.
        Start();
        TheEngine->GetVariable("dedicated")->SetValue("0");
        TheEngine->StartApplication(ConstructApplication);
        Silence<LogNetworkInfo, LogNetworkError, LogGameInfo, LogModError, LogModClientError, LogComponentError>();

        for (const char* hex : kGameSamples) {
            samples_.push_back(Bytes(hex));
        }
        for (const char* ray : {"09", "0A", "0B"}) {
            samples_.push_back(Bytes("FD 07" + String(ray) + TypeOf("Rifle") + "00000001 FFFFFFFF 01" + kFlight));
        }
        for (const char* end : {"00", "01", "02", "03"}) {
            samples_.push_back(Bytes("00" + String(end) + "0006" + kFlight + "00000001"));
        }
        samples_.push_back(Bytes("00 04 0006" + kFlight));
        samples_.push_back(Bytes("FE 00000000" + kFlight + "00000001" + TypeOf("Rocket") + "02 0005 0006"));
        std::ranges::move(EveryMessage(), std::back_inserter(samples_));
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

    /// The input is a row of records, each of which makes a packet by writing over a sound one: a byte each for the
    /// sample's number, the options, the offset and the size of the patch, then the patch.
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
            if (options.Has(Option::kRunFrame)) {
                RunFrames();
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
    enum class Option : uint8_t { kWithoutConnection = 1, kCut = 2, kRunFrame = 4 };

    static constexpr int kInputsPerGame = 100;

    /// A hero's first weapon shoots rays, and its second rockets that bounce. It spawns beside a pick-up, with a
    /// soldier to shoot at, and never runs out of weapons to drop.
    static constexpr std::string_view kSetup = R"(
        Quiet();
        ::Show = @(value) value; // Rounding is not for numbers as large as these.
        ::camera <- CameraManager("camera");
        foreach (index in [projectile.GRAVITY, projectile.BOUNCE, projectile.TRANSFORM]) rocket.Set(index, 1);
        rocket.Set(projectile.LIFETIME, 500);
        rocket.Set(projectile.SPEED, 1500);

        Define("Pickup", [Collectable.New()], {
            function CollectEvent(hero) { Collectable.Cast(FindComponent(kCollectable)).Respawn(0, hero); }
            function ClientCollectEvent(hero) {}
        }, "Soldier");

        local hand = Attachable.New(), hitbox = Hitbox.New();
        hand.AddAttach("chest");
        hitbox.Add("chest", 1, Vector(1, 1, 1), Transform());
        Define("hero", [PlayerCharacter2D.New(0.8, 2.0), WeaponHolder2.New(), hand, hitbox], {
            gun = null,
            function Body() { return PlayerCharacter2D.Cast(FindComponent(kPlayerCharacter2D)); }
            function SyncWeapon(id, server) {
                gun = Attachable.Cast(FindComponent(kAttachable)).AttachEntity(0, ::Pistol, Transform());
                Body().SetWeaponEntity(gun);
            }
            function AttackWeapon(id, server) {
                local facing = Body().GetLookDirection(), angle = Body().GetLookAltitude();
                id == 0 ? ::rifle.ShootRay2D(this, gun, facing, angle, 50.0, 2.0, this)
                        : ::rifle.ShootProjectile2D(::Rocket, this, gun, facing, angle, this);
            }
            function DropWeapon(id, server) {
                Collectable.Spawn(::Pickup, this, 100);
                ::Holder(this).SetCollect(id, true);
            }
            function SplashDamageEvent(attacker, value, factor, where) { Body().SetExternalForce(where, factor); }
        }, "Soldier").SetReplicate(true);

        hooks["Mod.PlayerSpawnEvent"] <- function(player) {
            ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), hero);
            local holder = Holder(player.GetPlayerEntity());
            foreach (id in [0, 1]) {
                holder.SetCollect(id, true);
                holder.SetAmmo(id, -1);
            }
            holder.SetWeapon(0);
        };
    )";
    static constexpr std::string_view kNodes = R"(,
        {"at": [-9, 0, 5], "box": [4, 1, 1], "controller": {"type": "rotr"}},
        {"at": [0.5, 0, 1], "model": "Pickup"},
        {"at": [5, 0, 1], "model": "Soldier"})";

    /// The controllers: 0 rotates, 1 is the pick-up and 2 the soldier; 3 and 4 are the first hero and its character, 5
    /// and 6 the first rocket and its mover. The inputs in server/ and client/ know these samples by their numbers.
    static constexpr const char* kGameSamples[] = {
        "20 00000000 00",
        "21 00000000 00",
        "24 01 00000000 08",
        "FF 06 00 0003 00000005 00000000",
        "FF 06 01 0003 00000001 00000001",
        "FF 06 02 0003 00000001 00000001",
        "FF 06 04 0003 00000001 00000000",
        "FF 06 05 0003 00000000 00000001",
        "FF 06 06 0003 00000000 00000001",
        "FF 06 07 0003 00000000 00",
        "FF 06 08 0003 00000000 00",
        "01 FF 0D 02 0001",
        "00 00 0000 00000000 3A000000 40000000",
        "00 01 0000 00000000 3A000000 00000008",
        "00 F9 0003",
        "01 00 FA 0003",
        "00 00 0004 00000001 00000000 00000000 00000000 00000000 01",
        "00 01 0004 7F000000 00000000 00000000 00000000 00000000 00000000 01 01 00000004",
        "01 00 02 0004 00000007",
        "00 05 0006 40000000 00000000 3F800000 00",
    };
    /// Two vectors: an impact and a start, or a position and a velocity.
    static inline const String kFlight = "40000000 00000000 3F800000  3C000000 00000000 3C000000";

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

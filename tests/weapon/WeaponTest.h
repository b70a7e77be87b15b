#pragma once

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/net/rkMessageTypes.h"
#include "tests/support/WeaponGame.h"

namespace C4::test {

/// A running `WriteWeaponGame`.
class WeaponTest : public EntityTest {
protected:
    void StartArmed(std::string_view setup = "", std::string_view nodes = "") {
        WriteWeaponGame(engine, setup, nodes);
        StartGame(engine.data.Read("Scripts/GameBase.nut"));
    }

    /// Hosts it, with the server's own soldier `me` at the origin.
    void HostArmed(std::string_view setup = "", std::string_view nodes = "") {
        StartArmed(setup, nodes);
        ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
        SpawnSoldier("me", Point3D(0.0f), kPlayerServer);
        TakeEvents();
    }

    /// The bots have the keys -11, -12 and so on.
    static ComponentEntity* SpawnBot(std::string_view name, const Point3D& position) {
        return SpawnSoldier(name, position, TheMessageMgr->AddBot(name));
    }

    static String EventsOf(std::string_view statements) {
        Exec(statements);
        return TakeEntityEvents();
    }

    String EventsIn(int frames) {
        engine.RunFrames(frames);
        return TakeEntityEvents();
    }

    static String HashOf(std::string_view definition) {
        ByteWriter hash;
        hash(EvalInt(String(definition) + ".GetTypeId()"));
        return Hex(hash.GetBytes());
    }
};

} // namespace C4::test

#pragma once

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/navigation/rkNavMesh.h"
#include "rkCode/entity/world/rkGameWorld.h"
#include "tests/support/EntityTest.h"
#include "tests/support/TestScene.h"

namespace C4::test {

/// A face that gives a mesh at y = 0, from 0 to 40 in x and z.
inline const String kFace = R"({"at": [0, 0.1, 0], "box": [40, 0.2, 40], "disabled": true},
    {"at": [-1, -3, -1], "box": [42, 4, 42], "disabled": true, "exclude": "all", "properties": [{"type": "NMBB"}]})";

/// A game with the bot manager `bots`. `V(x, z)` is a point of the plane y = 0.
class BotTest : public EntityTest {
protected:
    void StartBots(std::string_view setup = "") {
        StartWith(R"(::bots <- BotManagerBase("bots"); ::V <- @(x, z) Vector(x, 0, z);)" + String(setup));
    }

    /// Writes "WorldFile/NAME", whose root has 'NAVM' with these settings, and loads it.
    void Load(const String& nodes, const String& settings = "", const String& name = "W") {
        engine.data.Write(
            "WorldFile/" + name + ".gltf",
            MakeGltf('[' + nodes + ']', R"({"properties": [{"type": "NAVM", "settings": {)" + settings + "}}]}"));
        ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/" + name), WorldResult::kOkay) << engine.Log();
    }

    static NavMesh& GetNavMesh() { return *GameWorld::From(TheWorldMgr->GetWorld())->GetNavMesh(); }
    static bool IsOnMesh(const Point3D& point) {
        const Navigation* navigation = GetNavMesh().GetNavigation();
        return navigation && navigation->CheckPoint(point);
    }

    const String unsaved = R"("Save NavMesh to Disk": false)";
};

} // namespace C4::test

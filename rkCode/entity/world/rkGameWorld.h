#pragma once

#include "platform/engine/scene/World.h"
#include "platform/physics/CapsuleController.h"

namespace C4 {

class NavMesh;

/// The game's kind of world. It makes the level solid for characters and known to bots, follows the graphics
/// settings, and limits shadows by distance.
///
/// A viewport's world (`WorldFlag::kViewport`) lives beside the one that is played, and leaves the running game's
/// spawn points and entity numbers alone.
class GameWorld : public World {
public:
    static constexpr Type kType = FourCC("GAME");

    explicit GameWorld(std::string_view name, Flags<WorldFlag> flags = {});
    ~GameWorld() override;

    /// `world` as a game world; null when it is null or a plain one.
    static GameWorld* From(World* world);

    Type GetWorldType() const override { return kType; }
    WorldResult Preprocess() override;
    void Move() override;
    /// Also draws the navigation mesh and the bots' rays, where they are asked for.
    void Render() override;

    /// Null until the world is preprocessed.
    NavMesh* GetNavMesh() const { return navMesh_.get(); }

    /// A capsule that the level blocks; null without physics. The world owns it, so hold it by `Link`.
    physics::CapsuleController* CreateCharacterController(const physics::CapsuleDescription& description);
    /// Null does nothing.
    void ReleaseCharacterController(physics::CapsuleController* controller);

private:
    bool IsPlayed() const { return !GetWorldFlags().Has(WorldFlag::kViewport); }
    /// Once a level's spawn points are known. Only bots need the mesh, and a mesh that nobody uses warns of nothing.
    void ReportSpawnPointsOffNavMesh() const;
    void CullShadows();

    Link<physics::ControllerManager> controllerManager_;
    Link<physics::Scene> scene_;
    std::unique_ptr<NavMesh> navMesh_;
};

} // namespace C4

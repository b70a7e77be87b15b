#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/scene/World.h"

namespace C4 {

class WorldMgr;
extern WorldMgr* TheWorldMgr;

/// Owns the current world: the one that is played, and that the engine moves and draws every frame.
class WorldMgr : public Singleton<WorldMgr> {
public:
    using WorldCreator = std::function<std::unique_ptr<World>(std::string_view name)>;

    WorldMgr();
    ~WorldMgr();

    /// Lets the game supply its own class of world. Without a creator a plain `World` is made.
    void SetWorldCreator(WorldCreator creator) { creator_ = std::move(creator); }

    /// Null when none is loaded. A world is current already while it is preprocessed.
    World* GetWorld() const { return world_.get(); }
    /// Unloads the current world first. After a failure there is none.
    WorldResult LoadWorld(std::string_view name);
    /// There is no current world from here on. Called from within that world's own frame or preprocessing, it leaves
    /// the destruction until that is over.
    void UnloadWorld();

    /// The current world's frame.
    void Move();
    /// Draws the current world over the whole display.
    void Render();

private:
    /// Runs something on the current world, if any, which outlives it even when it is unloaded meanwhile.
    void RunGuarded(const std::function<void(World&)>& work);

    ControllerRegistration fluidRegistration_;
    ControllerRegistration skinRegistration_;
    ControllerRegistration clothRegistration_;
    WorldCreator creator_;
    std::unique_ptr<World> world_;
    Array<std::unique_ptr<World>> unloaded_;
    int guardDepth_ = 0;
};

} // namespace C4

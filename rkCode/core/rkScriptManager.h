#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/scene/controller/Registration.h"

#include <memory>

namespace C4 {

class EntityMgr;
class GuiMgr;
class PhysicsManager;
class SqBase;
class TimeSync;

/// Scripting runs for as long as this object lives. Construction starts all that scripts need and runs
/// "Scripts/GameBase"; destruction lets the scripts clean up, and closes their machine before the services go.
class ScriptManager : public Singleton<ScriptManager> {
public:
    ScriptManager();
    ~ScriptManager();

    /// Once a frame: the managers that scripts have made, then the garbage collection.
    void Update();

private:
    ControllerRegistration rotationController_;
    ControllerRegistration triggerController_;
    PropertyRegistration pathSpeedProperty_;
    PropertyRegistration shadowCullProperty_;
    std::unique_ptr<EntityMgr> entityMgr_;
    std::unique_ptr<PhysicsManager> physics_;
    std::unique_ptr<SqBase> host_;
    std::unique_ptr<GuiMgr> gui_;
    std::unique_ptr<TimeSync> timeSync_;
};

extern ScriptManager* TheScriptManager;

} // namespace C4

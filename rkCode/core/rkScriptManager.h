#pragma once

#include "platform/engine/base/Singleton.h"

#include <memory>

namespace C4 {

class SqBase;

/// Scripting runs for as long as this object lives. Construction starts all that scripts need and runs
/// "Scripts/GameBase"; destruction lets the scripts clean up, and closes their machine before the services go.
class ScriptManager : public Singleton<ScriptManager> {
public:
    ScriptManager();
    ~ScriptManager();

    /// Once a frame: the managers that scripts have made, then the garbage collection.
    void Update();

private:
    std::unique_ptr<SqBase> host_;
};

extern ScriptManager* TheScriptManager;

} // namespace C4

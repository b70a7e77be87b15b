#pragma once

#include "platform/engine/Engine.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

namespace C4::test {

/// An application that is nothing but the GUI's element library.
class GuiHost : public Application {
public:
    /// In the engine that is running.
    static void Start() {
        TheEngine->StartApplication([]() -> Application* { return new GuiHost; });
    }

    void FrameTask() override { manager_.InterfaceTask(); }
    void RenderTask() override { manager_.Render(); }

private:
    GuiInterfaceMgr manager_;
};

} // namespace C4::test

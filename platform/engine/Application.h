#pragma once

#include "platform/engine/base/Link.h"

namespace C4 {

/// The game, as the engine sees it. The engine owns it, and deletes it before any manager.
class Application : public LinkTarget {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application() = default;

    /// Once a frame: after input and messages have arrived, before the world moves.
    virtual void FrameTask() {}

    /// Once a frame on a client: after the world is drawn, before the engine's own interface.
    virtual void RenderTask() {}
};

/// The type of a game module's one exported function, `ConstructApplication`. Null means failure.
using ApplicationConstructor = Application* (*)();

} // namespace C4

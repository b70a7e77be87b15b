#pragma once

#include "platform/engine/input/InputMgr.h"

namespace C4 {

/// The keyboard and the mouse of the display manager's window.
class SystemInput {
public:
    /// Appends what has happened since the last call.
    void Poll(Array<RawInput>& queue) const;
    /// A captured pointer is hidden and confined, and reports only how far it moves. Released, it goes to `position`.
    void SetCaptured(bool captured, Point position);
    void ShowPointer(bool shown);

private:
    bool captured_ = false;
    bool shown_ = true;
};

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"

#include <memory>

namespace C4 {

class GuiImage;
class Window;

/// What a client shows before its scripts run: the images "Logo_1", "Logo_2" and so on, each faded in and out, then
/// the image "Splash", which stays while the scripts load. A developer sees only the splash.
class IntroSequence {
public:
    /// What the game is to do in this frame.
    enum class Cue { kWait, kStartScripting, kFinish };

    IntroSequence();
    ~IntroSequence();

    /// Once a frame, until it says `kFinish`. Destroying the sequence then clears the screen.
    Cue Advance();

private:
    enum class Phase { kLogos, kSplash, kLoading, kLoaded };

    void AdvanceLogos();

    /// Replaces the image by that texture, centred and shrunk to fit. False, and no image, when there is none.
    bool Show(const String& textureName);

    Phase phase_;
    int logoNumber_ = 0;
    Milliseconds logoTime_;
    std::unique_ptr<Window> background_;
    std::unique_ptr<GuiImage> image_;
};

} // namespace C4

#include "rkCode/core/rkIntroSequence.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "rkCode/gui/element/rkGuiImage.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr Milliseconds kLogoTime = 2500;
constexpr Milliseconds kFadeTime = 750;

/// Shows nothing, and keeps the keys from everything behind it.
class BackgroundWindow : public Window {
public:
    BackgroundWindow() : Window(kSize, "", {WindowFlag::kPlain, WindowFlag::kNoBackground, WindowFlag::kCenter}) {}

    bool HandleKeyboardEvent(const KeyboardEvent& /*event*/) override { return true; }

private:
    static constexpr Vector2D kSize{10.0f, 10.0f};
};

Point ShrinkToFit(Point size, Point display) {
    for (int axis : {0, 1}) {
        if (size[axis] > display[axis]) {
            size = Vector2D(size) * (static_cast<float>(display[axis]) / static_cast<float>(size[axis]));
        }
    }
    return size;
}

} // namespace

IntroSequence::IntroSequence()
    : phase_(TheEngineModMgr->IsDeveloper() ? Phase::kSplash : Phase::kLogos), logoTime_(kLogoTime) {}

IntroSequence::~IntroSequence() = default;

IntroSequence::Cue IntroSequence::Advance() {
    switch (phase_) {
    case Phase::kLogos:
        AdvanceLogos();
        return Cue::kWait;
    case Phase::kSplash:
        Show("Splash");
        phase_ = Phase::kLoading;
        return Cue::kWait;
    case Phase::kLoading:
        phase_ = Phase::kLoaded;
        return Cue::kStartScripting;
    case Phase::kLoaded:
        break;
    }
    return Cue::kFinish;
}

void IntroSequence::AdvanceLogos() {
    TheInterfaceMgr->SetCursorVisible(false);
    if (!background_) {
        background_ = std::make_unique<BackgroundWindow>();
        TheInterfaceMgr->AddElement(*background_);
    }

    logoTime_ += TheTimeMgr->GetDeltaTime();
    if (logoTime_ >= kLogoTime) {
        logoTime_ = 0;
        if (!Show("Logo_" + Text::IntegerToString(++logoNumber_))) {
            phase_ = Phase::kSplash;
            return;
        }
    }
    if (const Milliseconds fromEnds = std::min(logoTime_, kLogoTime - logoTime_); fromEnds < kFadeTime) {
        image_->SetAlpha(static_cast<float>(fromEnds) / kFadeTime);
    }
}

bool IntroSequence::Show(const String& textureName) {
    image_.reset();
    const std::shared_ptr<Texture> texture = Texture::Get(textureName);
    if (!texture) {
        return false;
    }
    const Point display{TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()};
    const Point size = ShrinkToFit({texture->GetWidth(), texture->GetHeight()}, display);
    image_ = std::make_unique<GuiImage>(size.x, size.y, textureName);
    image_->SetElementPosition(display / 2 - size / 2);
    TheGuiInterfaceMgr->AddElement(image_.get());
    return true;
}

} // namespace C4

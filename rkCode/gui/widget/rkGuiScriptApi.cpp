#include "rkCode/gui/widget/rkGuiScriptApi.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/MenuBar.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/core/rkGameSounds.h"
#include "rkCode/core/rkInputSystemManager.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkPositionData.h"
#include "rkCode/entity/rkWorldToScreen.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/widget/rkGuiMgr.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {
namespace {

constexpr float kPickDistance = 100.0f;
constexpr float kFullCircle = 360.0f;

template <ColorRGBA GuiControlColors::* kColor>
void SetControlColor(float red, float green, float blue, float alpha) {
    TheGuiInterfaceMgr->GetSkin().controlColors.*kColor = {red, green, blue, alpha};
}

template <int (FrameSetup::*kFit)(int) const>
int FitToActiveFrame(int size) {
    const FrameSetup* setup = TheGuiMgr->GetActiveFrameSetup();
    return setup ? (setup->*kFit)(size) : 0;
}

/// Does nothing until the scripts have made their input manager.
template <auto kMethod, auto... kArguments>
void TellInput() {
    if (TheInputSystemManager) {
        (TheInputSystemManager->*kMethod)(kArguments...);
    }
}

Point GetMouseDelta() {
    return TheInputSystemManager ? TheInputSystemManager->GetMouseDelta() : Point(0);
}

void ShowMenuBar(bool show) {
    if (MenuBar* bar = TheInterfaceMgr->GetMenuBar(); bar && bar->IsEnabled()) {
        show ? bar->Show() : bar->Hide();
    }
}

bool HasActiveWindow() {
    const GuiWindow* window = TheGuiInterfaceMgr->GetActiveWindow();
    return TheInterfaceMgr->HasInput() || (window && !window->GetWindowFlags().Has(kGuiWindowPassive));
}

void PlayNotification(std::string_view name) {
    auto sound = std::make_unique<Sound>();
    if (!sound->Load(name)) {
        sound->Load("C4/missing");
    }
    sound->SetSoundGroup(TheSoundMgr->FindSoundGroup(kSoundGroupNotifications));
    TheSoundMgr->PlayAndRelease(std::move(sound));
}

const FrustumCamera* GetCurrentCamera() {
    const World* world = TheWorldMgr->GetWorld();
    return world ? world->GetCamera() : nullptr;
}

template <int kAxis>
int GetScreenPosition(const ComponentEntity* entity, std::string_view nodeName) {
    const FrustumCamera* camera = GetCurrentCamera();
    if (!camera || !entity || !entity->GetModel()) {
        return 0;
    }
    const Node* node = entity->FindNode(nodeName);
    return TruncateToInt(WorldToScreen(*camera, (node ? node : entity->GetModel())->GetWorldPosition())[kAxis]);
}

/// The entity's own instance, if it has one.
SquirrelObject GetEntityAtPosition(int x, int y) {
    const FrustumCamera* camera = GetCurrentCamera();
    if (!camera) {
        return {};
    }
    const Point2D fraction = Point2D(x, y) / GuiInterfaceMgr::GetDisplaySize();
    const Point3D eye = camera->GetWorldPosition();
    const std::optional<QueryData> hit =
        TheWorldMgr->GetWorld()->QueryWorld(eye, eye + camera->CastRay(fraction.x, fraction.y) * kPickDistance, 0.0f);

    // What was hit may be a weapon or another model that the entity carries.
    for (const Node* node = hit ? hit->model : nullptr; node; node = node->GetSuperNode()) {
        if (const ComponentEntity* entity = ComponentEntity::FromNode(node)) {
            return entity->IsBound() ? entity->GetScriptInstance() : SquirrelObject::From(entity);
        }
    }
    return {};
}

/// In degrees, clockwise from up as a side view shows it.
float GetDirectionAngle(const PositionData* data) {
    const Vector3D direction = data ? NormalizeOr(data->impact - data->start, K::z_unit) : K::z_unit;
    return std::fmod(std::atan2(direction.x, direction.z) * K::degrees + kFullCircle, kFullCircle);
}

void RegisterManager() {
    SQClassDef<GuiMgr>("GuiMgr")
        .Static<&SetControlColor<&GuiControlColors::background>>("SetBackgroundColor")
        .Static<&SetControlColor<&GuiControlColors::normal>>("SetNormalColor")
        .Static<&SetControlColor<&GuiControlColors::hilite>>("SetHiliteColor")
        .Static<&ShowMenuBar>("ShowMenuBar")
        .Static("GetScreenHeight", [] { return TheDisplayMgr->GetDisplayHeight(); })
        .Static("GetScreenWidth", [] { return TheDisplayMgr->GetDisplayWidth(); })
        .Static<&FitToActiveFrame<&FrameSetup::GetFittingHeight>>("GetFittingHeight")
        .Static<&FitToActiveFrame<&FrameSetup::GetFittingWidth>>("GetFittingWidth")
        .Static("GetTime", [] { return TheTimeMgr->GetAbsoluteTime(); })
        .Static("GetDeltaTime", [] { return TheTimeMgr->GetDeltaTime(); })
        .Static("GetMouseX", [] { return TheGuiInterfaceMgr->GetMousePosition().x; })
        .Static("GetMouseY", [] { return TheGuiInterfaceMgr->GetMousePosition().y; })
        .Static<&TellInput<&InputSystemManager::EnableMouseDelta>>("EnableMouseDelta")
        .Static<&TellInput<&InputSystemManager::DisableMouseDelta>>("DisableMouseDelta")
        .Static("MouseDeltaActive", [] { return TheInputSystemManager && TheInputSystemManager->IsMouseDeltaActive(); })
        .Static("GetMouseDeltaX", [] { return GetMouseDelta().x; })
        .Static("GetMouseDeltaY", [] { return GetMouseDelta().y; })
        .Static<&GetScreenPosition<0>>("GetScreenPosX")
        .Static<&GetScreenPosition<1>>("GetScreenPosY")
        .Static<&GetEntityAtPosition>("GetEntityAtPosition")
        .Static<&GetDirectionAngle>("GetDirectionAngle")
        .Static<&PlayNotification>("PlaySound")
        .Static("GetFont", [](std::string_view name) { return TheGuiMgr->GetFont(name); })
        .Static<&HasActiveWindow>("ActiveWindow")
        .Static("Key", [](const char* text) { return static_cast<int8_t>(text[0]); })
        .Static<&TellInput<&InputSystemManager::SetCursorShown, true>>("ShowCursor")
        .Static<&TellInput<&InputSystemManager::SetCursorShown, false>>("HideCursor")
        .Static("CreateFrameSetup", [] { return TheGuiMgr->CreateFrameSetup(); })
        .Static("SetActiveFrameSetup", [](const FrameSetup* setup) { TheGuiMgr->SetActiveFrameSetup(setup); });
}

} // namespace

void RegisterGuiScriptClasses() {
    LogGuiError::SetMask(kMaskWithDialog);

    SQClassDef<FrameSetup>("FrameSetup")
        .Method<&FrameSetup::SetTiles>("SetTiles")
        .Method<&FrameSetup::SetCorners>("SetCorners")
        .Method<&FrameSetup::SetOffsets>("SetOffsets")
        .Method<&FrameSetup::SetBackground>("SetBackground");
    RegisterManager();
    SQClassDef<gui::Font>("Font")
        .Method<&gui::Font::GetHeight>("GetHeight")
        .Method<&gui::Font::GetTextWidth>("GetTextWidth");
    RegisterWidgetScriptClasses();
    RegisterWindowScriptClasses();
}

} // namespace C4

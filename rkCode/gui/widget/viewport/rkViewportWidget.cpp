#include "rkCode/gui/widget/viewport/rkViewportWidget.h"

#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/world/rkProperties.h"
#include "rkCode/gui/widget/rkGuiMgr.h"
#include "rkCode/gui/widget/viewport/rkCameraPathWorld.h"

namespace C4 {
namespace {

constexpr float kDefaultFocalLength = 2.0f;
constexpr int kMinFieldOfView = 45; ///< Degrees.
constexpr int kMaxFieldOfView = 90;

float FovToFocalLength(int degrees) {
    const auto angle = static_cast<float>(std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView));
    return 1.0f / std::tan(angle * K::radians * 0.5f);
}

} // namespace

ViewportWidget::ViewportWidget(std::string_view worldName, int width, int height)
    : WidgetFor(std::make_unique<GuiFrustumViewport>(width, height, kDefaultFocalLength)),
      world_(std::make_unique<CameraPathWorld>(worldName)) {
    if (worldName.empty() || world_->Preprocess() != WorldResult::kOkay) {
        world_.reset();
        return;
    }
    world_->SetRenderSize(width, height);
    SetUpCamera();
    world_->Move();
    GetElement().SetRenderProc([this](RenderList&) { RenderProc(); });
}

ViewportWidget::~ViewportWidget() {
    if (world_ && TheGuiMgr) {
        TheGuiMgr->RetireWorld(std::move(world_));
    }
}

Node* ViewportWidget::FindNode(std::string_view name) const {
    return world_ ? world_->GetRootNode()->FindNode(name) : nullptr;
}

void ViewportWidget::SetUpCamera() {
    FrustumCamera& camera = GetElement().GetCamera();
    world_->SetCamera(&camera);
    if (const auto* fov = world_->GetRootNode()->GetProperty<CameraFovProperty>()) {
        camera.SetFocalLength(FovToFocalLength(TruncateToInt(fov->GetFieldOfView())));
    }
    if (const Node* from = FindNode("from")) {
        camera.SetNodePosition(from->GetWorldPosition());
    }
    if (const Node* to = FindNode("to")) {
        camera.LookAtPoint(to->GetWorldPosition());
    }
}

SquirrelObject ViewportWidget::AddEntity(std::string_view parentNodeName, const EntityDefinition* definition,
                                         const Transform4D* transform) {
    Node* parent = FindNode(parentNodeName);
    std::unique_ptr<Model> model = parent && definition && transform ? definition->ConstructModel() : nullptr;
    if (!model) {
        return {};
    }
    model->SetNodeTransform(*transform);
    // No player's: a host's own player would take the preview for its character.
    return ScriptInstanceOf(ComponentController::Place(std::move(model), *parent, {.playerKey = kPlayerNone}));
}

void ViewportWidget::RemoveEntity(ComponentEntity* entity) {
    if (world_ && entity) {
        world_->RemoveEntity(entity);
    }
}

void ViewportWidget::Hide() {
    TheSoundMgr->StopAllSounds();
    Widget::Hide();
}

void ViewportWidget::SetSize(int width, int height) {
    if (world_) {
        world_->SetRenderSize(width, height);
    }
    Widget::SetSize(width, height);
}

void ViewportWidget::RenderProc() {
    // The world's scripts may delete this widget, and the camera with it. The world outlasts the frame.
    CameraPathWorld& world = *world_;
    world.SetCamera(&GetElement().GetCamera());
    world.Move();
    if (world.GetCamera()) {
        world.BeginRendering();
        world.Render();
        world.EndRendering();
    }
}

} // namespace C4

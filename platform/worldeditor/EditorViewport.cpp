#include "platform/worldeditor/EditorViewport.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/Canvas.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/worldeditor/EditorDocument.h"
#include "platform/worldeditor/EditorManipulator.h"

#include <algorithm>

namespace C4 {
namespace {

const Matrix3D kViewToWorld(K::x_unit, -K::z_unit, K::y_unit);
const Matrix3D kWorldToView = glm::transpose(kViewToWorld);

constexpr ColorRGBA kBackground{0.30f, 0.33f, 0.38f, 1.0f};
constexpr float kViewDepth = 1000.0f; // Metres before and behind the plane y = 0.

// Metres in a pixel.
constexpr float kMinScale = 0.0005f;
constexpr float kMaxScale = 2.0f;
constexpr float kEmptyWorldScale = 0.05f;

constexpr float kZoomPerNotch = 1.25f;
constexpr float kFramingSlack = 1.2f;
constexpr float kScrollRate = 8.0f; // Pixels a second, for each pixel that the mouse is outside.
/// In pixels. A mouse cannot leave a viewport at the edge of a full screen, so its rim counts as outside.
constexpr float kScrollRim = 8.0f;

Point2D ToView(const Point3D& point) {
    return kWorldToView * point;
}

} // namespace

EditorViewport::EditorViewport(Vector2D size, EditorDocument& document, ButtonHandler buttonHandler)
    : Element(size), document_(document), buttonHandler_(std::move(buttonHandler)),
      navigationHandler_([this](const MouseEvent& event) { Navigate(event); }), scale_(kEmptyWorldScale) {
    TheInputMgr->InstallMouseEventHandler(navigationHandler_);
    FrameWorld();
}

void EditorViewport::FrameWorld() {
    BoundingBox all;
    BoundingBox inPlane;
    for (const Node* node : document_.GetNodes()) {
        if (const auto* geometry = node->As<Geometry>(); geometry && geometry->IsDrawn()) {
            const BoundingBox bounds = geometry->GetWorldBounds();
            all.Include(bounds);
            if (bounds.min.y <= 0.0f && bounds.max.y >= 0.0f) {
                inPlane.Include(bounds);
            }
        }
    }
    const BoundingBox& shown = inPlane.IsEmpty() ? all : inPlane;
    if (!shown.IsEmpty() && IsFinite(shown.GetCenter()) && IsFinite(shown.GetSize())) {
        const Vector2D scales = glm::abs(ToView(shown.GetSize())) * kFramingSlack / GetElementSize();
        center_ = ToView(shown.GetCenter());
        scale_ = std::clamp(std::max(scales.x, scales.y), kMinScale, kMaxScale);
    }
}

Point2D EditorViewport::WorldToDisplay(const Point3D& point) const {
    return GetWorldPosition() + GetElementSize() / 2.0f + (ToView(point) - center_) / scale_;
}

Point2D EditorViewport::GetLocalMouse() const {
    return Point2D(TheInputMgr->GetCursorPosition()) - GetWorldPosition();
}

Point2D EditorViewport::GetMousePosition() const {
    return center_ + (GetLocalMouse() - GetElementSize() / 2.0f) * scale_;
}

EditorTrackData EditorViewport::BeginTrack() const {
    EditorTrackData trackData;
    trackData.viewToWorld = kViewToWorld;
    trackData.viewportScale = scale_;
    trackData.anchorPosition = trackData.currentPosition = GetMousePosition();
    return trackData;
}

Node* EditorViewport::PickNode(Point2D position) const {
    Node* picked = nullptr;
    float reach = scale_ * EditorManipulator::kIconSize / 2.0f;
    for (Node* node : document_.GetNodes()) {
        const Vector2D offset = glm::abs(ToView(node->GetWorldPosition()) - position);
        if (const float distance = std::max(offset.x, offset.y); node->GetManipulator() && distance <= reach) {
            picked = node;
            reach = distance;
        }
    }
    return picked;
}

void EditorViewport::ScrollTowardsMouse() {
    const Point2D mouse = GetLocalMouse();
    const Vector2D outside = mouse - glm::clamp(mouse, Point2D(kScrollRim), GetElementSize() - kScrollRim);
    center_ += outside * (scale_ * kScrollRate * TheTimeMgr->GetFloatDeltaTime() * K::seconds);
}

void EditorViewport::HandleMouseEvent(EventType type, Point2D /*point*/) {
    if (type != EventType::kMouseMoved) {
        buttonHandler_(type == EventType::kMouseDown);
    }
}

void EditorViewport::Navigate(const MouseEvent& event) {
    const bool pointedAt = IsEnabled() && Contains(GetLocalMouse());
    switch (event.type) {
    case EventType::kRightMouseDown:
    case EventType::kMiddleMouseDown:
        grabbed_ = pointedAt ? std::optional(GetMousePosition()) : std::nullopt;
        return;
    case EventType::kRightMouseUp:
    case EventType::kMiddleMouseUp:
        return grabbed_.reset();
    case EventType::kMouseMoved:
        center_ += grabbed_ ? *grabbed_ - GetMousePosition() : Vector2D(0.0f);
        return;
    case EventType::kMouseWheel:
        return Zoom(pointedAt ? event.point.y : 0);
    default:
        return;
    }
}

void EditorViewport::Zoom(int notches) {
    const Point2D fixed = GetMousePosition();
    scale_ = std::clamp(scale_ / std::pow(kZoomPerNotch, static_cast<float>(notches)), kMinScale, kMaxScale);
    center_ += fixed - GetMousePosition();
}

void EditorViewport::Draw(Canvas& canvas, Point2D origin) {
    canvas.Flush();
    const CameraView interfaceView = TheGraphicsMgr->GetCamera();
    TheGraphicsMgr->SetCamera(MakeWorldView());
    TheGraphicsMgr->Clear(kBackground);
    TheWorldRenderer->Draw(document_.GetWorld());

    // Still in the display's pixels, but cut off at the viewport's edges.
    CameraView iconView = interfaceView;
    iconView.viewport = TheGraphicsMgr->GetCamera().viewport;
    iconView.orthoMin = origin;
    iconView.orthoMax = origin + GetElementSize();
    TheGraphicsMgr->SetCamera(iconView);
    for (const Node* node : document_.GetNodes()) {
        if (const EditorManipulator* manipulator = EditorManipulator::Of(*node)) {
            manipulator->Draw(canvas, WorldToDisplay(node->GetWorldPosition()), kWorldToView, node == selected_);
        }
    }
    canvas.Flush();
    TheGraphicsMgr->SetCamera(interfaceView);
}

CameraView EditorViewport::MakeWorldView() const {
    const Point topLeft = GetWorldPosition();
    const Point bottomRight = GetWorldPosition() + GetElementSize();
    CameraView view;
    view.projection = Projection::kOrthographic;
    view.transform.SetMatrix3D(kViewToWorld);
    view.transform.SetTranslation(kViewToWorld * Point3D(center_, -kViewDepth));
    view.viewport = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    view.farDepth = 2.0f * kViewDepth;
    view.orthoMax = GetElementSize() / 2.0f * scale_;
    view.orthoMin = -view.orthoMax;
    return view;
}

} // namespace C4

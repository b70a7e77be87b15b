#include "rkCode/gui/element/rkGuiViewport.h"

#include "platform/engine/render/GraphicsMgr.h"
#include "rkCode/gui/rkGuiMath.h"

#include <cmath>

namespace C4 {
namespace {

/// Far beyond any display, and well within an int.
constexpr float kMaxCoordinate = 1 << 20;

void Flush(RenderList& list) {
    TheGraphicsMgr->DrawRenderList(list);
    list.RemoveAll();
}

Point ToPixel(Point2D point) {
    const Point2D limited = glm::clamp(point, -kMaxCoordinate, kMaxCoordinate); // Lets NaN through.
    return {TruncateToInt(limited.x), TruncateToInt(limited.y)};
}

} // namespace

GuiViewport::GuiViewport(float width, float height) : GuiElement(GuiElementType::kViewport, width, height) {
    GuiElement::SetElementState(kGuiElementWheel);
}

// Each callback is called through a copy, as it may delete the viewport.

void GuiViewport::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (const GuiViewportMouseProc proc = mouseProc_) {
        proc(type, point);
    }
}

void GuiViewport::TrackTask(GuiPart, Point2D point) {
    if (const GuiViewportTrackProc proc = trackProc_) {
        proc(point);
    }
}

void GuiViewport::Render(RenderList& list) {
    if (GetWidth() <= 0.0f || GetHeight() <= 0.0f) {
        return;
    }
    Flush(list);
    const CameraView saved = TheGraphicsMgr->GetCamera();

    CameraView view = PrepareCamera();
    const Point topLeft = ToPixel(GetWorldPosition());
    const Point bottomRight = ToPixel(GetWorldPosition() + Vector2D(GetWidth(), GetHeight()));
    view.viewport = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    TheGraphicsMgr->SetCamera(view);
    TheGraphicsMgr->Clear(ColorRGBA(0.0f)); // Only the depth: what lies behind the viewport shows through.

    if (const GuiViewportRenderProc proc = renderProc_) {
        proc(list);
    }
    Flush(list);
    TheGraphicsMgr->SetCamera(saved);
}

GuiFrustumViewport::GuiFrustumViewport(float width, float height, float focalLength)
    : GuiViewport(width, height), camera_(focalLength, DivideOrZero(height, width)) {}

void GuiFrustumViewport::SetCameraOrientation(float azimuth, float altitude, const Point3D& position) {
    camera_.SetNodePosition(position);
    camera_.LookAlong(
        {std::cos(azimuth) * std::cos(altitude), std::sin(azimuth) * std::cos(altitude), std::sin(altitude)});
}

CameraView GuiFrustumViewport::PrepareCamera() {
    camera_.SetAspectRatio(DivideOrZero(GetHeight(), GetWidth()));
    return {.transform = camera_.GetWorldTransform(),
            .nearDepth = FrustumCamera::kNearDepth,
            .farDepth = FrustumCamera::kFarDepth,
            .focalLength = camera_.GetFocalLength(),
            .aspectRatio = camera_.GetAspectRatio()};
}

} // namespace C4

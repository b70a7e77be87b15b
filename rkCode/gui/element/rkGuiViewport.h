#pragma once

#include "platform/engine/render/CameraView.h"
#include "platform/engine/scene/node/Camera.h"
#include "rkCode/gui/element/rkGuiElement.h"

namespace C4 {

/// A rectangle of the GUI that its callbacks draw in and take the mouse for.
class GuiViewport : public GuiElement {
public:
    using GuiViewportMouseProc = std::function<void(EventType type, Point2D point)>;
    using GuiViewportTrackProc = std::function<void(Point2D point)>;
    /// It draws at once through the graphics manager's camera, or appends to the list.
    using GuiViewportRenderProc = std::function<void(RenderList& list)>;

    void SetMouseProc(GuiViewportMouseProc proc) { mouseProc_ = std::move(proc); }
    void SetTrackProc(GuiViewportTrackProc proc) { trackProc_ = std::move(proc); }
    void SetRenderProc(GuiViewportRenderProc proc) { renderProc_ = std::move(proc); }

    std::optional<GuiRect> CalculatePickBox() const override { return GetBounds(); }
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kViewport; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    void TrackTask(GuiPart part, Point2D point) override;
    void Render(RenderList& list) override;

protected:
    GuiViewport(float width, float height);

    /// The camera to draw through; the caller sets its viewport.
    virtual CameraView PrepareCamera() = 0;

private:
    GuiViewportMouseProc mouseProc_;
    GuiViewportTrackProc trackProc_;
    GuiViewportRenderProc renderProc_;
};

/// A viewport with a perspective camera.
class GuiFrustumViewport : public GuiViewport {
public:
    GuiFrustumViewport(float width, float height, float focalLength);

    FrustumCamera& GetCamera() { return camera_; }
    /// In radians: the azimuth about +z from +x, and the altitude above the horizon.
    void SetCameraOrientation(float azimuth, float altitude, const Point3D& position);

private:
    CameraView PrepareCamera() override;

    FrustumCamera camera_;
};

} // namespace C4

#pragma once

#include "platform/engine/interface/Element.h"
#include "platform/worldeditor/EditorTool.h"

#include <optional>

namespace C4 {

class EditorDocument;
struct CameraView;

/// Shows the world from the side and without perspective, along +y with +z up, and the manipulators over it. The right
/// and the middle button pan it, and the wheel zooms. `EditorTrackData` describes its view space.
class EditorViewport final : public Element {
public:
    /// Hears of the left button: its press in the viewport, and its release anywhere.
    using ButtonHandler = std::function<void(bool down)>;

    /// It starts with the geometry of the plane y = 0 in view.
    EditorViewport(Vector2D size, EditorDocument& document, ButtonHandler buttonHandler);

    /// Where a point of the world is seen on the display.
    Point2D WorldToDisplay(const Point3D& point) const;
    /// Where the mouse is, in view space.
    Point2D GetMousePosition() const;
    /// Metres in a pixel.
    float GetScale() const { return scale_; }
    /// For a drag that begins where the mouse is.
    EditorTrackData BeginTrack() const;

    /// The node whose icon covers a point of view space. Where several do, the nearest to it.
    Node* PickNode(Point2D position) const;
    Node* GetSelectedNode() const { return selected_; }
    void SetSelectedNode(Node* node) { selected_ = node; }

    /// Pans for one frame towards a mouse that has left the viewport.
    void ScrollTowardsMouse();

    void HandleMouseEvent(EventType type, Point2D point) override;

private:
    bool TakesMouseAt(Point2D point) const override { return Contains(point); }
    void Draw(Canvas& canvas, Point2D origin) override;

    void FrameWorld();
    void Navigate(const MouseEvent& event);
    void Zoom(int notches);
    CameraView MakeWorldView() const;
    Point2D GetLocalMouse() const;

    EditorDocument& document_;
    ButtonHandler buttonHandler_;
    MouseEventHandler navigationHandler_;
    Point2D center_{0.0f}; ///< In view space.
    float scale_;
    std::optional<Point2D> grabbed_; ///< The point of view space that follows the mouse in a pan.
    Link<Node> selected_;
};

} // namespace C4

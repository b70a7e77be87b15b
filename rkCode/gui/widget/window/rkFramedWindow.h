#pragma once

#include "rkCode/gui/element/rkGuiWindow.h"
#include "rkCode/gui/widget/window/rkFrameSetup.h"

namespace C4 {

/// An unseen strip that drags its window.
class FrameDragBar : public GuiElement {
public:
    std::optional<GuiRect> CalculatePickBox() const override { return GetBounds(); }
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kButton; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
};

/// A window that is bare until it is given a frame of pictures, a drag bar or a close button. Each of these is built
/// for the size that the window then has.
class FramedWindow : public GuiWindow {
public:
    /// Without a setup the frame is empty.
    FramedWindow(const FrameSetup* setup, float width, float height);

    void BuildFrame();
    void BuildDragBar();
    /// It sits on the frame's top-right corner, and calls `Close`.
    void BuildCloseButton();

    const FrameSetup& GetFrameSetup() const;
    /// The parent of the window's content, which lies over the frame.
    GuiElement& GetClientElement() { return client_; }
    /// Lies under the frame, and shows once that is built.
    GuiElement& GetBackground() { return *background_; }

private:
    /// Answers the y at which the tiles end.
    float LaySideTiles();
    void LayTopAndBottomTiles();
    /// `anchor` is the point of the tile, from (0, 0) to (1, 1), that goes to `position`.
    void LayTile(std::string_view textureName, Point2D position, Vector2D anchor);

    Link<const FrameSetup> setup_;
    Vector2D tileSize_;
    std::unique_ptr<GuiElement> background_;
    std::unique_ptr<GuiElement> topLeft_;
    std::unique_ptr<GuiElement> topRight_;
    std::unique_ptr<GuiElement> bottomRight_;
    std::unique_ptr<GuiElement> bottomLeft_;
    Array<std::unique_ptr<GuiElement>> tiles_;
    GuiElement client_;
    FrameDragBar dragBar_;
    GuiIconButton closeButton_;
};

} // namespace C4

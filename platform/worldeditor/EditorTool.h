#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

class Editor;
class Element;

/// One drag in the viewport, from the press to the release.
///
/// Its points are in view space: metres, with x to the right, y down and z away from the viewer. Panning and zooming
/// do not move that space.
struct EditorTrackData {
    Matrix3D viewToWorld{1.0f};
    float viewportScale = 1.0f; ///< Metres in a pixel.
    Point2D anchorPosition{0.0f};
    Point2D currentPosition{0.0f};
    Vector2D currentSize{0.0f}; ///< For the tool to keep from one call to the next.
    Link<Node> trackNode;       ///< The node that is being made or changed.
};

/// What a drag with the left button does. `cookie` is the element by which the tool was chosen.
class EditorTool : public LinkTarget {
public:
    virtual ~EditorTool() = default;

    virtual void Engage(Editor&, Element* /*cookie*/) {}
    virtual void Disengage(Editor&, Element* /*cookie*/) {}

    /// The button went down. False leaves the drag to the editor, which selects and moves with it.
    virtual bool BeginTool(Editor& editor, EditorTrackData& trackData) = 0;
    /// Once a frame while the button is down. True when the drag, if it ended now, would have a result.
    virtual bool TrackTool(Editor& editor, EditorTrackData& trackData) = 0;
    /// The button came up. True when the drag has changed the world.
    virtual bool EndTool(Editor& editor, EditorTrackData& trackData) = 0;
};

} // namespace C4

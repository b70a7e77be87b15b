#include "platform/worldeditor/MoveTool.h"

#include "platform/worldeditor/Editor.h"

namespace C4 {
namespace {

/// In pixels. A hand that trembles while it clicks moves nothing.
constexpr float kClickSlack = 3.0f;

} // namespace

bool MoveTool::BeginTool(Editor& editor, EditorTrackData& trackData) {
    Node* node = editor.GetViewport().PickNode(trackData.anchorPosition);
    editor.SelectNode(node);
    if (!node) {
        return false;
    }
    trackData.trackNode = node;
    start_ = node->GetWorldPosition();
    moving_ = false;
    return true;
}

bool MoveTool::TrackTool(Editor& editor, EditorTrackData& trackData) {
    editor.AutoScroll(trackData);
    const Vector2D drag = trackData.currentPosition - trackData.anchorPosition;
    moving_ = moving_ || glm::length(drag) > kClickSlack * trackData.viewportScale;
    if (moving_) {
        trackData.trackNode->SetWorldPosition(start_ + trackData.viewToWorld * Vector3D(drag, 0.0f));
    }
    return moving_;
}

bool MoveTool::EndTool(Editor& editor, EditorTrackData& trackData) {
    return TrackTool(editor, trackData);
}

} // namespace C4

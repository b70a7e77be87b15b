#include "editor/EffectTool.h"

#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/worldeditor/Editor.h"

#include <algorithm>
#include <utility>

namespace C4 {
namespace {

/// In pixels. A drag that is no longer says too little about a direction.
constexpr float kShortDrag = 8.0f;
constexpr Vector3D kTowardsViewer{0.0f, 0.0f, -1.0f};

/// With y up. Shift keeps only the longer axis, or the vertical one of two that are equal.
Vector2D GetDrag(const EditorTrackData& trackData) {
    const float dx = trackData.currentPosition.x - trackData.anchorPosition.x;
    const float dy = trackData.anchorPosition.y - trackData.currentPosition.y;
    if (!InterfaceMgr::GetShiftKey()) {
        return {dx, dy};
    }
    return std::abs(dx) > std::abs(dy) ? Vector2D(dx, 0.0f) : Vector2D(0.0f, dy);
}

Matrix3D GetOrientation(const EditorTrackData& trackData, Vector2D drag) {
    const Vector3D forward = glm::normalize(Editor::GetTargetSpaceDirection(trackData, {drag.x, -drag.y, 0.0f}));
    const Vector3D view = Editor::GetTargetSpaceDirection(trackData, kTowardsViewer);
    const Vector3D up = glm::normalize(view - glm::dot(view, forward) * forward);
    return {forward, glm::cross(up, forward), up};
}

} // namespace

void EffectTool::Engage(Editor& editor, Element* cookie) {
    if (const auto button = std::find(buttons_.begin(), buttons_.end(), cookie); button != buttons_.end()) {
        engagedIndex_ = button - buttons_.begin();
        (*button)->SetHighlighted(true);
    }
    editor.SetCurrentCursor(Editor::kPlacementCursor);
}

void EffectTool::Disengage(Editor& editor, Element* /*cookie*/) {
    if (engagedIndex_) {
        buttons_[*engagedIndex_]->SetHighlighted(false);
        engagedIndex_.reset();
    }
    editor.SetCurrentCursor(Editor::kDefaultCursor);
}

bool EffectTool::BeginTool(Editor& editor, EditorTrackData& trackData) {
    std::unique_ptr<Node> node = engagedIndex_ ? eff::EffectPlugin::ConstructNode() : nullptr;
    if (!node) {
        return false;
    }
    editor.InitNewNode(trackData, std::move(node));
    return true;
}

bool EffectTool::TrackTool(Editor& editor, EditorTrackData& trackData) {
    editor.AutoScroll(trackData);
    const Vector2D drag = GetDrag(trackData);
    const bool changed = std::exchange(trackData.currentSize, drag) != drag;
    const float shortDrag = kShortDrag * trackData.viewportScale;
    if (changed && glm::dot(drag, drag) > shortDrag * shortDrag) {
        trackData.trackNode->SetNodeMatrix3D(GetOrientation(trackData, drag));
    }
    return true;
}

bool EffectTool::EndTool(Editor& editor, EditorTrackData& trackData) {
    editor.CommitNewNode(trackData, TrackTool(editor, trackData));
    Disengage(editor, nullptr);
    return true;
}

} // namespace C4

#pragma once

#include "platform/worldeditor/EditorTool.h"

namespace C4 {

/// Selects the node whose icon is pressed, and drags it across the view. Its depth stays.
class MoveTool final : public EditorTool {
public:
    bool BeginTool(Editor& editor, EditorTrackData& trackData) override;
    bool TrackTool(Editor& editor, EditorTrackData& trackData) override;
    bool EndTool(Editor& editor, EditorTrackData& trackData) override;

private:
    Point3D start_{0.0f};
    bool moving_ = false;
};

} // namespace C4

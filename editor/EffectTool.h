#pragma once

#include "platform/worldeditor/EditorTool.h"

#include <optional>

namespace C4 {

class PushButtonElement;

/// Places one effect node each time that it is engaged. The drag turns the node's x axis along itself, and its z axis
/// towards the viewer.
class EffectTool final : public EditorTool {
public:
    /// The buttons are its page's, and may be made later.
    explicit EffectTool(const Array<PushButtonElement*>& buttons) : buttons_(buttons) {}

    void Engage(Editor& editor, Element* cookie) override;
    void Disengage(Editor& editor, Element* cookie) override;
    bool BeginTool(Editor& editor, EditorTrackData& trackData) override;
    bool TrackTool(Editor& editor, EditorTrackData& trackData) override;
    bool EndTool(Editor& editor, EditorTrackData& trackData) override;

private:
    const Array<PushButtonElement*>& buttons_;
    std::optional<size_t> engagedIndex_;
};

} // namespace C4

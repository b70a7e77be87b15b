#pragma once

#include "platform/engine/interface/PushButtonElement.h"

#include <span>

namespace C4 {

/// Describes a tool's button.
struct EditorToolData {
    std::string_view iconName;
};

/// A titled panel in the column beside the viewport; see `Editor::AddPage`.
class EditorPage : public Element {
public:
    static constexpr float kWidth = 220.0f;

    /// `height` is in pixels, with the title's.
    EditorPage(Type type, float height, std::string_view title);

    Type GetPageType() const { return type_; }
    const String& GetTitle() const { return title_; }

protected:
    static constexpr float kTitleHeight = 19.0f;
    static constexpr float kMargin = 6.0f;

    /// Makes a row of buttons, `offset` pixels further down than the top row, and appends them to `buttons`.
    void BuildIconButtons(std::span<const EditorToolData> tools, Array<PushButtonElement*>& buttons,
                          const std::function<void(PushButtonElement&)>& callback, float offset);

    void Draw(Canvas& canvas, Point2D origin) override;

private:
    Type type_;
    String title_;
};

} // namespace C4

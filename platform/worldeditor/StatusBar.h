#pragma once

#include "platform/engine/interface/Element.h"
#include "platform/engine/render/Font.h"

namespace C4 {

class EditorDocument;

/// Two lines below the viewport: the file, marked while it has unsaved changes, and what last happened.
class StatusBar final : public Element {
public:
    static constexpr float kHeight = 40.0f;

    StatusBar(float width, const EditorDocument& document);

    const String& GetMessage() const { return message_; }
    void ShowMessage(std::string_view text);
    /// It goes to the log too.
    void ShowProblem(std::string_view text);

private:
    void Draw(Canvas& canvas, Point2D origin) override;

    const EditorDocument& document_;
    std::shared_ptr<Font> font_;
    String message_;
    bool problem_ = false;
};

} // namespace C4

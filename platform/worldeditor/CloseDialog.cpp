#include "platform/worldeditor/CloseDialog.h"

#include "platform/worldeditor/EditorStyle.h"

namespace C4 {
namespace {

constexpr Vector2D kSize{300.0f, 84.0f};
constexpr Point2D kQuestionPosition{20.0f, 16.0f};
constexpr Point2D kFirstButtonPosition{20.0f, 50.0f};

constexpr std::pair<std::string_view, CloseDialog::Answer> kButtons[] = {
    {"Save", CloseDialog::Answer::kSave},
    {"Discard", CloseDialog::Answer::kDiscard},
    {"Cancel", CloseDialog::Answer::kCancel},
};

} // namespace

CloseDialog::CloseDialog(std::function<void(Answer)> handler)
    : Window(kSize, "Unsaved changes", {WindowFlag::kTitle, WindowFlag::kCenter}), handler_(std::move(handler)) {
    AddChild<TextElement>(kQuestionPosition, "Save the changes before closing?", Font::Get("font/Gui"));
    Point2D position = kFirstButtonPosition;
    for (const auto& [text, answer] : kButtons) {
        AddTextButton(*this, position, text, [this, chosen = answer] { Choose(chosen); });
        position += kTextButtonStep;
    }
}

bool CloseDialog::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.IsKeyDown(kKeyEnter)) {
        Choose(Answer::kSave);
    } else if (event.IsKeyDown(kKeyEscape)) {
        Choose(Answer::kCancel);
    }
    return true;
}

void CloseDialog::Choose(Answer answer) {
    Hide();
    handler_(answer);
}

} // namespace C4

#pragma once

#include "platform/engine/interface/Window.h"

namespace C4 {

/// Asks what is to become of unsaved changes, and hides once it is answered. Enter saves, and Escape cancels.
class CloseDialog final : public Window {
public:
    enum class Answer { kSave, kDiscard, kCancel };

    explicit CloseDialog(std::function<void(Answer)> handler);

    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    void Choose(Answer answer);

    std::function<void(Answer)> handler_;
};

} // namespace C4

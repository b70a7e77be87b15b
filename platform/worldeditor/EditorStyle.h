#pragma once

#include "platform/engine/interface/Canvas.h"
#include "platform/engine/interface/PushButtonElement.h"
#include "platform/engine/interface/TextElement.h"

// What the editor's pages and dialogs have in common.

namespace C4 {

constexpr ColorRGBA kWarningColor{1.0f, 0.62f, 0.35f, 1.0f};
constexpr Vector2D kTextButtonSize{80.0f, 20.0f};
/// From one button of a row to the next.
constexpr Vector2D kTextButtonStep{kTextButtonSize.x + 10.0f, 0.0f};

inline PushButtonElement& AddTextButton(Element& parent, Point2D position, std::string_view text,
                                        std::function<void()> action) {
    return parent.AddChild<PushButtonElement>(position, kTextButtonSize, text, Font::Get("font/Heading"),
                                              std::move(action));
}

} // namespace C4

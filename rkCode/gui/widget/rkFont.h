#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/engine/render/Font.h"
#include "rkCode/gui/rkGuiMath.h"

namespace C4::gui {

/// A script's handle on an engine font. One whose font did not load measures 0, and draws nothing.
class Font : public LinkTarget {
public:
    explicit Font(std::string_view name) : font_(C4::Font::Get(name)) {}

    /// Null for no handle, too.
    static std::shared_ptr<C4::Font> Unwrap(const Font* font) { return font ? font->font_ : nullptr; }

    int GetHeight() const { return font_ ? TruncateToInt(font_->GetHeight()) : 0; }
    int GetTextWidth(std::string_view text) const { return font_ ? TruncateToInt(font_->GetTextWidth(text)) : 0; }

private:
    std::shared_ptr<C4::Font> font_;
};

} // namespace C4::gui

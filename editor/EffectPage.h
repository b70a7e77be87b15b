#pragma once

#include "editor/EffectTool.h"
#include "platform/worldeditor/EditorPage.h"

namespace C4 {

constexpr std::string_view kPluginName = "Vortel";

/// The page with the button that engages the effect tool.
class EffectPage final : public EditorPage {
public:
    explicit EffectPage(Editor& editor);

private:
    Array<PushButtonElement*> buttons_;
    EffectTool tool_{buttons_};
};

} // namespace C4

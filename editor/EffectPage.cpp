#include "editor/EffectPage.h"

#include "editor/EffectManipulator.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/worldeditor/Editor.h"

namespace C4 {
namespace {

constexpr float kPageHeight = 61.0f;
constexpr EditorToolData kTools[] = {{kEffectIconName}};

} // namespace

EffectPage::EffectPage(Editor& editor) : EditorPage(eff::EffectNode::kNodeType, kPageHeight, kPluginName) {
    const auto engage = [this, &editor](PushButtonElement& button) { editor.SetCurrentTool(&tool_, &button); };
    BuildIconButtons(kTools, buttons_, engage, 0.0f);
}

} // namespace C4

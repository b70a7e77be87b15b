#include "platform/worldeditor/EditorPlugin.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"

namespace C4 {

void EditorPlugin::Initialize(Editor&) {
    TheEngine->Report("Loaded the plug-in " + Text::EscapeHtml(GetPluginName()) + ".<br>\n");
}

} // namespace C4

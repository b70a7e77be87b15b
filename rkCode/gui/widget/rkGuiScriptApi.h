#pragma once

namespace C4 {

/// Registers every script class of the GUI, "GuiMgr" and those of the two functions below.
void RegisterGuiScriptClasses();

/// "Widget" and its subclasses.
void RegisterWidgetScriptClasses();
/// "Window" and "Interface".
void RegisterWindowScriptClasses();

} // namespace C4

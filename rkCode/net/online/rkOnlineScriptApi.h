#pragma once

namespace C4 {

/// QueryBuffer, ServerObject and GameSpyManagerBase.
void RegisterGameSpyScriptClasses();

/// CurlMgrBase.
void RegisterCurlScriptClasses();

} // namespace C4

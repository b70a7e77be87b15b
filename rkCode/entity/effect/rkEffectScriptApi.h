#pragma once

namespace C4 {

/// "PositionData", "EffectNode" and "EffManager".
void RegisterEffectScriptApi();
/// "Effect", which derives from "Component".
void RegisterEffectComponentScriptClass();

} // namespace C4

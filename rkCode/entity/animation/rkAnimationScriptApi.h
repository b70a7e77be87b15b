#pragma once

namespace C4 {

/// "AnimationList", "Animator" and its three kinds.
void RegisterAnimationScriptClasses();

} // namespace C4

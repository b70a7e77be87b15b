#include "editor/EffectManipulator.h"

#include "platform/engine/scene/effect/EffectNode.h"

namespace C4 {

std::unique_ptr<EditorManipulator> EffectManipulator::Construct(Node& node) {
    return node.Is<eff::EffectNode>() ? std::make_unique<EffectManipulator>(node) : nullptr;
}

void EffectManipulator::Preprocess() {
    SetManipulatorFlags(GetManipulatorFlags() | ManipulatorFlag::kShowDirection);
    EditorManipulator::Preprocess();
}

} // namespace C4

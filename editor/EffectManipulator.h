#pragma once

#include "platform/worldeditor/EditorManipulator.h"

namespace C4 {

/// The icon of effect nodes, and of the button that places them.
constexpr std::string_view kEffectIconName = "EffectEditor/EffectPageIcon";

/// Lets an effect node be selected and handled.
class EffectManipulator final : public EditorManipulator {
public:
    explicit EffectManipulator(Node& node) : EditorManipulator(node, kEffectIconName) {}

    /// Null for any node but an effect node.
    static std::unique_ptr<EditorManipulator> Construct(Node& node);

    void Preprocess() override;
};

} // namespace C4

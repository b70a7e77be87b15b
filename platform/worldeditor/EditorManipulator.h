#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

class Canvas;
class Texture;

enum class ManipulatorFlag : unsigned {
    kShowDirection = 0x20, ///< A dotted line shows where the node's x axis points.
};

/// The icon by which a node is seen, selected and moved in the editor. Its node owns it.
class EditorManipulator : public Manipulator {
public:
    static constexpr float kIconSize = 24.0f; ///< Pixels.

    EditorManipulator(Node& node, std::string_view iconName) : node_(node), iconName_(iconName) {}

    /// Null for a node that cannot be edited.
    static EditorManipulator* Of(const Node& node) { return static_cast<EditorManipulator*>(node.GetManipulator()); }

    Flags<ManipulatorFlag> GetManipulatorFlags() const { return flags_; }
    void SetManipulatorFlags(Flags<ManipulatorFlag> flags) { flags_ = flags; }

    /// Once, before it is first drawn.
    virtual void Preprocess();
    /// `center` is where the node is on the display.
    void Draw(Canvas& canvas, Point2D center, const Matrix3D& worldToView, bool selected) const;

private:
    Node& node_;
    String iconName_;
    std::shared_ptr<Texture> icon_;
    Flags<ManipulatorFlag> flags_;
};

/// Offers manipulators to the editor for as long as it lives.
class ManipulatorConstructor : public ListElement<ManipulatorConstructor> {
public:
    /// Gives null for a node that is not its business.
    using Function = std::function<std::unique_ptr<EditorManipulator>(Node& node)>;

    explicit ManipulatorConstructor(Function function);

    /// Gives the node, preprocessed, the first manipulator that a constructor has for it.
    static void Install(Node& node);

private:
    Function function_;
};

} // namespace C4

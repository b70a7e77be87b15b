#pragma once

#include "platform/worldeditor/Editor.h"
#include "tests/support/Gestures.h"
#include "tests/support/TestEngine.h"

namespace C4::test {

String EffectPluginPath();

/// The editor with the real plug-in library, on a running client, worked through the input queue as a designer would.
/// Every action has taken effect when it returns.
class Designer : public Gestures {
public:
    /// Somewhere in the viewport of an 800 x 600 display.
    static constexpr Point kSpot{500, 300};

    Designer(TestEngine& engine, std::string_view world, const Array<String>& plugins = {EffectPluginPath()});

    void RunFrames(int count = 1);
    void Save() { Keys({kVirtualKeyControl, 'S'}); }

    PushButtonElement& GetToolButton() const;
    NodePage& GetNodePage() const;
    void EngageTool();
    /// Engages the tool and drags from `kSpot`.
    Node& Place(Vector2D drag = Vector2D(0.0f));
    /// Types the two values of a node that has just been placed.
    void Describe(std::string_view name, std::string_view effect);

    Node* Find(std::string_view name) const { return editor.GetDocument().GetWorld().GetRootNode()->FindNode(name); }
    Point IconOf(const Node& node) const;

    Editor editor;

private:
    void RunGestureFrame() override { RunFrames(); }

    TestEngine& engine_;
};

} // namespace C4::test

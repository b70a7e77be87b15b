#include "tests/editor/Designer.h"

#include "platform/engine/base/File.h"

namespace C4::test {

String EffectPluginPath() {
    return FileMgr::GetInstallFolder() + "/lib/libVortelEditorPage.so";
}

Designer::Designer(TestEngine& engine, std::string_view world, const Array<String>& plugins)
    : editor(EditorDocument::Open(world), plugins), engine_(engine) {}

void Designer::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        editor.FrameTask();
        engine_.RunFrames();
    }
}

PushButtonElement& Designer::GetToolButton() const {
    return static_cast<PushButtonElement&>(*editor.FindPage(FourCC("VRTL"))->GetChildren().back());
}

NodePage& Designer::GetNodePage() const {
    return static_cast<NodePage&>(*editor.FindPage(NodePage::kPageType));
}

void Designer::EngageTool() {
    ClickAt(GetToolButton().GetWorldPosition() + GetToolButton().GetElementSize() / 2.0f);
}

Node& Designer::Place(Vector2D drag) {
    EngageTool();
    Drag(kSpot, kSpot + Point(drag));
    return *editor.GetViewport().GetSelectedNode();
}

void Designer::Describe(std::string_view name, std::string_view effect) {
    TypeText(name);
    TapKey(kVirtualKeyTab);
    TypeText(effect);
    Keys({kVirtualKeyEnter});
}

Point Designer::IconOf(const Node& node) const {
    return glm::round(editor.GetViewport().WorldToDisplay(node.GetWorldPosition()));
}

} // namespace C4::test

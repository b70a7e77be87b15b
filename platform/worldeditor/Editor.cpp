#include "platform/worldeditor/Editor.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/effect/EffectSystemNode.h"
#include "platform/os/SharedLibrary.h"
#include "platform/worldeditor/EditorManipulator.h"
#include "platform/worldeditor/EditorStyle.h"

#include <algorithm>
#include <utility>

namespace C4 {
namespace {

constexpr Point2D kSaveButtonPosition{6.0f, 8.0f};
constexpr Point2D kFirstPagePosition{0.0f, 36.0f};
constexpr Point2D kViewportPosition{EditorPage::kWidth, 0.0f};
constexpr Vector2D kMinViewportSize{64.0f};

constexpr std::string_view kHint =
    "Drag an icon to move its node. The right button pans, the wheel zooms, Delete deletes, Ctrl+S saves.";

Vector2D GetViewportSize(Vector2D editorSize) {
    return glm::max(editorSize - Vector2D(EditorPage::kWidth, StatusBar::kHeight), kMinViewportSize);
}

} // namespace

Editor::Editor(std::unique_ptr<EditorDocument> document, std::span<const String> pluginPaths)
    : Window({TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()}, "World Editor", WindowFlag::kPlain),
      document_(std::move(document)),
      viewport_(AddChild<EditorViewport>(kViewportPosition, GetViewportSize(GetElementSize()), *document_,
                                         [this](bool down) { down ? BeginDrag() : EndDrag(); })),
      statusBar_(AddChild<StatusBar>({0.0f, viewport_.GetElementSize().y}, GetElementSize().x, *document_)),
      closeDialog_([this](CloseDialog::Answer answer) { HandleCloseAnswer(answer); }) {
    AddTextButton(*this, kSaveButtonPosition, "Save", [this] { Save(); });
    AddTextButton(*this, kSaveButtonPosition + kTextButtonStep, "Close", [this] { Close(); });
    statusBar_.ShowMessage(kHint);
    for (const String& path : pluginPaths) {
        LoadPlugin(path);
    }
    nodePage_ = &AddPage<NodePage>(*document_, [this] { DeleteSelectedNode(); });
    for (Node* node : document_->GetNodes()) {
        ManipulatorConstructor::Install(*node);
    }
    TheInterfaceMgr->AddElement(*this);
    TheInputMgr->SetQuitCallback([this] { Close(); });
}

Editor::~Editor() {
    TheInputMgr->SetQuitCallback(nullptr);
}

void Editor::LoadPlugin(const String& path) {
    SharedLibrary library(path);
    const auto construct = library.GetFunction<PluginConstructor>("ConstructPlugin");
    std::unique_ptr<EditorPlugin> plugin(construct ? construct() : nullptr);
    if (plugin) {
        plugins_.emplace_back(std::move(plugin))->Initialize(*this);
    } else {
        statusBar_.ShowProblem("Cannot load a plug-in: " + (construct ? path + " made none" : library.GetError()) +
                               ".");
    }
}

void Editor::FrameTask() {
    for (const auto& plugin : plugins_) {
        plugin->PluginTask();
    }
    if (draggingTool_) {
        UpdateDrag();
        draggingTool_->TrackTool(*this, trackData_);
    }
    document_->GetWorld().GetEffectScene().Move(TheTimeMgr->GetFloatDeltaTime());
}

Point2D Editor::GetNextPagePosition() const {
    return pages_.empty() ? kFirstPagePosition
                          : pages_.back()->GetElementPosition() + Vector2D(0.0f, pages_.back()->GetElementSize().y);
}

EditorPage* Editor::FindPage(Type type) const {
    const auto page = std::ranges::find(pages_, type, &EditorPage::GetPageType);
    return page == pages_.end() ? nullptr : *page;
}

void Editor::SetCurrentTool(EditorTool* tool, Element* cookie) {
    if (tool_) {
        tool_->Disengage(*this, toolCookie_);
    }
    tool_ = tool;
    toolCookie_ = cookie;
    if (tool) {
        tool->Engage(*this, cookie);
    }
}

void Editor::BeginDrag() {
    SelectNode(nullptr);
    trackData_ = viewport_.BeginTrack();
    if (tool_ && tool_->BeginTool(*this, trackData_)) {
        draggingTool_ = tool_;
    } else if (moveTool_.BeginTool(*this, trackData_)) {
        draggingTool_ = &moveTool_;
    }
}

void Editor::UpdateDrag() {
    trackData_.currentPosition = viewport_.GetMousePosition();
    trackData_.viewportScale = viewport_.GetScale();
}

void Editor::EndDrag() {
    if (EditorTool* tool = std::exchange(draggingTool_, nullptr)) {
        UpdateDrag();
        if (tool->EndTool(*this, trackData_)) {
            document_->SetModified();
            statusBar_.ShowMessage(kHint);
        }
    }
}

void Editor::InitNewNode(EditorTrackData& trackData, std::unique_ptr<Node> node) {
    // The last subnode stays the last: a game may give that place a meaning.
    Node& root = *document_->GetWorld().GetRootNode();
    Node& placed = *root.InsertSubnodeBefore(std::move(node), root.GetLastSubnode());
    placed.SetWorldPosition(trackData.viewToWorld * Point3D(trackData.anchorPosition, 0.0f));
    placed.Preprocess();
    ManipulatorConstructor::Install(placed);
    trackData.trackNode = &placed;
    SelectNode(&placed);
}

void Editor::CommitNewNode(EditorTrackData& trackData, bool keep) {
    if (keep) {
        document_->SetModified();
        SetFocusElement(&nodePage_->GetNameBox());
    } else {
        SelectNode(nullptr);
        trackData.trackNode->Destroy();
    }
}

void Editor::AutoScroll(EditorTrackData& trackData) {
    const Point2D before = viewport_.GetMousePosition();
    viewport_.ScrollTowardsMouse();
    trackData.currentPosition += viewport_.GetMousePosition() - before;
}

Vector3D Editor::GetTargetSpaceDirection(const EditorTrackData& trackData, const Vector3D& direction) {
    const Node& target = *trackData.trackNode->GetSuperNode();
    return target.GetInverseWorldTransform().TransformVector(trackData.viewToWorld * direction);
}

void Editor::SelectNode(Node* node) {
    nodePage_->Apply();
    nodePage_->ShowNode(node);
    viewport_.SetSelectedNode(node);
    SetFocusElement(nullptr);
}

void Editor::DeleteSelectedNode() {
    if (Node* node = viewport_.GetSelectedNode()) {
        SelectNode(nullptr);
        document_->DeleteNode(*node);
    }
}

bool Editor::Save() {
    nodePage_->Apply();
    if (String error; !document_->Save(error)) {
        statusBar_.ShowProblem("Not saved: " + error + ".");
        return false;
    }
    statusBar_.ShowMessage("Saved.");
    return true;
}

void Editor::Close() {
    EndDrag();
    nodePage_->Apply();
    if (document_->IsModified()) {
        Disable();
        TheInterfaceMgr->SetActiveWindow(&closeDialog_);
    } else {
        TheEngine->Quit();
    }
}

void Editor::HandleCloseAnswer(CloseDialog::Answer answer) {
    Enable();
    if (answer == CloseDialog::Answer::kDiscard || (answer == CloseDialog::Answer::kSave && Save())) {
        TheEngine->Quit();
    }
}

bool Editor::HandleKeyboardEvent(const KeyboardEvent& event) {
    // A key could delete the node, or disengage the tool, that a drag is working with.
    if (draggingTool_) {
        return true;
    }
    if (event.IsKeyDown(kKeyTab)) {
        nodePage_->Apply();
    }
    if (Window::HandleKeyboardEvent(event)) {
        return true;
    }
    if (event.IsKeyDown(kKeyEnter)) {
        SelectNode(viewport_.GetSelectedNode());
    } else if (event.IsKeyDown(kKeyEscape)) {
        nodePage_->ShowNode(viewport_.GetSelectedNode());
        SetFocusElement(nullptr);
        SetCurrentTool(nullptr, nullptr);
    } else if (event.IsKeyDown(kKeyDelete)) {
        DeleteSelectedNode();
    } else if (event.type == EventType::kKeyCommand && event.keyCode == 'S') {
        Save();
    } else {
        return false;
    }
    return true;
}

} // namespace C4

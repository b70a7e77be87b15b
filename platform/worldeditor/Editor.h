#pragma once

#include "platform/os/Cursor.h"
#include "platform/worldeditor/CloseDialog.h"
#include "platform/worldeditor/EditorDocument.h"
#include "platform/worldeditor/EditorPlugin.h"
#include "platform/worldeditor/EditorViewport.h"
#include "platform/worldeditor/MoveTool.h"
#include "platform/worldeditor/NodePage.h"
#include "platform/worldeditor/StatusBar.h"

namespace C4 {

/// The world editor: a window over the whole display, with a viewport and a column of pages. It selects, moves, names
/// and deletes the nodes that have a manipulator. The manipulators, and the tools that make nodes, come from plug-ins.
///
/// It needs an engine with a display and without a game, and must be destroyed before that engine.
class Editor final : public Window {
public:
    static constexpr os::CursorShape kDefaultCursor = os::CursorShape::kArrow;
    static constexpr os::CursorShape kPlacementCursor = os::CursorShape::kCross;

    /// A plug-in library that cannot be loaded is reported and left out.
    Editor(std::unique_ptr<EditorDocument> document, std::span<const String> pluginPaths);
    ~Editor() override;

    /// Once a frame, besides the engine's.
    void FrameTask();

    EditorDocument& GetDocument() const { return *document_; }
    EditorViewport& GetViewport() const { return viewport_; }
    const StatusBar& GetStatusBar() const { return statusBar_; }

    /// Makes a page, which the editor owns, below the others.
    template <class Page, class... Arguments>
    Page& AddPage(Arguments&&... arguments) {
        Page& page = AddChild<Page>(GetNextPagePosition(), std::forward<Arguments>(arguments)...);
        pages_.push_back(&page);
        return page;
    }
    /// Null when there is none.
    EditorPage* FindPage(Type type) const;

    EditorTool* GetCurrentTool() const { return tool_; }
    /// Disengages the current tool, and engages this one unless it is null.
    void SetCurrentTool(EditorTool* tool, Element* cookie);
    os::CursorShape GetCurrentCursor() const { return cursor_.GetShape(); }
    void SetCurrentCursor(os::CursorShape shape) { cursor_.SetShape(shape); }

    /// Puts the node into the world where the drag began, at the depth 0, as the drag's node.
    void InitNewNode(EditorTrackData& trackData, std::unique_ptr<Node> node);
    /// Keeps the drag's new node, and offers to name it; or else deletes it.
    void CommitNewNode(EditorTrackData& trackData, bool keep);
    /// Pans after a mouse that has been dragged out of the viewport, and takes the current position along.
    void AutoScroll(EditorTrackData& trackData);
    /// A direction of view space, in the space that the drag's node is placed in.
    static Vector3D GetTargetSpaceDirection(const EditorTrackData& trackData, const Vector3D& direction);

    /// Null selects nothing.
    void SelectNode(Node* node);
    void DeleteSelectedNode();
    /// The status bar tells how it went.
    bool Save();
    /// Quits the engine; with unsaved changes, only after asking.
    void Close() override;

    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    Point2D GetNextPagePosition() const;
    void LoadPlugin(const String& path);
    void BeginDrag();
    void UpdateDrag();
    void EndDrag();
    void HandleCloseAnswer(CloseDialog::Answer answer);

    std::unique_ptr<EditorDocument> document_;
    Array<std::unique_ptr<EditorPlugin>> plugins_;
    Array<EditorPage*> pages_;
    EditorViewport& viewport_;
    StatusBar& statusBar_;
    NodePage* nodePage_ = nullptr;
    CloseDialog closeDialog_;
    os::Cursor cursor_;

    MoveTool moveTool_;
    Link<EditorTool> tool_;
    Link<Element> toolCookie_;
    Link<EditorTool> draggingTool_; ///< Null between drags.
    EditorTrackData trackData_;
};

} // namespace C4

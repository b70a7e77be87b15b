#pragma once

#include "platform/engine/scene/node/Node.h"
#include "platform/worldeditor/EditorPage.h"

namespace C4 {

class EditableTextElement;
class EditorDocument;

/// The name and the effect of the selected node, and the button that deletes it.
class NodePage final : public EditorPage {
public:
    static constexpr Type kPageType = FourCC("NODE");

    NodePage(EditorDocument& document, std::function<void()> deleteAction);

    /// Drops what has been typed and not applied. Null leaves the page empty.
    void ShowNode(Node* node);
    /// Gives the node what has been typed.
    void Apply();

    EditableTextElement& GetNameBox() const { return *name_.box; }
    EditableTextElement& GetEffectBox() const { return *effect_.box; }
    /// What will keep the game from playing the node; empty when nothing will.
    const String& GetWarning() const { return warning_; }

private:
    /// Files hold UTF-8, and a box only Latin-1. So a value is replaced only when its text has been changed.
    struct Field {
        void Show(std::string_view value, bool enabled);
        std::optional<String> TakeChange();

        EditableTextElement* box = nullptr;
        String shown;
    };

    Field AddField(int row, std::string_view label);
    String FindWarning() const;
    void Draw(Canvas& canvas, Point2D origin) override;

    EditorDocument& document_;
    std::shared_ptr<Font> font_;
    Field name_;
    Field effect_;
    PushButtonElement& deleteButton_;
    Link<Node> node_;
    String warning_;
};

} // namespace C4

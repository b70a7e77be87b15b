#include "platform/worldeditor/NodePage.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/os/Latin1.h"
#include "platform/worldeditor/EditorDocument.h"
#include "platform/worldeditor/EditorStyle.h"

namespace C4 {
namespace {

enum Row { kNameRow, kEffectRow, kDeleteRow, kWarningRow, kRowCount };

constexpr float kFirstRowTop = 30.0f;
constexpr float kRowHeight = 28.0f;
constexpr float kBoxLeft = 52.0f;
constexpr Vector2D kBoxSize{158.0f, 14.0f};
constexpr size_t kMaxTextLength = 255;

float GetRowTop(int row) {
    return kFirstRowTop + kRowHeight * static_cast<float>(row);
}

} // namespace

void NodePage::Field::Show(std::string_view value, bool enabled) {
    box->SetText(os::Utf8ToLatin1(value));
    shown = box->GetText();
    enabled ? box->Enable() : box->Disable();
}

std::optional<String> NodePage::Field::TakeChange() {
    if (box->GetText() == shown) {
        return std::nullopt;
    }
    shown = box->GetText();
    return os::Latin1ToUtf8(Text::Trim(shown));
}

NodePage::NodePage(EditorDocument& document, std::function<void()> deleteAction)
    : EditorPage(kPageType, GetRowTop(kRowCount), "Node"), document_(document), font_(Font::Get("font/Gui")),
      name_(AddField(kNameRow, "Name")), effect_(AddField(kEffectRow, "Effect")),
      deleteButton_(AddTextButton(*this, {kMargin, GetRowTop(kDeleteRow)}, "Delete", std::move(deleteAction))) {
    ShowNode(nullptr);
}

NodePage::Field NodePage::AddField(int row, std::string_view label) {
    AddChild<TextElement>({kMargin, GetRowTop(row)}, label, font_);
    return {&AddChild<EditableTextElement>({kBoxLeft, GetRowTop(row)}, kBoxSize, kMaxTextLength, font_), {}};
}

void NodePage::ShowNode(Node* node) {
    node_ = node;
    const auto* effect = node ? node->As<eff::EffectNode>() : nullptr;
    name_.Show(node ? node->GetNodeName() : "", node);
    effect_.Show(effect ? effect->GetEffectName() : "", effect);
    node ? deleteButton_.Enable() : deleteButton_.Disable();
    warning_ = FindWarning();
}

void NodePage::Apply() {
    if (!node_) {
        return;
    }
    if (const std::optional<String> name = name_.TakeChange()) {
        node_->SetNodeName(*name);
        document_.SetModified();
    }
    if (const std::optional<String> effect = effect_.TakeChange()) {
        node_->As<eff::EffectNode>()->SetEffectName(*effect);
        document_.SetModified();
    }
    warning_ = FindWarning();
}

String NodePage::FindWarning() const {
    if (!node_) {
        return {};
    }
    if (const auto* effect = node_->As<eff::EffectNode>(); effect && !effect->GetEffectSystemNode()) {
        return effect->GetEffectName().empty() ? "It has no effect yet." : "This effect cannot be loaded.";
    }
    for (const Node* other : document_.GetNodes()) {
        if (other != node_ && !other->GetNodeName().empty() && other->GetNodeName() == node_->GetNodeName()) {
            return "Another node has this name.";
        }
    }
    return {};
}

void NodePage::Draw(Canvas& canvas, Point2D origin) {
    EditorPage::Draw(canvas, origin);
    if (font_) {
        canvas.DrawText(origin + Vector2D(kMargin, GetRowTop(kWarningRow)), warning_, *font_, kWarningColor);
    }
}

} // namespace C4

#include "rkCode/gui/element/rkGuiElement.h"

#include "rkCode/gui/element/rkGuiWindow.h"

namespace C4 {
namespace {

void ForEachChild(const GuiElement& parent, void (GuiElement::*operation)()) {
    for (GuiElement& child : parent.GetSubnodes()) {
        (child.*operation)();
    }
}

} // namespace

bool IsMousePress(EventType type) {
    return type == EventType::kMouseDown || type == EventType::kRightMouseDown || type == EventType::kMiddleMouseDown;
}

bool IsMouseRelease(EventType type) {
    return type == EventType::kMouseUp || type == EventType::kRightMouseUp || type == EventType::kMiddleMouseUp;
}

GuiElement::GuiElement(GuiElementType type, float width, float height) : type_(type), size_(width, height) {}

GuiElement::~GuiElement() {
    Detach();
}

GuiWindow* GuiElement::GetOwningWindow() const {
    GuiElement* ancestor = GetParent();
    while (ancestor && ancestor->type_ != GuiElementType::kWindow) {
        ancestor = ancestor->GetParent();
    }
    return static_cast<GuiWindow*>(ancestor);
}

bool GuiElement::InsertChildBefore(GuiElement* child, GuiElement* before) {
    GuiElement* oldParent = child->GetParent();
    if (!InsertSubnodeBefore(child, before)) {
        return false;
    }
    if (oldParent) {
        oldParent->MarkAncestors();
    }
    MarkAncestors();
    child->PropagateFlags();
    return true;
}

void GuiElement::RemoveChild(GuiElement* child) {
    if (child->GetParent() == this) {
        child->Detach();
    }
}

void GuiElement::Detach() {
    if (GuiElement* parent = GetParent()) {
        parent->MarkAncestors();
        Tree::Detach();
    }
}

void GuiElement::ReleaseFocus() const {
    if (GuiWindow* window = GetOwningWindow(); window && Contains(window->GetFocusElement())) {
        window->SetFocusElement(nullptr);
    }
}

void GuiElement::SetStateFlag(GuiStateFlag flag, bool on) {
    GuiState state = state_;
    state.Set(flag, on);
    SetElementState(state);
}

void GuiElement::Suspend(GuiStateFlag flag) {
    if (GuiWindow* window = HasState(kGuiElementFocused) ? GetOwningWindow() : nullptr) {
        window->SetFocusElement(nullptr);
    }
    SetStateFlag(flag, true);
}

void GuiElement::Show() {
    SetStateFlag(kGuiElementHidden, false);
    ForEachChild(*this, &GuiElement::Show);
}

void GuiElement::Hide() {
    Suspend(kGuiElementHidden);
    ForEachChild(*this, &GuiElement::Hide);
}

void GuiElement::Enable() {
    SetStateFlag(kGuiElementDisabled, false);
    ForEachChild(*this, &GuiElement::Enable);
}

void GuiElement::Disable() {
    Suspend(kGuiElementDisabled);
    ForEachChild(*this, &GuiElement::Disable);
}

void GuiElement::Activate() {
    ForEachChild(*this, &GuiElement::Activate);
}

void GuiElement::Deactivate() {
    ForEachChild(*this, &GuiElement::Deactivate);
}

void GuiElement::SetElementPosition(Point2D position) {
    localTransform_.SetTranslation({position, 0.0f});
    PropagateFlags();
}

void GuiElement::SetElementTransform(const Transform4D& transform) {
    localTransform_ = transform;
    PropagateFlags();
}

void GuiElement::PropagateFlags() {
    transformDirty_ = true;
    MarkAncestors();
}

void GuiElement::MarkAncestors() {
    for (GuiElement* element = this; element && !element->pickBoxDirty_; element = element->GetParent()) {
        element->pickBoxDirty_ = true;
    }
}

void GuiElement::Update() {
    UpdateTransform(false);
    UpdatePickBox();
}

void GuiElement::UpdateTransform(bool parentMoved) {
    const bool moved = parentMoved || transformDirty_;
    if (moved) {
        const GuiElement* parent = GetParent();
        worldTransform_ = parent ? parent->worldTransform_ * localTransform_ : localTransform_;
        inverseWorldTransform_ = Inverse(worldTransform_);
        transformDirty_ = false;
        pickBoxDirty_ = true;
    }
    if (pickBoxDirty_) {
        for (GuiElement& child : GetSubnodes()) {
            child.UpdateTransform(moved);
        }
    }
}

void GuiElement::UpdatePickBox() {
    if (!pickBoxDirty_) {
        return;
    }
    pickBoxDirty_ = false;
    pickBox_ = CalculatePickBox();
    if (pickBox_) {
        pickBox_ = pickBox_->Moved(GetWorldPosition());
    }
    for (GuiElement& child : GetSubnodes()) {
        child.UpdatePickBox();
        if (child.pickBox_) {
            pickBox_ = pickBox_ ? pickBox_->Merged(*child.pickBox_) : child.pickBox_;
        }
    }
}

void GuiElement::RenderTree(RenderList& list) {
    // A viewport runs its world's scripts while it is drawn, and they may delete it.
    const Link<GuiElement> alive = this;
    Render(list);
    if (!alive) {
        return;
    }
    for (GuiElement& child : GetSubnodes()) {
        if (!child.HasState(kGuiElementHidden)) {
            child.RenderTree(list);
        }
    }
}

void GuiElement::Trigger() {
    if (HasState(kGuiElementDisabled)) {
        return;
    }
    if (triggerProc_) {
        // A copy, as the callback may delete this element.
        const GuiTriggerProc proc = triggerProc_;
        proc(*this);
    } else if (GuiWindow* window = GetOwningWindow()) {
        window->HandleElementTrigger(*this);
    }
}

} // namespace C4

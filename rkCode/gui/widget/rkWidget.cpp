#include "rkCode/gui/widget/rkWidget.h"

#include "rkCode/gui/widget/rkGuiMgr.h"

namespace C4 {

Widget::Widget() : Widget(std::make_unique<GuiElement>()) {}

Widget::Widget(std::unique_ptr<GuiElement> element) : element_(std::move(element)) {}

Widget::~Widget() {
    while (Widget* child = GetLastChild()) {
        child->Destroy();
    }
}

void Widget::Destroy() {
    ClearLinks();
    PrepareToLeave();
    Detach();
    delete this;
}

Widget* Widget::FindByElement(const GuiElement& element) {
    Widget* widget = this;
    while (widget && !widget->AnswersFor(element)) {
        widget = GetNextNode(widget);
    }
    return widget;
}

void Widget::Adopt(Widget* child, GuiElement& parent) {
    if (!child || child->Holds(*this)) {
        return;
    }
    child->PrepareToLeave();
    if (child->element_->GetOwningWindow() != parent.GetOwningWindow()) {
        child->element_->ReleaseFocus();
    }
    parent.AppendChild(child->element_.get());
    TakeOver(*child);
}

void Widget::Remove(Widget* widget) {
    TheGuiMgr->GetPendingWidgets().Add(widget);
}

void Widget::SetSize(int width, int height) {
    element_->SetElementSize(static_cast<float>(width), static_cast<float>(height));
    element_->PropagateFlags();
}

void Widget::SetRotation(float degrees, int pivotX, int pivotY, int x, int y) {
    const Point3D pivot(pivotX, pivotY, 0.0f);
    element_->SetElementTransform(Transform4D::Translation(pivot + Vector3D(x, y, 0.0f)) *
                                  Transform4D::Rotation(degrees * K::radians, K::z_unit) *
                                  Transform4D::Translation(-pivot));
}

void Widget::RouteWheel(Point2D mouse, int delta) {
    for (Widget* widget = this; widget; widget = GetNextNode(widget)) {
        const GuiElement& element = *widget->element_;
        const GuiRect bounds{0.0f, 0.0f, element.GetWidth(), element.GetHeight()};
        if (bounds.Moved(element.GetWorldPosition()).Contains(mouse)) {
            widget->HandleWheel(delta);
        }
    }
}

} // namespace C4

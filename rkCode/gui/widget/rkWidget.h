#pragma once

#include "rkCode/gui/element/rkGuiElement.h"
#include "rkCode/script/rkSquirrelObject.h"

namespace C4 {

/// The longest name of a script function that a widget or a message box keeps.
constexpr size_t kMaxCallbackNameLength = 63;

/// What a script holds in place of a GUI element: it owns the element, and names the function that hears of its use.
///
/// Widgets form a tree beside that of the elements, and in this one a parent owns its children. The roots are the
/// windows', the interfaces' and, for the pending widgets that are attached nowhere, the `GuiMgr`'s. Script instances
/// own no widget.
class Widget : private Tree<Widget>, public LinkTarget {
public:
    /// With a plain element, which only groups others.
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    /// The way to delete a widget that is no root: the script values that it lets go of may take its window along.
    void Destroy();

    GuiElement& GetElement() const { return *element_; }
    Widget* GetLastChild() const { return GetLastSubnode(); }
    /// Whether `widget` is this one or lies below it.
    bool Holds(const Widget& widget) const { return Contains(&widget); }
    /// The widget of this subtree that answers for the element, or null.
    Widget* FindByElement(const GuiElement& element);

    /// Takes the child from wherever it was, and puts its element under `parent`. Does nothing to null, this
    /// widget or one above it.
    void Adopt(Widget* child, GuiElement& parent);
    void Add(Widget* child) { Adopt(child, *element_); }
    /// Takes a new widget, which is not null, as the last child, and returns it.
    template <class W>
    W* AddNew(std::unique_ptr<W> child) {
        Add(child.get());
        return child.release();
    }
    /// Makes the widget pending, whoever held it. Null does nothing.
    static void Remove(Widget* widget);

    /// Empty for none.
    const String& GetCallback() const { return callback_; }
    void SetCallback(std::string_view name) { callback_ = name.substr(0, kMaxCallbackNameLength); }
    const SquirrelObject& GetCallbackData() const { return callbackData_; }
    void SetCallbackData(SquirrelObject data) { callbackData_ = std::move(data); }

    virtual void Hide() { element_->Hide(); }
    virtual void SetSize(int width, int height);
    /// Turns the element by `degrees` about the pivot, then moves it by (x, y).
    void SetRotation(float degrees, int pivotX, int pivotY, int x, int y);

    /// Gives the wheel's turn to each widget of this subtree whose rectangle holds the display point.
    void RouteWheel(Point2D mouse, int delta);

protected:
    explicit Widget(std::unique_ptr<GuiElement> element);

    /// Becomes the owner of a widget whose element is in its place already.
    void TakeOver(Widget& child) { AppendSubnode(&child); }

private:
    friend class ListElement<Widget>;
    friend class List<Widget>;
    friend class Tree<Widget>;

    virtual bool AnswersFor(const GuiElement& element) const { return &element == element_.get(); }
    /// Up is positive.
    virtual void HandleWheel(int /*delta*/) {}
    /// The widget is about to be moved or deleted.
    virtual void PrepareToLeave() {}

    std::unique_ptr<GuiElement> element_;
    String callback_;
    SquirrelObject callbackData_;
};

/// Base of a widget whose element is an `Element`.
template <class Element, class Base = Widget>
class WidgetFor : public Base {
public:
    Element& GetElement() const { return static_cast<Element&>(Widget::GetElement()); }

protected:
    explicit WidgetFor(std::unique_ptr<Element> element) : Base(std::move(element)) {}
};

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/Tree.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/render/Renderable.h"
#include "rkCode/gui/rkGuiRect.h"

#include <functional>
#include <memory>
#include <optional>

namespace C4 {

class GuiElement;
class GuiWindow;

enum class GuiElementType : Type {
    kPlain = 0,
    kText = FourCC("TEXT"),
    kCheckBox = FourCC("CHKB"),
    kScrollBar = FourCC("SCRB"),
    kSlider = FourCC("SLID"),
    kButton = FourCC("PSHB"),
    kIconButton = FourCC("INTB"),
    kPopupMenu = FourCC("POPM"),
    kMenuList = FourCC("MENU"),
    kEditBox = FourCC("EDIT"),
    kRadioButton = FourCC("RADB"),
    kBorder = FourCC("OUTL"),
    kQuad = FourCC("QUAD"),
    kImage = FourCC("IMAG"),
    kProgressBar = FourCC("PRGB"),
    kList = FourCC("LSTB"),
    kInterface = FourCC("INTR"), ///< Only a `GuiInterface` has this type.
    kWindow = FourCC("WIND"),    ///< Only a `GuiWindow` has this type.
    kViewport = FourCC("VWPT"),
    kWindowFrame = FourCC("FRAM"),
    kWindowResizer = FourCC("RSIZ"),
};

/// The part of an element under a point. A press hands it on to the moves and the release that follow.
enum class GuiPart : Type {
    kNone = 0,
    kViewport = 1,
    kButton = FourCC("BTTN"),
    kCloseBox = FourCC("CLOS"),
    kTitleBar = FourCC("TBAR"),
    kInterior = FourCC("INTR"),
    kResizer = FourCC("RSIZ"),
    kMenu = FourCC("MENU"),
    kText = FourCC("TEXT"),
    kList = FourCC("LIST"),
    kSliderBar = FourCC("SLID"),
    kIndicator = FourCC("INDC"),
    kUpButton = FourCC("UPBT"),
    kDownButton = FourCC("DNBT"),
    kPageUp = FourCC("UPPG"),
    kPageDown = FourCC("DNPG"),
};

enum class GuiStateFlag : uint32_t {
    kGuiElementDisabled = 0x1,    ///< Not picked, and never triggers.
    kGuiElementHidden = 0x2,      ///< Neither drawn nor picked.
    kGuiElementHilited = 0x4,     ///< Held down.
    kGuiElementNoBox = 0x8,       ///< A popup menu shows only its text.
    kGuiElementStyled = 0x10,     ///< Marks the buttons of script windows; it changes nothing in their look.
    kGuiElementWheel = 0x20,      ///< Gets the mouse wheel while its window is active.
    kGuiElementFocused = 0x40,    ///< Has its window's keyboard focus.
    kGuiElementFocusable = 0x80,  ///< A press or the Tab key gives it the focus.
    kGuiElementUntracked = 0x200, ///< Gets a press, but not the moves and the release after it.
    kGuiElementRadio = 0x400,     ///< A radio button in the group of its siblings.
};
using enum GuiStateFlag;
using GuiState = Flags<GuiStateFlag>;

/// It may delete the element, or anything else.
using GuiTriggerProc = std::function<void(GuiElement&)>;

/// Of any button.
bool IsMousePress(EventType type);
bool IsMouseRelease(EventType type);

/// A node of the GUI's tree of rectangles. All measures are pixels, with y growing downward.
///
/// The tree owns nothing: whoever makes an element deletes it, and it then leaves its parent and lets go of its
/// children. Later children are drawn over earlier ones, and picked before them.
class GuiElement : public Tree<GuiElement>, public LinkTarget {
public:
    explicit GuiElement(GuiElementType type = GuiElementType::kPlain, float width = 0.0f, float height = 0.0f);
    virtual ~GuiElement();
    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    GuiElementType GetType() const { return type_; }

    GuiElement* GetParent() const { return GetSuperNode(); }
    /// The nearest window above this element, if any.
    GuiWindow* GetOwningWindow() const;

    /// These move the child from wherever it was. They refuse, and answer false, to put an element under itself.
    bool AppendChild(GuiElement* child) { return InsertChildBefore(child, nullptr); }
    bool PrependChild(GuiElement* child) { return InsertChildBefore(child, GetFirstSubnode()); }
    bool InsertChildAfter(GuiElement* child, GuiElement* after) { return InsertChildBefore(child, after->Next()); }
    bool InsertChildBefore(GuiElement* child, GuiElement* before);
    void RemoveChild(GuiElement* child);
    /// Leaves the parent.
    void Detach();
    /// Takes its window's focus from this element or a descendant, before they leave that window.
    void ReleaseFocus() const;

    GuiState GetElementState() const { return state_; }
    bool HasState(GuiState flags) const { return state_.Has(flags); }
    /// Neither hidden nor disabled.
    bool IsAvailable() const { return !HasState({kGuiElementHidden, kGuiElementDisabled}); }
    /// Every change of state passes through here.
    virtual void SetElementState(GuiState state) { state_ = state; }
    void SetStateFlag(GuiStateFlag flag, bool on);

    /// These reach all descendants. Hiding or disabling an element takes the focus from it.
    virtual void Show();
    virtual void Hide();
    virtual void Enable();
    virtual void Disable();
    /// The element's window has become, or is no longer, the active one.
    virtual void Activate();
    virtual void Deactivate();

    float GetWidth() const { return size_.x; }
    float GetHeight() const { return size_.y; }
    /// The pick box follows only at the next `PropagateFlags`.
    virtual void SetElementSize(float width, float height) { size_ = {width, height}; }

    /// In the parent's space. The setters call `PropagateFlags` themselves.
    Point2D GetElementPosition() const { return localTransform_.GetTranslation(); }
    void SetElementPosition(Point2D position);
    void SetElementTransform(const Transform4D& transform);

    /// Has the next `Update` refresh the transforms and pick boxes of this element and its descendants.
    void PropagateFlags();
    /// The manager runs this on the whole tree before it draws. It visits only what has changed.
    void Update();

    /// As of the last `Update`.
    const Transform4D& GetWorldTransform() const { return worldTransform_; }
    Point2D GetWorldPosition() const { return worldTransform_.GetTranslation(); }
    Point2D DisplayToElement(Point2D point) const { return inverseWorldTransform_.TransformPoint({point, 0.0f}); }
    Point2D ElementToDisplay(Point2D point) const { return worldTransform_.TransformPoint({point, 0.0f}); }
    /// Holds the element and its descendants, in display space. It ignores rotation.
    const std::optional<GuiRect>& GetPickBox() const { return pickBox_; }

    /// The element's own box, in its own space.
    virtual std::optional<GuiRect> CalculatePickBox() const { return std::nullopt; }
    /// Points are in the element's space from here on.
    virtual GuiPart TestPickPoint(Point2D /*point*/) const { return GuiPart::kNone; }
    virtual void HandleMouseEvent(EventType /*type*/, GuiPart /*part*/, Point2D /*point*/) {}
    /// True when the event was used.
    virtual bool HandleKeyboardEvent(const KeyboardEvent& /*event*/) { return false; }
    /// Every frame between a press on the element and the release.
    virtual void TrackTask(GuiPart /*part*/, Point2D /*point*/) {}
    /// Every frame while it has the focus in the active window.
    virtual void FocusTask() {}

    virtual void Render(RenderList& /*list*/) {}
    /// This element, then its children that are not hidden.
    virtual void RenderTree(RenderList& list);

    void SetTriggerProc(GuiTriggerProc proc) { triggerProc_ = std::move(proc); }
    /// Tells the trigger callback, or else the owning window, that the element was used. The element may be gone
    /// afterwards.
    void Trigger();

    /// Shown when the mouse rests on the element; empty for none.
    const String& GetTooltipText() const { return tooltipText_; }
    void SetTooltipText(std::string_view text) { tooltipText_ = text; }

protected:
    GuiRect GetBounds() const { return {0.0f, 0.0f, size_.x, size_.y}; }

private:
    friend class GuiTooltip;

    // These would change the tree behind the back of the pick boxes.
    using Tree::AppendSubnode;
    using Tree::InsertSubnodeBefore;
    using Tree::PrependSubnode;

    void Suspend(GuiStateFlag flag);
    void MarkAncestors();
    void UpdateTransform(bool parentMoved);
    void UpdatePickBox();

    GuiElementType type_;
    GuiState state_;
    bool transformDirty_ = true;
    bool pickBoxDirty_ = true; ///< Set in all ancestors too, so it also leads `Update` to the changes.
    Vector2D size_;
    std::optional<GuiRect> pickBox_;
    Transform4D worldTransform_;
    Transform4D inverseWorldTransform_;
    Transform4D localTransform_;
    GuiTriggerProc triggerProc_;
    String tooltipText_;
    std::unique_ptr<GuiElement> tooltipBox_;
};

} // namespace C4

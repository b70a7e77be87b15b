#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/gui/element/control/rkGuiEditBox.h"
#include "rkCode/gui/element/control/rkGuiSlider.h"
#include "rkCode/gui/element/list/rkGuiSortedList.h"
#include "rkCode/gui/element/rkGuiWindow.h"

#include <deque>

namespace C4 {

class Node;

/// A developer's tool: lists the entities that are attached to a bone, moves the chosen one, and prints its transform
/// as a line of script. The entity manager owns it; closing only hides it.
class WeaponMountWindow : public GuiWindow, public Singleton<WeaponMountWindow> {
public:
    WeaponMountWindow();

    /// Makes the window, hidden. If it exists, shows it with a fresh list.
    static void Open();

    /// Loads the controls from the node that they are to move; null disables them.
    void Refresh(Node* target);

    void Close() override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    void HandleElementTrigger(GuiElement& element) override;

private:
    /// One number of the transform. The middle of the slider is 0.
    struct Row {
        Row(std::string_view title, int sliderSteps, float stepsPerUnit, const std::shared_ptr<Font>& font);

        float GetNumber() const;
        void SetNumber(float number);
        void SetField(float number);
        void SetSlider(float number);
        float GetSliderNumber() const;

        GuiText label;
        GuiSlider2 slider;
        GuiEditBox field;
        float scale;
    };

    explicit WeaponMountWindow(const std::shared_ptr<Font>& font);

    void Add(GuiElement& element, Point2D position);
    void AddRow(std::string_view title, int sliderSteps, float stepsPerUnit, const std::shared_ptr<Font>& font);
    void ListMountedEntities(const Node& root);
    void RefreshFromSelection();
    void WriteTransform();

    std::deque<Row> rows_; ///< The translation's x, y and z, then the rotation's in degrees.
    GuiEditBox output_;
    GuiSortedList list_;
    GuiButton refreshButton_;
    Link<Node> target_;
};

extern WeaponMountWindow* TheWeaponMountWindow;

} // namespace C4

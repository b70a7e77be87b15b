#include "rkCode/entity/weapon/rkWeaponMountWindow.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <algorithm>
#include <cmath>

namespace C4 {

WeaponMountWindow* TheWeaponMountWindow = nullptr;

namespace {

constexpr int kAxisCount = 3;
constexpr int kTranslationSteps = 200;
constexpr float kStepsPerMetre = 100.0f;
constexpr int kRotationSteps = 360;
constexpr float kStepsPerDegree = 1.0f;

constexpr float kRowPitch = 30.0f;
constexpr float kSliderWidth = 300.0f;
constexpr float kFieldWidth = 160.0f;
constexpr float kFieldHeight = 12.0f;
constexpr int kMaxFieldLength = 10;
constexpr int kMaxOutputLength = 255;

struct WeaponMountListItem : GuiSortedListItem {
    explicit WeaponMountListItem(ComponentEntity& mounted)
        : GuiSortedListItem(mounted.GetDefinition()->GetObjectName()), entity(&mounted) {}

    Link<ComponentEntity> entity;
};

/// An attached model hangs under a holder node, which hangs under the attach point.
bool IsMountedOnBone(const Node& node) {
    const Node* holder = node.GetSuperNode();
    const Node* point = holder ? holder->GetSuperNode() : nullptr;
    return point && point->GetNodeType() == kNodeBone;
}

} // namespace

WeaponMountWindow::Row::Row(std::string_view title, int sliderSteps, float stepsPerUnit,
                            const std::shared_ptr<Font>& font)
    : label(title, font), slider(kSliderWidth, sliderSteps), field(font, kFieldWidth, kFieldHeight, kMaxFieldLength),
      scale(stepsPerUnit) {
    SetSlider(0.0f);
    field.SetKeyFilter(&GuiEditBox::FloatNumberKeyFilter);
}

float WeaponMountWindow::Row::GetNumber() const {
    return Text::StringToFloat(field.GetText());
}

void WeaponMountWindow::Row::SetNumber(float number) {
    // The field cuts a long text, which would turn "4.371139e-08" into 4.37.
    constexpr float kPrecision = 1e4f;
    const float rounded = std::round(number * kPrecision) / kPrecision + 0.0f; // No "-0.0".
    SetField(rounded);
    SetSlider(rounded);
}

void WeaponMountWindow::Row::SetField(float number) {
    field.SetText(Text::FloatToString(number));
}

void WeaponMountWindow::Row::SetSlider(float number) {
    const auto steps = static_cast<float>(slider.GetMaximum());
    slider.SetValue(static_cast<int>(std::fmin(std::fmax(number * scale + steps / 2, 0.0f), steps)));
}

float WeaponMountWindow::Row::GetSliderNumber() const {
    const int middle = slider.GetMaximum() / 2;
    return static_cast<float>(slider.GetValue() - middle) / scale;
}

WeaponMountWindow::WeaponMountWindow() : WeaponMountWindow(Font::Get("font/Gui")) {}

WeaponMountWindow::WeaponMountWindow(const std::shared_ptr<Font>& font)
    : GuiWindow(760.0f, 210.0f, "Weapon Mount Position", {kGuiWindowTitle, kGuiWindowCloseBox}),
      Singleton(TheWeaponMountWindow), output_(font, 580.0f, kFieldHeight, kMaxOutputLength),
      list_(150.0f, 170.0f, 15.0f, font), refreshButton_("Refresh", font) {
    SetElementPosition({100.0f, 100.0f});
    for (const char* title : {"Translation X:", "Translation Y:", "Translation Z:"}) {
        AddRow(title, kTranslationSteps, kStepsPerMetre, font);
    }
    for (const char* title : {"Rotation X:", "Rotation Y:", "Rotation Z:"}) {
        AddRow(title, kRotationSteps, kStepsPerDegree, font);
    }
    Add(output_, {0.0f, 185.0f});
    refreshButton_.SetElementSize(150.0f, 25.0f);
    Add(refreshButton_, {600.0f, 185.0f});
    Add(list_, {600.0f, 5.0f});
    Refresh(nullptr);
}

void WeaponMountWindow::Add(GuiElement& element, Point2D position) {
    element.SetElementPosition(position);
    AppendChild(&element);
}

void WeaponMountWindow::AddRow(std::string_view title, int sliderSteps, float stepsPerUnit,
                               const std::shared_ptr<Font>& font) {
    const float top = kRowPitch * static_cast<float>(rows_.size());
    Row& row = rows_.emplace_back(title, sliderSteps, stepsPerUnit, font);
    Add(row.label, {0.0f, top + 5.0f});
    Add(row.slider, {100.0f, top + 10.0f});
    Add(row.field, {420.0f, top + 7.0f});
}

void WeaponMountWindow::Open() {
    if (WeaponMountWindow* window = TheWeaponMountWindow) {
        window->Show();
        TheGuiInterfaceMgr->SetActiveWindow(window);
        window->Refresh(nullptr);
        window->HandleElementTrigger(window->refreshButton_);
    } else {
        TheEntityMgr->KeepMountWindow(std::make_unique<WeaponMountWindow>());
        TheGuiInterfaceMgr->AddElement(TheWeaponMountWindow);
        TheWeaponMountWindow->Close();
    }
}

void WeaponMountWindow::Close() {
    Hide();
    TheGuiInterfaceMgr->SelectActiveWindow();
}

bool WeaponMountWindow::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.IsKeyDown(kKeyEscape)) {
        Close();
        return true;
    }
    return GuiWindow::HandleKeyboardEvent(event);
}

void WeaponMountWindow::Refresh(Node* target) {
    target_ = target;
    for (Row& row : rows_) {
        for (GuiElement* control : std::initializer_list<GuiElement*>{&row.slider, &row.field}) {
            target ? control->Enable() : control->Disable();
        }
    }
    if (!target) {
        return;
    }
    rows_.front().slider.Activate();
    rows_.front().field.Activate();

    const Transform4D& transform = target->GetNodeTransform();
    const Vector3D degrees = transform.GetEulerAngles() * K::degrees;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        rows_[axis].SetNumber(transform.GetTranslation()[axis]);
        rows_[kAxisCount + axis].SetNumber(degrees[axis]);
    }
}

void WeaponMountWindow::HandleElementTrigger(GuiElement& element) {
    const World* world = TheWorldMgr->GetWorld();
    if (!world) {
        list_.RemoveAllItems();
        Refresh(nullptr);
        return;
    }
    if (&element == &refreshButton_) {
        ListMountedEntities(*world->GetRootNode());
        return;
    }
    if (&element == &list_) {
        RefreshFromSelection();
    }
    for (Row& row : rows_) {
        if (&element == &row.slider) {
            row.SetField(row.GetSliderNumber());
        } else if (&element == &row.field) {
            row.SetSlider(row.GetNumber());
        }
    }
    if (target_) {
        WriteTransform();
    } else {
        Refresh(nullptr);
    }
}

void WeaponMountWindow::ListMountedEntities(const Node& root) {
    list_.RemoveAllItems();
    for (const Node& node : root.Subtree()) {
        ComponentEntity* entity = ComponentEntity::FromNode(&node);
        if (entity && entity->GetDefinition() && IsMountedOnBone(node)) {
            list_.AddItem(std::make_unique<WeaponMountListItem>(*entity));
        }
    }
}

void WeaponMountWindow::RefreshFromSelection() {
    if (const auto* item = static_cast<const WeaponMountListItem*>(list_.GetSelectedItem())) {
        Refresh(item->entity ? item->entity->GetModel() : nullptr);
    }
}

void WeaponMountWindow::WriteTransform() {
    Point3D translation;
    Vector3D angles;
    TextFormatter line("Transform(^, ^, ^, ^, ^, ^)");
    for (int axis = 0; axis < kAxisCount; ++axis) {
        translation[axis] = rows_[axis].GetNumber();
        line << translation[axis];
    }
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const Row& row = rows_[kAxisCount + axis];
        angles[axis] = row.GetNumber() * K::radians;
        line << row.field.GetText();
    }
    output_.SetText(line.GetText());

    Transform4D transform = Transform4D::Translation(translation);
    transform.SetEulerAngles(angles.x, angles.y, angles.z);
    target_->SetNodeTransform(transform);
}

} // namespace C4

#include "rkCode/entity/weapon/rkWeaponMountWindow.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "tests/weapon/WeaponTest.h"

namespace C4::test {
namespace {

class MountWindow : public WeaponTest {
protected:
    /// The window's controls of one type, from the top down.
    template <class T>
    static T& Control(GuiElementType type, int number = 0) {
        GuiElement* element = TheWeaponMountWindow->GetFirstSubnode();
        while (element->GetType() != type || number-- > 0) {
            element = element->Next();
        }
        return static_cast<T&>(*element);
    }

    static GuiSlider& Slider(int row) { return Control<GuiSlider>(GuiElementType::kSlider, row); }
    static GuiEditBox& Field(int row) { return Control<GuiEditBox>(GuiElementType::kEditBox, row); }
    static GuiSortedList& List() { return Control<GuiSortedList>(GuiElementType::kList); }

    static void Type(int row, std::string_view text) {
        Field(row).SetText(text);
        Field(row).Trigger();
    }
};

TEST_F(MountWindow, ListsWhatHangsOnABoneAndMovesItWhileItLives) {
    constexpr int kOutput = 6;
    engine.MakeClient(1000, 400);
    HostArmed(R"(local points = Attachable.New(); points.AddAttach("chest"); points.AddAttach("muzzle");
                 Soldier.AddComponent(points))");
    Exec(R"(a <- Attachable.Cast(me.FindComponent(kAttachable));
            a.AttachEntity(0, Pistol, Transform(0.25, 0.00000004371139, 0, 0, 0, 30));
            a.AttachEntity(1, Pistol, Transform()))");
    EXPECT_TRUE(TheWeaponMountWindow->HasState(kGuiElementHidden));
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), nullptr);

    WeaponMountWindow::Open();
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), TheWeaponMountWindow);
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_FALSE(Slider(0).IsAvailable());
    List().SelectItem(0);
    List().Trigger();
    EXPECT_EQ(List().GetSelectedItem()->GetText(), "Pistol");
    EXPECT_EQ(Field(kOutput).GetText(), "Transform(0.25, 0.0, 0.0, 0.0, 0.0, 30.0)");
    EXPECT_EQ(Slider(0).GetValue(), 125);

    Slider(0).SetValue(150);
    Slider(0).Trigger();
    Type(2, "5");
    Type(5, "90");
    EXPECT_EQ(Slider(2).GetValue(), 200);
    EXPECT_EQ(Slider(5).GetValue(), 270);
    EXPECT_EQ(Field(kOutput).GetText(), "Transform(0.5, 0.0, 5.0, 0.0, 0.0, 90)");
    const Transform4D& transform = Find("Pistol2")->GetModel()->GetNodeTransform();
    EXPECT_TRUE(Near(transform.GetTranslation(), {0.5f, 0, 5}));
    EXPECT_TRUE(Near(transform.GetColumn(0), {0, 1, 0}));

    Exec("a.DetachEntity(0)");
    engine.RunFrames(2);
    Type(0, "1");
    EXPECT_FALSE(Field(0).IsAvailable());
    List().Trigger();
    EXPECT_FALSE(Field(0).IsAvailable());

    Exec("net.DisconnectLan()");
    List().Trigger();
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_TRUE(TheWeaponMountWindow->HandleKeyboardEvent({EventType::kKeyDown, kKeyEscape, {}}));
    EXPECT_TRUE(TheWeaponMountWindow->HasState(kGuiElementHidden));
    engine.Stop();
    EXPECT_EQ(TheWeaponMountWindow, nullptr);
}

} // namespace
} // namespace C4::test

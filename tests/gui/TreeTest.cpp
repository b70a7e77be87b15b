#include "rkCode/gui/element/list/rkGuiListBox.h"
#include "rkCode/gui/element/rkGuiWindow.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <gtest/gtest.h>

#include <array>

namespace C4::test {
namespace {

TEST(GuiTree, PickBoxesFollowMovesAndRemovalsButNotResizing) {
    GuiElement root;
    GuiElement group;
    GuiQuad fixed(10, 10);
    GuiQuad moving(10, 10);
    root.Update();
    EXPECT_FALSE(root.GetPickBox());

    root.AppendChild(&fixed);
    root.AppendChild(&group);
    group.AppendChild(&moving);
    root.Update();
    group.SetElementPosition({30, 40});
    root.Update();
    EXPECT_EQ(moving.GetPickBox(), (GuiRect{30, 40, 40, 50}));
    EXPECT_EQ(root.GetPickBox(), (GuiRect{0, 0, 40, 50}));

    moving.SetElementSize(100, 100);
    root.Update();
    EXPECT_EQ(root.GetPickBox(), (GuiRect{0, 0, 40, 50}));

    fixed.AppendChild(&moving);
    root.Update();
    EXPECT_FALSE(group.GetPickBox());
    EXPECT_EQ(root.GetPickBox(), (GuiRect{0, 0, 100, 100}));

    moving.Detach();
    root.Update();
    EXPECT_EQ(root.GetPickBox(), (GuiRect{0, 0, 10, 10}));
}

TEST(GuiTree, RefusesCyclesAndOwnsNothing) {
    auto parent = std::make_unique<GuiElement>();
    GuiElement child;
    parent->AppendChild(&child);
    EXPECT_FALSE(child.AppendChild(parent.get()));
    EXPECT_FALSE(child.AppendChild(&child));
    EXPECT_EQ(child.GetParent(), parent.get());

    parent.reset();
    EXPECT_EQ(child.GetParent(), nullptr);
    child.Trigger();
}

TEST(GuiTree, PicksTheFrontmostAvailableElement) {
    GuiElement root;
    GuiElement group;
    GuiClickQuad back(10, 10);
    GuiClickQuad front(10, 10);
    root.AppendChild(&group);
    root.PrependChild(&back);
    group.AppendChild(&front);
    root.Update();
    EXPECT_EQ(GuiInterfaceMgr::PickElement(root, {10, 10}).element, &front);
    EXPECT_EQ(GuiInterfaceMgr::PickElement(root, {11, 10}).element, nullptr);
    EXPECT_EQ(GuiInterfaceMgr::PickElement(root, {5, 5}, kGuiElementWheel).element, nullptr);

    group.Disable();
    front.Enable();
    EXPECT_EQ(GuiInterfaceMgr::PickElement(root, {5, 5}).element, &back);
}

TEST(GuiTree, RebuildsOnlyForChangesThatShow) {
    struct Counting : GuiQuad {
        void Build() override { ++builds; }
        int builds = 0;
    } quad;
    const auto buildsAfterDrawing = [&] {
        RenderList list;
        quad.RenderTree(list);
        return quad.builds;
    };
    EXPECT_EQ(buildsAfterDrawing(), 1);
    quad.SetAlpha(0.5f);
    quad.SetElementState({kGuiElementHidden, kGuiElementWheel});
    EXPECT_EQ(buildsAfterDrawing(), 1);
    quad.Disable();
    EXPECT_EQ(buildsAfterDrawing(), 2);
}

class GuiListBoxTest : public testing::Test {
protected:
    GuiListBoxTest() {
        for (GuiListBoxItem& item : items) {
            box.Append(&item);
        }
    }

    /// The y of each item, or -1 for a hidden one.
    Array<float> Rows() const {
        Array<float> rows;
        for (int index = 0; const GuiListBoxItem* item = box.GetItem(index); ++index) {
            rows.push_back(item->HasState(kGuiElementHidden) ? -1 : item->GetElementPosition().y);
        }
        return rows;
    }

    std::array<GuiListBoxItem, 8> items; // They outlive the box.
    GuiListBox box{200, 20, 4, 5};
    GuiScrollBar& bar = static_cast<GuiScrollBar&>(*box.GetFirstSubnode());
};

TEST_F(GuiListBoxTest, ShowsAWindowOfItsItems) {
    EXPECT_EQ(box.GetHeight(), 120);
    EXPECT_EQ(bar.GetHeight(), 124);
    box.Show();
    EXPECT_EQ(Rows(), (Array<float>{4, 28, 52, 76, 100, -1, -1, -1}));

    box.SetFirstIndex(6);
    box.SetFirstIndex(9);
    EXPECT_EQ(Rows(), (Array<float>{-1, -1, -1, 4, 28, 52, 76, 100}));
    bar.Step(GuiPart::kUpButton);
    EXPECT_EQ(box.GetFirstIndex(), 2);
}

TEST_F(GuiListBoxTest, ItsScrollBarIsPickedOverTheLengthThatANewSpacingGivesIt) {
    box.Update();
    box.SetSpacing(10);
    box.Update();
    const GuiPick pick = GuiInterfaceMgr::PickElement(box, {190, 155});
    EXPECT_EQ(pick.element, &bar);
    EXPECT_EQ(pick.part, GuiPart::kDownButton);
}

TEST_F(GuiListBoxTest, KeepsItsFirstItemThroughChanges) {
    box.SetFirstIndex(2);
    {
        GuiListBoxItem extra;
        box.InsertBefore(&extra, &items[0]);
        EXPECT_EQ(box.GetFirstIndex(), 3);
    }
    EXPECT_EQ(box.GetFirstItem(), &items[2]);
    box.RemoveItem(&items[2]);
    EXPECT_EQ(box.GetFirstItem(), &items[1]);

    box.RemoveItem(&items[6]);
    box.RemoveItem(&items[7]);
    EXPECT_EQ(box.GetFirstIndex(), 0);
    EXPECT_TRUE(bar.HasState(kGuiElementDisabled));
    box.RemoveAll();
    EXPECT_EQ(box.GetFirstIndex(), -1);
}

TEST_F(GuiListBoxTest, RefusesWhatWouldCorruptIt) {
    GuiListBox other(200, 20, 4, 5);
    other.Append(&items[7]);
    items[0].AppendChild(&other);

    EXPECT_TRUE(box.InsertBefore(&items[1], &items[1]));
    EXPECT_FALSE(box.InsertBefore(&items[1], &items[7]));
    EXPECT_FALSE(box.RemoveItem(&items[7]));
    EXPECT_FALSE(other.Append(&items[0]));
    box.SetFirstItem(&items[7]);
    EXPECT_EQ(Rows(), (Array<float>{4, 28, 52, 76, 100, -1, -1}));
    EXPECT_EQ(box.IndexOf(&items[1]), 1);
}

} // namespace
} // namespace C4::test

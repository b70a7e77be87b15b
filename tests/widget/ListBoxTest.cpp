#include "tests/widget/WidgetTest.h"

namespace C4::test {
namespace {

/// Each item is a white quad that notes its number when it is clicked.
class ListBoxTest : public WidgetTest {
protected:
    ListBoxTest() {
        Start(R"(
            function Fill(list, count) {
                local items = [];
                for (local number = 0; number < count; ++number) {
                    items.append(list instanceof ListBoxWidget ? ListBoxItemWidget.New(number)
                                                               : ListBoxItemWidget2.New(30, number));
                    items.top().Add(Put(QuadWidget.New(50, 20), 0, 0, number));
                    list.Insert(items.top());
                }
                return items;
            }
            function Order(list) {
                local numbers = [];
                for (local item = list.GetFirstItem(); item; item = list.GetNextItem(item)) numbers.append(item.GetData());
                return numbers;
            })");
    }

    /// The y at which each drawn item starts.
    static Array<int> DrawnRows() {
        const Image frame = CaptureFrame();
        Array<int> rows;
        for (int y = 1; y < 300; ++y) {
            if (IsNear(frame.At(5, y), kWhite) && !IsNear(frame.At(5, y - 1), kWhite)) {
                rows.push_back(y);
            }
        }
        return rows;
    }
};

TEST_F(ListBoxTest, FixedRowsScrollButNeverPastTheEnd) {
    Run("list <- Put(ListBoxWidget.New(200, 20, 4, 5), 0, 0); items <- Fill(list, 8); menu.Show();");
    EXPECT_EQ(DrawnRows(), (Array<int>{4, 28, 52, 76, 100}));
    EXPECT_EQ(Eval("(list.SetFirstItemIndex(6), list.GetFirstItemIndex())"), "3");

    Wheel({100, 50}, -1);
    Wheel({100, 50}, 1);
    Wheel({300, 50}, 1); // Beside the list.
    ClickAt({190, 5});   // The bar's arrow.
    ClickAt({5, 30});
    EXPECT_EQ(TakeNotes(), "[Used 2]");

    EXPECT_EQ(Eval("(list.InsertAfter(items[7], items[1]), list.SetFirstItemIndex(1), list.GetFirstItem().GetData())"),
              "7");
    Run("list.RemoveAll()");
    EXPECT_EQ(Eval("[list.GetItemCount(), list.GetFirstItemIndex(), list.GetFirstItem(), items[0].GetData()]"),
              "[0, -1, null, 0]");
    EXPECT_EQ(DrawnRows(), Array<int>{});
}

TEST_F(ListBoxTest, TheSecondListLaysOutWhenItIsDrawn) {
    Exec("list <- Put(ListBoxWidget2.New(200, 100, 4), 0, 0); items <- Fill(list, 5);");
    EXPECT_EQ(Eval("list.GetFirstItemIndex()"), "-1");
    engine.RunFrames();
    EXPECT_EQ(DrawnRows(), (Array<int>{4, 38}));

    for (int turn = 0; turn < 5; ++turn) {
        Wheel({100, 50}, -1);
    }
    EXPECT_EQ(Eval("list.GetFirstItemIndex()"), "3");
    Run("items[4].SetLeftOffset(60); list.SetFirstItem(items[4])");
    ClickAt({5, 10});
    ClickAt({65, 10});
    EXPECT_EQ(TakeNotes(), "[Used 4]");

    Run("list.ShowScrollbar(false); list.SetSize(200, 200); list.SetSpacing(10); list.SetFirstItemIndex(0); "
        "menu.Show()");
    EXPECT_EQ(DrawnRows(), (Array<int>{10, 50, 90, 130}));
    EXPECT_EQ(CountPixels(CaptureFrame(), {184, 0, 200, 200}, kBlack), 16 * 200);
}

TEST_F(ListBoxTest, AnItemIsInOneListAtMost) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.InsertAfter(x[0], x[1])", "[[1, 0, 2], [0, 1]]"},
        {"a.InsertAfter(x[1], x[0])", "[[0, 1, 2], [0, 1]]"},
        {"a.InsertAfter(x[0], x[2])", "[[1, 2, 0], [0, 1]]"},
        {"b.InsertBefore(x[2], y[1])", "[[0, 1], [0, 2, 1]]"},
        {"b.InsertBefore(x[2], x[0])", "[[0, 1], [0, 1]]"},
        {"a.InsertBefore(x[1], x[1]); b.InsertAfter(x[1], x[1]); a.InsertBefore(y[0], null)", "[[0, 1, 2], [0, 1]]"},
        {"b.Remove(x[0]); b.SetFirstItem(x[0]); a.Remove(x[1])", "[[0, 2], [0, 1]]"},
        {"b.Delete(x[0]); ListBoxItemWidget2.Remove(y[1])", "[[1, 2], [0]]"},
        {"menu.Add(x[0]); menu.Remove(x[1]); x[2].Add(y[0])", "[[2], [1]]"},
        {"x[0].Add(b); b.Insert(x[0])", "[[0, 1, 2], [0, 1]]"},
        {"x[0].Add(b); a.RemoveAll(); b.Add(a); y[0].Add(a)", "[[], [0, 1]]"},
        {"x[0].Add(x[1]); a.DeleteAll()", "[[], [0, 1]]"},
    };
    for (const auto& [change, orders] : cases) {
        Run(R"(a <- Put(ListBoxWidget2.New(200, 100, 4), 0, 0); x <- Fill(a, 3);
               b <- Put(ListBoxWidget2.New(200, 100, 4), 0, 0); y <- Fill(b, 2);)");
        Run(change);
        EXPECT_EQ(Eval("[Order(a), Order(b)]"), orders) << change;
    }
    EXPECT_EQ(ErrorOf("x[1].GetData()"), kInvalidInstance);
    EXPECT_EQ(Eval("[b.GetPrevItem(y[0]), b.GetPrevItem(b.GetLastItem()).GetData(), a.GetNextItem(y[0])]"),
              "[null, 0, null]");
}

TEST_F(ListBoxTest, AnItemMayBeDeletedByItsOwnClickOrTakeItsWindowAlong) {
    Run(R"(list <- Put(ListBoxWidget2.New(200, 100, 4), 0, 0);
           Fill(list, 1)[0].Add(Put(ButtonWidget.New("Delete", font, 50, 20), 0, 0, @() ::list.DeleteAll())))");
    ClickAt({10, 12});
    EXPECT_EQ(Eval("list.GetItemCount()"), "0");

    Exec(R"(local window = Window("unbound"); window.Add(list);
            list.Insert(ListBoxItemWidget2.New(10, window)); list.Insert(ListBoxItemWidget2.New(10, null));)");
    Run("list.DeleteAll()");
    EXPECT_TRUE(EvalBool("Sq.Null(list)"));
}

} // namespace
} // namespace C4::test

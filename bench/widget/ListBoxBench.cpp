// A list box draws only the items in view, so its frame is to cost the same however long it is.

#include "rkCode/gui/widget/window/rkWindow.h"
#include "tests/support/Ratio.h"
#include "tests/support/TestEngine.h"

namespace C4::test {
namespace {

constexpr std::string_view kScript = R"nut(
function Fill(kind, count) {
    local font = GuiMgr.GetFont("font/Gui");
    local list = kind == 1 ? ListBoxWidget.New(400, 20, 4, 20) : ListBoxWidget2.New(400, 490, 4);
    for (local number = 0; number < count; ++number) {
        local item = kind == 1 ? ListBoxItemWidget.New(number) : ListBoxItemWidget2.New(20, number);
        item.Add(TextWidget.New("Server " + number % 10, font));
        list.Insert(item);
    }
    list.SetFirstItemIndex(count / 2);
    local window = Window("list");
    window.Add(list);
    return window;
}
)nut";

constexpr int kFramesPerRound = 100;

/// Leaves out the pixels, which cost both lists the same and would hide a difference.
void DrawFrames(GuiElement& window) {
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
        RenderList list;
        window.Update();
        window.RenderTree(list);
    }
}

void ListOf10000AgainstListOf100(benchmark::State& state) {
    TestEngine engine;
    engine.data.Write("Scripts/GameBase.nut", kScript);
    engine.MakeClient();
    engine.StartGame();
    engine.RunFrames(2);

    const auto fill = [&](int count) {
        return ScriptCallback(ScriptVM::GetRootTable(), "Fill").Call(state.range(0), count);
    };
    const SquirrelObject large = fill(10000);
    const SquirrelObject small = fill(100);
    GuiElement& largeWindow = *large.GetInstance<gui::Window>();
    GuiElement& smallWindow = *small.GetInstance<gui::Window>();
    largeWindow.Show();
    smallWindow.Show();
    MeasureRatio(state, 2.0, [&] { DrawFrames(largeWindow); }, [&] { DrawFrames(smallWindow); });
}
BENCHMARK(ListOf10000AgainstListOf100)->ArgName("kind")->Arg(1)->Arg(2)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace C4::test

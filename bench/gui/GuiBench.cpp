// What a frame of the GUI costs when nothing has changed. It is to rebuild no geometry and allocate nothing, and
// "growth", from 500 to 5,000 elements, is to stay at or below 12.

#include "platform/engine/render/GraphicsMgr.h"
#include "rkCode/gui/element/control/rkGuiEditBox.h"
#include "rkCode/gui/element/control/rkGuiSlider.h"
#include "rkCode/gui/element/rkGuiWindow.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GuiHost.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace C4::test {

namespace {

size_t rebuilds = 0;

struct CountingText : GuiText {
    using GuiText::GuiText;

    void Build() override {
        ++rebuilds;
        GuiText::Build();
    }
};

/// A window with a grid of mixed elements, which is drawn only while it is measured.
class Screen {
public:
    explicit Screen(int count) {
        const std::shared_ptr<Font> font = Font::Get("font/Gui");
        while (std::ssize(elements_) < count) {
            Add(std::make_unique<CountingText>("[#F80]Score [INIT]100", font));
            Add(std::make_unique<GuiButton>("Join", font));
            Add(std::make_unique<GuiQuad>(40.0f, 12.0f));
            Add(std::make_unique<GuiSlider>(60.0f, 10));
            Add(std::make_unique<GuiEditBox>(font, 60.0f, 12.0f, 20));
        }
        Measure();
        frameAllocations = frameRebuilds = 0;
    }

    void Measure() {
        TheGuiInterfaceMgr->AddElement(&window_);
        RunFrame();

        const size_t allocationsBefore = allocationCount;
        const size_t rebuildsBefore = rebuilds;
        bestTime = std::min(bestTime, RunFrame());
        frameAllocations += allocationCount - allocationsBefore;
        frameRebuilds += rebuilds - rebuildsBefore;
        TheGuiInterfaceMgr->RemoveElement(&window_);
    }

    double bestTime = std::numeric_limits<double>::max(); ///< Microseconds.
    size_t frameAllocations = 0;
    size_t frameRebuilds = 0;

private:
    static double RunFrame() {
        TheGraphicsMgr->BeginFrame();
        const auto start = std::chrono::steady_clock::now();
        TheGuiInterfaceMgr->InterfaceTask();
        TheGuiInterfaceMgr->Render();
        TheGraphicsMgr->EndFrame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    void Add(std::unique_ptr<GuiElement> element) {
        const size_t cell = elements_.size() % 250;
        element->SetElementPosition({cell % 10 * 78, cell / 10 * 22});
        window_.AppendChild(element.get());
        elements_.push_back(std::move(element));
    }

    GuiWindow window_{0.0f, 0.0f, "Bench", {kGuiWindowFullScreen, kGuiWindowTitle, kGuiWindowNoBackground}};
    Array<std::unique_ptr<GuiElement>> elements_;
};

void UnchangedFrame(benchmark::State& state) {
    TestEngine engine;
    engine.MakeClient();
    engine.Start();
    GuiHost::Start();
    Screen small(500);
    Screen large(5000);
    for (auto _ : state) {
        small.Measure();
        large.Measure();
    }
    state.counters["us_500"] = small.bestTime;
    state.counters["us_5000"] = large.bestTime;
    state.counters["growth"] = large.bestTime / small.bestTime;
    state.counters["allocations"] = static_cast<double>(small.frameAllocations);
    state.counters["rebuilds"] = static_cast<double>(small.frameRebuilds);
}
BENCHMARK(UnchangedFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace C4::test

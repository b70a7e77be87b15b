#include "tests/gui/GuiTest.h"

namespace C4::test {

GuiTest::GuiTest() {
    engine.data.Write("font/Fixed.font", "face = DejaVuSansMono.ttf\nsize = 10\n");
    engine.MakeClient();
    engine.options.frameTime = kFrameTime;
    engine.Start();
    GuiHost::Start();
    font = Font::Get("font/Fixed");
    window = std::make_unique<CountingWindow>(0.0f, 0.0f, "", kGuiWindowPlain);
    TheGuiInterfaceMgr->AddElement(window.get());
}

Array<DrawnQuad> GuiTest::Draw(GuiElement& element) {
    RenderList list;
    element.RenderTree(list);
    Array<DrawnQuad> quads;
    for (const Renderable& renderable : list) {
        for (size_t first = 0; first < renderable.positions.size(); first += 4) {
            const Point3D topLeft = renderable.positions[first];
            const Point3D bottomRight = renderable.positions[first + 2];
            quads.push_back({{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                             renderable.colors[first] * renderable.material.diffuse});
        }
    }
    return quads;
}

} // namespace C4::test

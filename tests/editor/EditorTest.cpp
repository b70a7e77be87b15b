#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "tests/editor/Designer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Near.h"
#include "tests/support/TestScene.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace C4::test {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

constexpr Point kSpot = Designer::kSpot;

class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        engine.data.Write("Level.gltf", MakeGltf(R"([
            {"name": "floor", "at": [-10, -1, -1], "box": [20, 2, 1], "controller": {"type": "rotr", "packed": "AAAA"},
             "connectors": {"CENT": "smoke"}, "note": {"by": "hand"}},
            {"name": "shelf", "at": [-6, 0, 0], "children": [
                {"name": "smoke", "at": [0, 2, 3], "effect": "Effect/Steam", "note": 7, "children": [
                    {"name": "mark", "at": [1, 0, 0], "locator": "SPWN"}]}]},
            {"name": "雪", "at": [6, 0, 6], "effect": "Effect/Motes"},
            {"name": "prop", "at": [6, 0, 0], "model": "Prop"},
            {"name": "crate", "model": "Crate", "controller": {"type": "COMP"}}])",
                                                 R"({"properties": [{"type": "NAVM", "settings": {"a": 1}}]})"));
        engine.data.Write("Prop.gltf", MakeGltf(R"([{"name": "inner", "effect": "Effect/Steam"}])"));
        engine.UseSample();
        engine.MakeClient();
        engine.Start();
    }

    Json ReadLevel() const { return Json::parse(engine.data.Read("Level.gltf")); }

    static void CloseWindow(Designer& designer) {
        TheInputMgr->Post(raw::CloseWindow{});
        designer.RunFrames();
    }

    TestEngine engine;
};

TEST_F(EditorTest, TheToolPlacesOneNodeForEachPressOfItsButton) {
    Designer designer(engine, "Level");
    EditorDocument& document = designer.editor.GetDocument();
    const size_t count = document.GetNodes().size();
    EXPECT_EQ(designer.editor.FindPage(FourCC("VRTL"))->GetTitle(), "Vortel");
    const auto expectEngaged = [&](bool engaged) {
        EXPECT_EQ(designer.GetToolButton().IsHighlighted(), engaged);
        EXPECT_EQ(designer.editor.GetCurrentCursor(), engaged ? Editor::kPlacementCursor : Editor::kDefaultCursor);
    };

    designer.EngageTool();
    expectEngaged(true);
    designer.Keys({kVirtualKeyEscape});
    expectEngaged(false);
    designer.Drag(kSpot, kSpot + Point(20, 0));
    EXPECT_FALSE(document.IsModified());

    const Node& node = designer.Place({20, 0});
    expectEngaged(false);
    EXPECT_TRUE(node.Is<eff::EffectNode>());
    EXPECT_EQ(designer.IconOf(node), kSpot);
    EXPECT_EQ(node.GetWorldPosition().y, 0.0f);
    designer.Drag(kSpot + 50, kSpot + 50 + Point(20, 0));
    EXPECT_EQ(document.GetNodes().size(), count + 1);
    EXPECT_THAT(engine.Log(), Not(HasSubstr("EffectPageIcon")));
}

TEST_F(EditorTest, ALongEnoughDragTurnsTheNodeAndShiftKeepsOneAxis) {
    const struct {
        Vector2D drag; // Pixels, with y down.
        bool shift;
        Vector3D x, z;
    } cases[] = {
        {{0, 3}, false, K::x_unit, K::z_unit},   {{0, 7}, false, K::x_unit, K::z_unit},
        {{9, 0}, false, K::x_unit, -K::y_unit},  {{-30, -40}, false, {-0.6f, 0, 0.8f}, -K::y_unit},
        {{11, 10}, true, K::x_unit, -K::y_unit}, {{10, -11}, true, K::z_unit, -K::y_unit},
        {{6, 7}, true, K::x_unit, K::z_unit},
    };
    Designer designer(engine, "Level");
    for (const auto& [drag, shift, x, z] : cases) {
        SCOPED_TRACE(testing::Message() << drag.x << ", " << drag.y);
        (shift ? PressKey : ReleaseKey)(kVirtualKeyLeftShift);
        const Transform4D transform = designer.Place(drag).GetWorldTransform();
        EXPECT_TRUE(Near(transform.GetColumn(0), x));
        EXPECT_TRUE(Near(transform.GetColumn(1), glm::cross(z, x)));
        EXPECT_TRUE(Near(transform.GetColumn(2), z));
    }
}

TEST_F(EditorTest, InAnIdentityViewEightUnitsAreTooShortAndATieIsVertical) {
    Designer designer(engine, "Level");
    designer.EngageTool();
    MoveMouse(kSpot);
    PressKey(kVirtualKeyLeftShift);
    designer.RunFrames();
    EditorTool& tool = *designer.editor.GetCurrentTool();
    EditorTrackData data;
    ASSERT_TRUE(tool.BeginTool(designer.editor, data));
    const auto track = [&](Point2D to) {
        data.currentPosition = to;
        EXPECT_TRUE(tool.TrackTool(designer.editor, data));
        return data.trackNode->GetNodeTransform().GetMatrix3D();
    };
    EXPECT_EQ(track({8, 0}), Matrix3D(1.0f));
    EXPECT_EQ(track({9, 0}), Matrix3D(K::x_unit, -K::y_unit, -K::z_unit));
    EXPECT_TRUE(Near(track({10, 10})[0], K::y_unit));
    EXPECT_TRUE(Near(track({3, 0})[0], K::y_unit));
}

TEST_F(EditorTest, OnlyTheFilesOwnEffectNodesAreSelectedAndAMoveKeepsTheDepth) {
    Designer designer(engine, "Level");
    const EditorViewport& viewport = designer.editor.GetViewport();
    for (const char* name : {"floor", "mark", "inner"}) {
        EXPECT_EQ(designer.Find(name)->GetManipulator(), nullptr) << name;
    }

    Node& smoke = *designer.Find("smoke");
    const Point icon = designer.IconOf(smoke);
    designer.Drag(icon + 9, icon + 9 + Point(2, 0));
    EXPECT_EQ(viewport.GetSelectedNode(), &smoke);
    EXPECT_EQ(designer.GetNodePage().GetEffectBox().GetText(), "Effect/Steam");
    designer.ClickAt(designer.IconOf(*designer.Find("雪")));
    designer.ClickAt(icon - 20);
    EXPECT_EQ(viewport.GetSelectedNode(), nullptr);
    EXPECT_FALSE(designer.editor.GetDocument().IsModified());
    EXPECT_NE(designer.Find("雪"), nullptr);

    designer.Drag(icon + 9, icon + 9 + Point(40, -30));
    EXPECT_EQ(designer.IconOf(smoke), icon + Point(40, -30));
    EXPECT_EQ(smoke.GetWorldPosition().y, 2.0f);
    EXPECT_TRUE(designer.editor.GetDocument().IsModified());
}

TEST_F(EditorTest, ThePictureFollowsPansZoomsAndDragsBeyondTheEdge) {
    Designer designer(engine, "Level");
    const EditorViewport& viewport = designer.editor.GetViewport();
    const Node& smoke = *designer.Find("smoke");
    const Point icon = designer.IconOf(smoke);
    const float scale = viewport.GetScale();
    MoveMouse(icon);
    TurnWheel(2);
    designer.Drag(kSpot, kSpot + Point(30, -60), kVirtualKeyRightButton);
    EXPECT_LT(viewport.GetScale(), scale);
    const Point moved = designer.IconOf(smoke);
    EXPECT_LE(glm::distance(Point2D(moved), Point2D(icon + Point(30, -60))), 1.0f);

    // The floor's top edge is drawn where the viewport says that it is.
    const Point edge = viewport.WorldToDisplay({0, 0, 0});
    const Image frame = CaptureFrame();
    const auto at = [&](Point point) { return frame.pixels[point.y * frame.width + point.x]; };
    EXPECT_TRUE(IsNear(at(edge - Point(0, 2)), at({790, 10})));
    EXPECT_FALSE(IsNear(at(edge + Point(0, 2)), at({790, 10})));
    EXPECT_TRUE(IsNear(at(moved), {255, 240, 170, 255}, 30));

    // Keys wait for the end of a drag.
    MoveMouse(moved);
    PressKey(kVirtualKeyLeftButton);
    MoveMouse({850, moved.y});
    designer.Keys({kVirtualKeyDelete});
    designer.RunFrames(10);
    EXPECT_LT(viewport.WorldToDisplay({0, 0, 0}).x, static_cast<float>(edge.x - 50));
    EXPECT_NEAR(designer.IconOf(smoke).x, 850, 1);
}

TEST_F(EditorTest, SavingKeepsAllThatTheEditorDoesNotUnderstand) {
    Json expected = ReadLevel();
    Designer designer(engine, "Level");
    designer.RunFrames(5);
    auto& node = *designer.Place().As<eff::EffectNode>();
    designer.Describe("caf\xE9", "Effect/Embers");
    EXPECT_TRUE(node.Playing());
    EXPECT_EQ(designer.GetNodePage().GetWarning(), "");

    // What is still being typed is saved too.
    designer.ClickAt(designer.IconOf(*designer.Find("smoke")));
    TapKey(kVirtualKeyTab);
    TypeText("2");
    designer.Save();
    EXPECT_FALSE(designer.editor.GetDocument().IsModified());

    const Json saved = ReadLevel();
    EXPECT_EQ(saved["nodes"].back()["name"], "café");
    EXPECT_EQ(saved["nodes"].back()["extras"]["effect"], "Effect/Embers");
    for (Json& entry : expected["nodes"]) {
        if (entry["name"] == "smoke") {
            entry["name"] = "smoke2";
        } else if (entry["name"] == "floor") {
            entry["extras"]["connectors"]["CENT"] = "smoke2";
        }
    }
    Json& topNodes = expected["scenes"][0]["nodes"];
    topNodes.insert(topNodes.end() - 1, expected["nodes"].size());
    expected["nodes"].push_back(saved["nodes"].back());
    EXPECT_EQ(Json::diff(expected, saved), Json::array());
}

TEST_F(EditorTest, WarnsOfWhatTheGameCouldNotPlay) {
    Designer designer(engine, "Level");
    designer.Place();
    EXPECT_EQ(designer.GetNodePage().GetWarning(), "It has no effect yet.");
    designer.Describe("floor", "Effect/Steam");
    EXPECT_EQ(designer.GetNodePage().GetWarning(), "Another node has this name.");
    designer.Keys({kVirtualKeyTab});
    designer.Describe("2", "y");
    EXPECT_EQ(designer.GetNodePage().GetWarning(), "This effect cannot be loaded.");
    EXPECT_EQ(designer.Find("floor2")->GetFirstSubnode(), nullptr);
}

TEST_F(EditorTest, DeletingLeavesWhatWasBelowTheNode) {
    {
        Designer designer(engine, "Level");
        designer.ClickAt(designer.IconOf(*designer.Find("smoke")));
        designer.Keys({kVirtualKeyDelete});
        designer.Save();
    }
    const Designer again(engine, "Level");
    EXPECT_EQ(again.Find("smoke"), nullptr);
    EXPECT_TRUE(Near(again.Find("mark")->GetWorldPosition(), {-5, 2, 3}));
}

TEST_F(EditorTest, ClosingAsksAboutUnsavedChangesAndStaysWhenTheyCannotBeSaved) {
    Designer designer(engine, "Level");
    designer.Place();
    CloseWindow(designer);
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow()->GetTitle(), "Unsaved changes");
    designer.Keys({kVirtualKeyEscape});
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), &designer.editor);

    std::filesystem::remove(engine.data.Path("Level.gltf"));
    engine.data.Write("Level.gltf/in the way", "");
    CloseWindow(designer);
    designer.Keys({kVirtualKeyEnter});
    EXPECT_THAT(designer.editor.GetStatusBar().GetMessage(), HasSubstr("cannot be written"));

    std::filesystem::remove_all(engine.data.Path("Level.gltf"));
    engine.data.Write("Level.gltf", "exported anew");
    CloseWindow(designer);
    designer.Keys({kVirtualKeyEnter});
    EXPECT_THAT(designer.editor.GetStatusBar().GetMessage(), HasSubstr("another program"));
    EXPECT_EQ(engine.data.Read("Level.gltf"), "exported anew");
    EXPECT_FALSE(TheEngine->IsQuitting());

    CloseWindow(designer);
    designer.Keys({kVirtualKeyEnter});
    EXPECT_TRUE(TheEngine->IsQuitting());
    EXPECT_EQ(ReadLevel()["nodes"].back()["extras"]["effect"], "");
}

TEST_F(EditorTest, DiscardingLeavesTheFileAlone) {
    const Json before = ReadLevel();
    Designer designer(engine, "Level");
    designer.Place();
    CloseWindow(designer);
    const auto& children = TheInterfaceMgr->GetActiveWindow()->GetChildren();
    designer.ClickAt(children.rbegin()[1]->GetWorldPosition() + 1.0f);
    EXPECT_TRUE(TheEngine->IsQuitting());
    EXPECT_EQ(ReadLevel(), before);
}

TEST_F(EditorTest, ALinkedFileIsSavedWhereTheLinkLeadsAndStaysALink) {
    std::filesystem::create_symlink("Level.gltf", engine.data.Path("Linked.gltf"));
    Designer designer(engine, "Linked");
    designer.Place();
    designer.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(engine.data.Path("Linked.gltf")));
    EXPECT_EQ(ReadLevel()["nodes"].back()["extras"]["effect"], "");
}

TEST_F(EditorTest, GoesOnWithoutPluginsThatAreMissingOrBroken) {
    engine.data.Write("broken.so", "no library");
    Designer(engine, "Level").RunFrames();
    Designer designer(engine, "Level", {engine.data.Path("missing.so"), engine.data.Path("broken.so"), "libm.so.6"});
    EXPECT_EQ(CountOf(engine.Log(), "Cannot load a plug-in"), 3);
    EXPECT_EQ(designer.editor.FindPage(FourCC("VRTL")), nullptr);
    EXPECT_EQ(designer.Find("smoke")->GetManipulator(), nullptr);
    CloseWindow(designer);
    EXPECT_TRUE(TheEngine->IsQuitting());
}

TEST(EditorHost, OpensAWorldOrSaysInOneLineWhyNot) {
    UseHeadlessDevices();
    const TempFolder folder;
    folder.Write("Empty.gltf", MakeGltf());
    folder.Write("Broken.gltf", "{");
    const struct {
        const char *world, *variable, *complaint;
    } cases[] = {{"Missing", "dedicated=0", "no data folder has"},
                 {"Broken", "dedicated=0", "Broken.gltf"},
                 {"Empty", "dedicated=1", "needs a display"},
                 {"Empty", "dedicated=0", ""}};
    for (const auto& [world, variable, complaint] : cases) {
        ChildProcess host({ProgramPath("rk3d"), "--home", folder.Path(), "--data", folder.Path(), "--set", variable,
                           "--frames", "2", "--editor", world});
        const int failures = *complaint ? 1 : 0;
        EXPECT_EQ(host.Wait(), failures);
        EXPECT_THAT(host.Output(), HasSubstr(complaint));
        EXPECT_EQ(CountOf(host.Output(), "\n"), failures) << host.Output();
    }
    EXPECT_THAT(folder.Read("Log.html"), HasSubstr("Loaded the plug-in Vortel."));
}

} // namespace
} // namespace C4::test

#include "platform/engine/base/File.h"
#include "platform/engine/base/Packer.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/entity/navigation/rkNavMeshBuilder.h"
#include "rkCode/entity/navigation/rkNavMeshData.h"
#include "rkCode/entity/navigation/rkNavMeshProperties.h"
#include "tests/bots/BotTest.h"
#include "tests/support/TestMaze.h"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <chrono>
#include <filesystem>

namespace C4::test {
namespace {

TEST(NavMeshSettings, BecomeWholeCells) {
    const rcConfig config = MakeRecastConfig({});
    EXPECT_THAT((Array<int>{config.walkableHeight, config.walkableClimb, config.walkableRadius, config.maxEdgeLen,
                            config.minRegionArea, config.mergeRegionArea}),
                ::testing::ElementsAre(10, 5, 2, 39, 2500, 400));
}

TEST(NavMeshSettings, SurvivePackingAndTakeOnlyWhatTheyKnow) {
    const auto unpack = [](uint32_t claimed, int present, NavMeshProperty& property) {
        Packer packer;
        packer(uint32_t{0}, claimed);
        for (int i = 1; i <= present; ++i) {
            packer(static_cast<float>(i));
        }
        packer(uint32_t{8});
        Unpacker unpacker(packer.GetBytes());
        property.Unpack(unpacker);
        return unpacker.Ok();
    };
    NavMeshProperty property;
    EXPECT_EQ(property.GetConfig().flags.GetBits(), 7u);
    EXPECT_FALSE(unpack(UINT32_MAX, 3, property));
    ASSERT_TRUE(unpack(12, 12, property));

    Packer packer;
    property.Pack(packer);
    EXPECT_EQ(packer.GetSize(), 4u + 4 + 44);
    NavMeshProperty copy;
    Unpacker unpacker(packer.GetBytes());
    copy.Unpack(unpacker);
    ASSERT_EQ(copy.GetSettingCount(), 18);
    String shown;
    for (int i = -1; i <= copy.GetSettingCount(); ++i) {
        if (const auto setting = copy.GetSetting(i); !setting) {
            shown += "- ";
        } else if (const auto* text = setting->As<TextSetting>()) {
            shown += text->GetText() + ' ';
        } else if (const auto* boolean = setting->As<BooleanSetting>()) {
            shown += boolean->GetValue() ? "on " : "off ";
        }
    }
    EXPECT_EQ(shown, "- 1.0 2.0 3.0 4.0 5.0 6.0 7 8 9 10.0 off off off on - ");
}

TEST(NavMeshBounds, AreWholeNumbersAroundTheOriginOrACubeAroundTheWorld) {
    Node root;
    Node& box = *root.AppendSubnode(std::make_unique<BoxGeometry>(Vector3D(7.8f, 8.1f, 3)));
    box.SetNodePosition({2.7f, -3.2f, 5});
    EXPECT_EQ(FindNavMeshBounds(root).min, Point3D(-1.5f * root.GetBoundingSphere().radius));

    box.AddProperty(std::make_unique<NavMeshBoundingBoxProperty>());
    EXPECT_EQ(FindNavMeshBounds(root).min, Point3D(0, -4, 0));
    EXPECT_EQ(FindNavMeshBounds(root).max, Point3D(10, 3, 8));
}

TEST(NavMeshData, IsRefusedWithTheReasonWhenCutShortOrInconsistent) {
    struct Sections {
        explicit Sections(ByteArray& data)
            : header(reinterpret_cast<dtMeshHeader*>(data.data())), vertices(reinterpret_cast<float*>(header + 1)),
              polygons(reinterpret_cast<dtPoly*>(vertices + 3 * header->vertCount)),
              details(reinterpret_cast<dtPolyDetail*>(reinterpret_cast<dtLink*>(polygons + header->polyCount) +
                                                      header->maxLinkCount)),
              triangles(reinterpret_cast<uint8_t*>(details + header->polyCount)),
              tree(reinterpret_cast<dtBVNode*>(triangles + 4 * header->detailTriCount)) {}

        dtMeshHeader* header;
        float* vertices;
        dtPoly* polygons;
        dtPolyDetail* details;
        uint8_t* triangles;
        dtBVNode* tree;
    };
    const std::pair<std::function<void(Sections)>, std::string_view> faults[] = {
        {[](Sections s) { s.header->magic = FourCC("NAVM"); }, "it is not a navigation mesh"},
        {[](Sections s) { s.header->version = 2; }, "it is of another version"},
        {[](Sections s) { s.header->y = 1; }, "it is one tile of a larger mesh"},
        {[](Sections s) { s.header->offMeshConCount = 1; }, "it has off-mesh connections"},
        {[](Sections s) { s.header->polyCount = 0; }, "it has no polygons"},
        {[](Sections s) { s.header->vertCount = -1; }, "its counts do not agree"},
        {[](Sections s) { s.header->detailMeshCount -= 1; }, "its counts do not agree"},
        {[](Sections s) { s.header->bmax[0] = s.header->bmin[0]; }, "its bounds are out of range"},
        {[](Sections s) { s.header->bvNodeCount += 1 << 28; }, "it is cut short"}, // The same size, in 32 bits.
        {[](Sections s) { s.vertices[0] = 1e30f; }, "a vertex is out of range"},
        {[](Sections s) { s.vertices[1] = NAN; }, "a vertex is out of range"},
        {[](Sections s) { s.polygons->vertCount = 7; }, "a polygon is broken"},
        {[](Sections s) { s.polygons->verts[2] = s.header->vertCount; }, "a polygon is broken"},
        {[](Sections s) { s.polygons->neis[0] = s.header->polyCount + 1; }, "a polygon is broken"},
        {[](Sections s) { s.polygons->setType(DT_POLYTYPE_OFFMESH_CONNECTION); }, "it has off-mesh connections"},
        {[](Sections s) { s.details->triBase = UINT32_MAX; }, "the detail of a polygon is broken"},
        {[](Sections s) { s.details->triCount = 0; }, "the detail of a polygon is broken"},
        {[](Sections s) { s.details->vertCount = 1; }, "the detail of a polygon is broken"},
        {[](Sections s) { s.triangles[0] = s.polygons->vertCount; }, "the detail of a polygon is broken"},
        {[](Sections s) { s.tree->i = s.header->polyCount; }, "its search tree is broken"},
        {[](Sections s) { s.tree->i = INT32_MIN; }, "its search tree is broken"},
    };
    const ByteArray sound = MakeMazeData();
    ASSERT_EQ(FindNavMeshDataFault(sound), "");
    for (const auto& [fault, reason] : faults) {
        ByteArray data = sound;
        fault(Sections(data));
        EXPECT_EQ(FindNavMeshDataFault(data), reason) << "fault " << &fault - &faults[0].first;
    }
    ByteArray longer = sound;
    longer.push_back(0);
    EXPECT_EQ(FindNavMeshDataFault(longer), "it goes on past its end");
    for (ByteArray data = sound; !data.empty();) {
        data.pop_back();
        ASSERT_EQ(FindNavMeshDataFault(data), "it is cut short") << data.size();
    }
}

using NavMeshes = BotTest;

TEST_F(NavMeshes, AreSavedAndThenLoadedInPlaceOfABuild) {
    StartBots();
    Load(kFace, unsaved);
    EXPECT_TRUE(IsOnMesh({20, 0, 20}));
    Load(kFace, R"("Autogenerate NavMesh": false)");
    EXPECT_FALSE(GetNavMesh().GetDetourMesh());

    Load(kFace);
    const String saved = engine.home.Read("Data/W/W.nav");
    ASSERT_NE(saved, "");
    Load("", R"("Autogenerate NavMesh": false)");
    EXPECT_TRUE(IsOnMesh({20, 0, 20}));
}

TEST_F(NavMeshes, ThatAreLoadedAreNamedAndThoseOlderThanTheirWorldAreReported) {
    using namespace std::chrono_literals;
    StartBots();
    Load(kFace);
    const String world = engine.data.Path("WorldFile/W.gltf");
    const auto loadAged = [&](const String& mesh, std::chrono::hours worldAge, std::chrono::hours meshAge) {
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(world, now - worldAge);
        std::filesystem::last_write_time(mesh, now - meshAge);
        ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/W"), WorldResult::kOkay);
        EXPECT_TRUE(IsOnMesh({20, 0, 20}));
    };
    const String saved = engine.home.Path("Data/W/W.nav");
    const String stale = "The saved bots' mesh " + saved + " is older than " + world + ", so it may not fit: delete it";
    loadAged(saved, 2h, 1h);
    EXPECT_EQ(CountOf(engine.Log(), "The bots' mesh is the saved " + saved + '.'), 1) << engine.Log();
    EXPECT_EQ(CountOf(engine.Log(), stale), 0);
    loadAged(saved, 1h, 2h);
    EXPECT_EQ(CountOf(engine.Log(), stale), 1) << engine.Log();

    // One that comes with the data is as old as its copy.
    const String shipped = engine.data.Path("W.nav");
    std::filesystem::rename(saved, shipped);
    loadAged(shipped, 1h, 2h);
    EXPECT_EQ(CountOf(engine.Log(), "The bots' mesh is the saved " + shipped + '.'), 1) << engine.Log();
}

TEST_F(NavMeshes, NameEachSpawnPointOffTheMeshOnceWhenThereAreBots) {
    const String spawns = kFace + R"(, {"at": [10, -2, 10], "box": [4, 4, 4]},
        {"name": "open", "at": [20, 0, 1], "locator": "SPWN"}, {"name": "walled", "at": [12, 0, 11], "locator": "SPWN"},
        {"name": "outside", "at": [60, 0, 5], "locator": "SPWN"}, {"name": "no kind", "at": [60, 0, 5], "locator": "SPWO"})";
    const auto offMesh = [](std::string_view name) { return "The spawn point \"" + String(name) + "\" at ("; };
    StartBots();
    Load(spawns, unsaved);
    EXPECT_EQ(CountOf(engine.Log(), offMesh("walled") + "12.0, 0.0, 11.0) is off the bots' mesh"), 1) << engine.Log();
    EXPECT_EQ(CountOf(engine.Log(), offMesh("outside")), 1);
    EXPECT_EQ(CountOf(engine.Log(), offMesh("open")), 0);
    EXPECT_EQ(CountOf(engine.Log(), offMesh("no kind")), 0);

    StartWith("");
    Load(spawns, unsaved);
    EXPECT_EQ(CountOf(engine.Log(), "is off the bots' mesh"), 0) << "a game without bots";
}

TEST_F(NavMeshes, ThatAreSavedBrokenAreReportedOnceAndBuiltAnewIfTheSettingsSaySo) {
    StartBots();
    Load(kFace);
    const String cut = engine.home.Read("Data/W/W.nav").substr(0, 100);
    engine.home.Write("Data/W/W.nav", cut);
    constexpr std::string_view kReport = "The navigation mesh W.nav is refused: it is cut short.";

    Load(kFace, R"("Autogenerate NavMesh": false)");
    EXPECT_EQ(Eval("bots.GetNavigation().FindPath(V(5, 5), V(9, 9))"), "false");
    EXPECT_EQ(CountOf(engine.Log(), kReport), 1);

    Load(kFace, unsaved);
    EXPECT_TRUE(IsOnMesh({20, 0, 20}));
    EXPECT_EQ(engine.home.Read("Data/W/W.nav"), cut);
    EXPECT_EQ(CountOf(engine.Log(), kReport), 2);

    Load(kFace);
    Load(kFace, R"("Autogenerate NavMesh": false)");
    EXPECT_TRUE(IsOnMesh({20, 0, 20}));
    EXPECT_EQ(CountOf(engine.Log(), kReport), 3) << "the new one is sound";
}

TEST_F(NavMeshes, AreNotSavedUnderANameThatDoesNotFit) {
    StartBots();
    for (const String& name : {String(43, 'n'), String(".")}) {
        Load(kFace, "", name);
        EXPECT_TRUE(IsOnMesh({20, 0, 20})) << name;
        EXPECT_FALSE(FileMgr::IsFolder(engine.home.Path("Data"))) << name;
    }
    Load(kFace, "", String(42, 'n'));
    EXPECT_TRUE(FileMgr::IsFolder(engine.home.Path("Data")));
}

TEST_F(NavMeshes, AvoidAllGeometryButTheMovingAndTheExcluded) {
    StartBots();
    Load(kFace + R"(,
        {"at": [4, -2, 4], "box": [4, 4, 4], "disabled": true},
        {"at": [14, -2, 4], "box": [4, 4, 4], "exclude": "navigation"},
        {"at": [24, -2, 4], "box": [4, 4, 4], "controller": {"type": "rotr"}})");
    EXPECT_FALSE(IsOnMesh({4, 0, 6}));
    EXPECT_TRUE(IsOnMesh({14, 0, 6}));
    EXPECT_TRUE(IsOnMesh({24, 0, 6}));
}

TEST_F(NavMeshes, AreMissingWhenThereIsNoRoomOrTheSettingsAreAbsurd) {
    StartBots();
    for (const char* nodes : {"", R"({"box": [10, 1, 10]})", R"({"box": [40, 40, 1]})", R"({"box": [1e6, 1, 1e6]})"}) {
        Load(nodes);
        EXPECT_EQ(Eval("bots.GetNavigation()"), "null") << nodes;
    }
    for (const char* setting :
         {R"("Cell Size": 0)", R"("Cell Size": -1)", R"("Cell Size": 0.001)", R"("Cell Size": 1000)",
          R"("Cell Height": 0)", R"("Cell Height": 0.0001)", R"("Cell Height": 100000)", R"("Radius": 38.5)",
          R"("Radius": -1)", R"("Height": 99999999999)", R"("Max Climb": -99999999999)",
          R"("Min Region Size": 99999999999)"}) {
        Load(kFace, setting);
        EXPECT_FALSE(GetNavMesh().GetDetourMesh()) << setting;
    }
    EXPECT_EQ(engine.home.Read("Data/W/W.nav"), "");
}

TEST_F(NavMeshes, OfTheSampleAreShippedAsItsLevelBuildsThem) {
    engine.UseSample();
    StartBots();
    std::remove(engine.data.Path("WorldFile/TestLevel.gltf").c_str()); // It hides the sample's.
    ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/TestLevel"), WorldResult::kOkay) << engine.Log();
    const std::optional<ByteArray> built = BuildNavMeshData(*GetWorld().GetRootNode(), GetNavMesh().GetConfig());
    ASSERT_TRUE(built);
    if (TheResourceMgr->GetResource("TestLevel", "nav") != built) {
        const String fresh = FileMgr::GetInstallFolder() + "/TestLevel.nav";
        File::Write(fresh, *built);
        FAIL() << "The level has changed: copy " << fresh << " to sample/Data/TestLevel/.";
    }
}

TEST_F(NavMeshes, OfTheSampleJoinEverySpawnPointAndPickUp) {
    engine.UseSample();
    StartBots();
    std::remove(engine.data.Path("WorldFile/TestLevel.gltf").c_str()); // It hides the sample's.
    ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
    Array<Point3D> places;
    for (const Node& node : GetWorld().GetRootNode()->Subtree()) {
        if (node.GetNodeName().starts_with("spawn")) {
            places.push_back(node.GetWorldPosition() + K::z_unit);
        } else if (node.GetNodeName().starts_with("pickup")) {
            places.push_back(node.GetWorldPosition());
        }
    }
    ASSERT_GE(places.size(), 16u);
    Navigation* navigation = GetNavMesh().GetNavigation();
    ASSERT_TRUE(navigation);
    for (const Point3D& from : places) {
        for (const Point3D& to : places) {
            ASSERT_TRUE(navigation->FindPath(from, to)) << from.x << ' ' << from.z << " to " << to.x << ' ' << to.z;
            const auto path = navigation->GetPath();
            for (size_t i = 1; i < path.size(); ++i) {
                ASSERT_FALSE(GetWorld().DetectCollision(path[i - 1], path[i], 0.3f, CollisionKind::kCharacter))
                    << path[i].x << ' ' << path[i].z;
            }
        }
    }
}

} // namespace
} // namespace C4::test

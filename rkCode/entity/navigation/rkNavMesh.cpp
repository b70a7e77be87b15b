#include "rkCode/entity/navigation/rkNavMesh.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/File.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/scene/World.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/navigation/rkDebugDrawing.h"
#include "rkCode/entity/navigation/rkNavMeshBuilder.h"
#include "rkCode/entity/navigation/rkNavMeshProperties.h"
#include "rkCode/entity/navigation/rkNavMeshWindow.h"

#include <filesystem>

namespace C4 {

namespace {

constexpr const char* kNavMeshResourceType = "nav";
constexpr size_t kMaxSavePathLength = 95;

// The drawing floats in front of the surface that the mesh lies on.
constexpr Vector3D kTriangleLift{0.0f, -0.2f, 0.0f};
constexpr Vector3D kEdgeLift{0.0f, -0.21f, 0.0f};
constexpr ColorRGBA kTriangleColor{0.0f, 196 / 255.0f, 1.0f, 64 / 255.0f};
constexpr ColorRGBA kEdgeColor{0.0f, 48 / 255.0f, 64 / 255.0f, 1.0f};

/// The world's name without its folders.
String GetShortName(const World& world) {
    const String name = File::WithForwardSlashes(world.GetWorldName());
    return name.substr(name.rfind('/') + 1);
}

/// Where a saved mesh was found: its file, or its name inside a pack.
String DescribeSavedMesh(const String& name) {
    return TheResourceMgr->GetResourcePath(name, kNavMeshResourceType).value_or(name + '.' + kNavMeshResourceType);
}

/// Where a build is saved, in the home folder.
String GetSavePath(const String& name) {
    return "Data/" + name + '/' + name + '.' + kNavMeshResourceType;
}

/// The world's file if it has been written since the game saved the mesh that was found. A mesh that came with the
/// data is as old as its copy, which a checkout makes in any order, so its age says nothing.
std::optional<String> FindNewerWorldFile(const String& name, const World& world) {
    const auto mesh = TheResourceMgr->GetResourcePath(name, kNavMeshResourceType);
    std::error_code error;
    if (!mesh || !std::filesystem::equivalent(*mesh, TheEngine->GetHomePath(GetSavePath(name)), error)) {
        return std::nullopt;
    }
    const auto saved = std::filesystem::last_write_time(*mesh, error);
    for (const char* extension : {"gltf", "glb"}) {
        const auto file = TheResourceMgr->GetResourcePath(world.GetWorldName(), extension);
        if (file && !error && saved < std::filesystem::last_write_time(*file, error) && !error) {
            return file;
        }
    }
    return std::nullopt;
}

void Save(const String& name, ByteSpan data) {
    const String path = GetSavePath(name);
    if (!name.empty() && name != "." && name != ".." && path.size() <= kMaxSavePathLength) {
        File::Write(TheEngine->GetHomePath(path), data);
    }
}

} // namespace

NavMesh::~NavMesh() {
    Reset();
}

void NavMesh::Load(const World& world) {
    Reset();
    if (const auto* property = world.GetRootNode()->GetProperty<NavMeshProperty>()) {
        config_ = property->GetConfig();
    }
    const String name = GetShortName(world);
    if (auto data = TheResourceMgr->GetResource(name, kNavMeshResourceType)) {
        Init(std::move(*data));
        if (!mesh_->IsEmpty()) {
            if (const auto file = FindNewerWorldFile(name, world)) {
                LogGameWarning("The saved bots' mesh ^ is older than ^, so it may not fit: delete it, or press Rebuild "
                               "in NavMesh Configuration (Ctrl+Shift+N).")
                    << DescribeSavedMesh(name) << *file;
            } else {
                LogGameInfo("The bots' mesh is the saved ^.") << DescribeSavedMesh(name);
            }
            return;
        }
        // Without a build the world keeps the empty mesh, on which every query fails.
        LogGameError("The navigation mesh ^ is refused: ^.") << name + '.' + kNavMeshResourceType << mesh_->GetFault();
    }
    if (config_.flags.Has(NavMeshFlag::kGenerate)) {
        Build(world);
    }
}

void NavMesh::Build(const World& world) {
    DropMesh();
    if (auto data = BuildNavMeshData(*world.GetRootNode(), config_)) {
        if (config_.flags.Has(NavMeshFlag::kSave)) {
            Save(GetShortName(world), *data);
        }
        Init(std::move(*data));
    }
}

void NavMesh::Init(ByteArray data) {
    DropMesh();
    mesh_ = std::make_unique<DetourMesh>(std::move(data));
    MakeDebugShapes();
    if (TheNavMeshWindow && !mesh_->IsEmpty()) {
        TheNavMeshWindow->SetNavMesh(this);
    }
}

void NavMesh::Reset() {
    // A menu's world comes and goes without taking the window from the one that is played.
    if (TheNavMeshWindow && TheNavMeshWindow->GetNavMesh() == this) {
        TheNavMeshWindow->SetNavMesh(nullptr);
    }
    DropMesh();
}

void NavMesh::DropMesh() {
    mesh_.reset();
    debugTriangles_.clear();
    debugEdges_.clear();
}

void NavMesh::MakeDebugShapes() {
    Array<Point3D> outline;
    for (const DetourMesh::Polygon& corners : mesh_->GetPolygons()) {
        for (size_t i = 2; i < corners.size(); ++i) {
            for (const size_t corner : {size_t{0}, i - 1, i}) {
                debugTriangles_.push_back(corners[corner].position + kTriangleLift);
            }
        }
        for (size_t i = 0; i < corners.size(); ++i) {
            Array<Point3D>& edges = corners[i].hasNeighbour ? debugEdges_ : outline;
            edges.push_back(corners[i].position + kEdgeLift);
            edges.push_back(corners[(i + 1) % corners.size()].position + kEdgeLift);
        }
    }
    debugEdges_.insert(debugEdges_.end(), outline.begin(), outline.end());
}

bool NavMesh::IsWithinReach(const Point3D& feet) const {
    const float height = config_.agentHeight;
    const Vector3D halfSize(DetourMesh::kTolerance, DetourMesh::kTolerance, height / 2);
    return mesh_ && mesh_->Overlaps(feet + Vector3D(0.0f, 0.0f, height / 2), halfSize);
}

Navigation* NavMesh::GetNavigation() {
    if (!mesh_) {
        return nullptr;
    }
    Navigation* navigation =
        free_.Empty() ? navigations_.emplace_back(std::make_unique<Navigation>(*this)).get() : free_.First();
    navigation->Reset();
    active_.Append(navigation);
    return navigation;
}

void NavMesh::Render() const {
    if (config_.flags.Has(NavMeshFlag::kDraw)) {
        DrawDebugShape(RenderType::kTriangles, debugTriangles_, kTriangleColor);
        DrawDebugShape(RenderType::kLines, debugEdges_, kEdgeColor);
    }
    if (config_.flags.Has(NavMeshFlag::kDrawPaths)) {
        for (const Navigation& navigation : active_) {
            navigation.DrawPath();
        }
    }
}

} // namespace C4

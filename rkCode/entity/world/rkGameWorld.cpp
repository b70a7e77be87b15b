#include "rkCode/entity/world/rkGameWorld.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Zone.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/navigation/rkBotManager.h"
#include "rkCode/entity/navigation/rkNavMesh.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/world/rkPhysicsManager.h"
#include "rkCode/entity/world/rkProperties.h"
#include "rkCode/entity/world/rkWorldQuality.h"
#include "rkCode/net/mod/rkModManager.h"

namespace C4 {

namespace {

void AddScenery(const Node& root, physics::Scene& scene) {
    for (const Node& node : root.Subtree()) {
        if (!IsScenery(node)) {
            continue;
        }
        if (const auto* box = node.As<BoxGeometry>()) {
            PhysicsManager::CreateStaticBoxActor(*box, scene);
        } else {
            PhysicsManager::CreateStaticMeshActor(*node.As<Geometry>(), scene);
        }
    }
}

} // namespace

GameWorld::GameWorld(std::string_view name, Flags<WorldFlag> flags) : World(name, flags) {}

GameWorld::~GameWorld() {
    if (TheModManager) {
        TheModManager->ClearSpawnPoints(*this);
    }
    if (ThePhysicsManager) {
        ThePhysicsManager->ReleaseControllerManager(controllerManager_);
        ThePhysicsManager->ReleaseScene(scene_);
    }
}

GameWorld* GameWorld::From(World* world) {
    return world && world->GetWorldType() == kType ? static_cast<GameWorld*>(world) : nullptr;
}

WorldResult GameWorld::Preprocess() {
    if (TheEntityMgr && IsPlayed()) {
        TheEntityMgr->ResetEntityCounter();
    }
    if (const WorldResult result = World::Preprocess(); result != WorldResult::kOkay) {
        return result;
    }
    navMesh_ = std::make_unique<NavMesh>();
    navMesh_->Load(*this);
    if (TheModManager && IsPlayed()) {
        TheModManager->CollectSpawnPoints(*this);
        ReportSpawnPointsOffNavMesh();
    }
    if (ThePhysicsManager) {
        scene_ = ThePhysicsManager->CreateScene();
        controllerManager_ = ThePhysicsManager->CreateControllerManager();
    }
    WorldQuality::FromSettings().ApplyTo(*GetRootNode());
    if (scene_) {
        AddScenery(*GetRootNode(), *scene_);
    }
    return WorldResult::kOkay;
}

void GameWorld::Move() {
    if (scene_ && scene_->Step(TheTimeMgr->GetFloatDeltaTime() * K::seconds) != 0 && controllerManager_) {
        controllerManager_->UpdateControllers();
    }
    World::Move();
    CullShadows();
    if (TheBotManager && IsPlayed()) {
        TheBotManager->AgeMarkers();
    }
}

void GameWorld::Render() {
    World::Render();
    if (!GetCamera()) {
        return;
    }
    if (navMesh_) {
        navMesh_->Render();
    }
    if (TheBotManager && IsPlayed()) {
        TheBotManager->RenderMarkers();
    }
}

void GameWorld::ReportSpawnPointsOffNavMesh() const {
    const DetourMesh* mesh = navMesh_->GetDetourMesh();
    if (!TheBotManager || !mesh || mesh->IsEmpty()) {
        return;
    }
    for (const SpawnPoint* point : TheModManager->GetSpawnPoints()) {
        const Node* node = point->GetNode();
        const Point3D feet = node ? node->GetWorldPosition() : Point3D(0.0f);
        if (node && !navMesh_->IsWithinReach(feet)) {
            LogGameWarning("The spawn point \"^\" at (^, ^, ^) is off the bots' mesh: bots cannot reach it, and it may "
                           "be walled in.")
                << node->GetNodeName() << feet.x << feet.y << feet.z;
        }
    }
}

void GameWorld::CullShadows() {
    const FrustumCamera* camera = GetCamera();
    if (!camera) {
        return;
    }
    for (Node& node : GetRootNode()->Subtree()) {
        auto* geometry = node.As<Geometry>();
        if (const auto* cull = geometry ? node.GetProperty<ShadowCullDistanceProperty>() : nullptr) {
            Flags<GeometryFlag> flags = geometry->GetGeometryFlags();
            flags.Set(GeometryFlag::kShadowInhibit,
                      !camera->SphereVisible(node.GetWorldPosition(), cull->GetCullDistance() / 2));
            geometry->SetGeometryFlags(flags);
        }
    }
}

physics::CapsuleController* GameWorld::CreateCharacterController(const physics::CapsuleDescription& description) {
    return controllerManager_ && scene_ ? controllerManager_->CreateController(*scene_, description) : nullptr;
}

void GameWorld::ReleaseCharacterController(physics::CapsuleController* controller) {
    if (controllerManager_) {
        controllerManager_->ReleaseController(controller);
    }
}

} // namespace C4

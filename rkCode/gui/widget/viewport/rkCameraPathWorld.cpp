#include "rkCode/gui/widget/viewport/rkCameraPathWorld.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/world/rkProperties.h"

#include <cmath>

namespace C4 {
namespace {

constexpr float kCameraTriggerRadius = 1.0f;
constexpr float kDummyTriggerRadius = 0.1f;
/// In paths. A stored speed can be any number, and the paths can form a ring.
constexpr float kMaxStepPerFrame = 1000.0f;

PathMarker* GetConnectedPath(const Node& node, Type key) {
    Node* target = node.GetConnectedNode(key);
    return target ? target->As<PathMarker>() : nullptr;
}

Vector3D DirectionOf(const Vector3D& vector) {
    return NormalizeOr(vector, Vector3D(0.0f));
}

} // namespace

CameraPathWorld::~CameraPathWorld() {
    DestroyRemovedEntities();
    RemoveWorldEntities(this);
}

WorldResult CameraPathWorld::Preprocess() {
    const WorldResult result = GameWorld::Preprocess();
    for (Node& node : GetRootNode()->Subtree()) {
        if (node.Is<PathMarker>() && node.GetNodeName() == "start") {
            start_ = node.As<PathMarker>();
            break;
        }
        if (auto* geometry = node.As<Geometry>(); geometry && node.GetNodeName() == "cam_dummy") {
            dummy_ = geometry;
            geometry->SetGeometryFlags(GeometryFlag::kInvisible);
        }
    }
    return result;
}

void CameraPathWorld::RemoveEntity(ComponentEntity* entity) {
    removedEntities_.emplace_back(entity);
}

void CameraPathWorld::DestroyRemovedEntities() {
    for (ComponentEntity* entity : std::exchange(removedEntities_, {})) {
        ComponentEntity::Destroy(entity);
    }
}

void CameraPathWorld::Move() {
    DestroyRemovedEntities();
    GameWorld::Move();

    Camera* camera = GetCamera();
    if (!camera) {
        return;
    }
    if (!current_ && start_) {
        current_ = start_;
        FetchGuides();
    }
    if (current_) {
        RidePath(*camera);
    } else if (dummy_) {
        RideDummy(*camera);
    }
}

void CameraPathWorld::FetchGuides() {
    upGuide_ = GetConnectedPath(*current_, FourCC("UP"));
    viewGuide_ = GetConnectedPath(*current_, FourCC("VIEW"));
}

void CameraPathWorld::RidePath(Camera& camera) {
    const Point3D from = camera.GetWorldPosition();
    camera.SetWorldTransform(GetRideTransform(camera.GetWorldTransform()));
    Advance();
    ActivateTriggers(from, camera.GetWorldPosition(), kCameraTriggerRadius, &camera);
}

Transform4D CameraPathWorld::GetRideTransform(const Transform4D& last) const {
    const float t = pathParameter_;
    const Point3D position = current_->GetWorldPathPosition(t);
    const Vector3D tangent = current_->GetWorldTransform().TransformVector(current_->GetPath().GetPathState(t).tangent);
    const Vector3D view = DirectionOf(viewGuide_ ? viewGuide_->GetWorldPathPosition(t) - position : tangent);
    const Vector3D up = upGuide_ ? DirectionOf(upGuide_->GetWorldPathPosition(t) - position) : K::z_unit;
    const Vector3D right = DirectionOf(glm::cross(view, up));
    if (right == Vector3D(0.0f)) {
        return {last.GetColumn(0), last.GetColumn(1), last.GetColumn(2), position};
    }
    return {right, glm::cross(view, right), view, position};
}

void CameraPathWorld::Advance() {
    float step = TheTimeMgr->GetFloatDeltaTime() * K::seconds;
    if (const auto* speed = current_->GetProperty<PathSpeedModifierProperty>()) {
        step *= std::lerp(speed->GetStartFactor(), speed->GetEndFactor(), pathParameter_);
    }
    if (step > 0.0f) {
        pathParameter_ = std::min(pathParameter_ + step, kMaxStepPerFrame);
    }
    while (current_ && pathParameter_ > 1.0f) {
        pathParameter_ -= 1.0f;
        current_ = GetConnectedPath(*current_, FourCC("NEXT"));
    }
}

void CameraPathWorld::RideDummy(Camera& camera) {
    const Point3D position = dummy_->GetWorldPosition();
    if (camera.GetSuperNode() != dummy_) {
        camera.SetNodeTransform(Transform4D::Rotation(-K::pi_over_2, K::x_unit)); // Along the dummy's +y.
        dummy_->AppendBorrowedSubnode(camera);
        lastDummyPosition_ = position;
    }
    ActivateTriggers(std::exchange(lastDummyPosition_, position), position, kDummyTriggerRadius, nullptr);
}

} // namespace C4

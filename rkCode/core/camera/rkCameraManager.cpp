#include "rkCode/core/camera/rkCameraManager.h"

#include "platform/engine/scene/WorldMgr.h"

namespace C4 {

CameraManager* TheCameraManager = nullptr;

namespace {

void MakeWorldCamera(FrustumCamera& camera) {
    if (World* world = TheWorldMgr->GetWorld()) {
        world->SetCamera(&camera);
        camera.Move();
    }
}

} // namespace

CameraManager::CameraManager(std::string_view name) : ScriptObject(name), Singleton(TheCameraManager) {}

void CameraManager::ActivateAt(const Point3D& point, float azimuth, float altitude) {
    if (mode_ == CameraMode::kCamera2D) {
        followCamera2D_.SetTarget(nullptr);
        spectatorCamera2D_.Place(point);
        MakeWorldCamera(spectatorCamera2D_);
    } else if (mode_ == CameraMode::kCamera3D) {
        spectatorCamera3D_.Place(point + K::z_unit * followCamera3D_.GetHeight(), azimuth, altitude);
        MakeWorldCamera(spectatorCamera3D_);
    }
}

void CameraManager::FollowNode(Node* node) {
    if (mode_ == CameraMode::kCamera2D) {
        followCamera2D_.SetTarget(node);
        spectatorCamera2D_.Stop();
        MakeWorldCamera(followCamera2D_);
    } else if (mode_ == CameraMode::kCamera3D) {
        followCamera3D_.SetTarget(node);
        spectatorCamera3D_.Stop();
        MakeWorldCamera(followCamera3D_);
    }
}

void CameraManager::SetupCamera2D(float nearDistance, float farDistance, float nearRange, float farRange) {
    followCamera2D_.SetZoom({nearDistance, farDistance, nearRange, farRange});
    spectatorCamera2D_.SetDistance(farDistance);
}

void CameraManager::SetSpectatorsMoving(uint32_t bits, bool held) {
    spectatorCamera2D_.SetMoving(SpectatorMoves::FromBits(bits), held);
    spectatorCamera3D_.SetMoving(SpectatorMoves::FromBits(bits), held);
}

} // namespace C4

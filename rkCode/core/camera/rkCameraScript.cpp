#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

void RegisterCameraScriptClass() {
    SQClassDef<CameraManager>("CameraManager")
        .Constructor<std::string_view>()
        .Method("SetCamera", &CameraManager::SetCamera)
        .Method("SetupCamera2D", &CameraManager::SetupCamera2D)
        .Method("SetTransformNodeName", &CameraManager::SetTransformNodeName)
        .Method("BeginMoveSpectator", &CameraManager::BeginMoveSpectator)
        .Method("EndMoveSpectator", &CameraManager::EndMoveSpectator)
        .Method("MoveSpectator", &CameraManager::MoveSpectator)
        .Method("MoveCamera3D", &CameraManager::MoveCamera3D)
        .Method("MoveCameraOffset3D", &CameraManager::MoveCameraOffset3D)
        .Method("SetupCamera3D", &CameraManager::SetupCamera3D)
        .Constant("kCamera2D", CameraMode::kCamera2D)
        .Constant("kCamera3D", CameraMode::kCamera3D);
}

} // namespace C4

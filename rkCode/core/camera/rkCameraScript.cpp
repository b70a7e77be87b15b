#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

void RegisterCameraScriptClass() {
    SQClassDef<CameraManager>("CameraManager")
        .Constructor<std::string_view>()
        .Method<&CameraManager::SetCamera>("SetCamera")
        .Method<&CameraManager::SetupCamera2D>("SetupCamera2D")
        .Method<&CameraManager::SetTransformNodeName>("SetTransformNodeName")
        .Method<&CameraManager::BeginMoveSpectator>("BeginMoveSpectator")
        .Method<&CameraManager::EndMoveSpectator>("EndMoveSpectator")
        .Method<&CameraManager::MoveSpectator>("MoveSpectator")
        .Method<&CameraManager::MoveCamera3D>("MoveCamera3D")
        .Method<&CameraManager::MoveCameraOffset3D>("MoveCameraOffset3D")
        .Method<&CameraManager::SetupCamera3D>("SetupCamera3D")
        .Constant("kCamera2D", CameraMode::kCamera2D)
        .Constant("kCamera3D", CameraMode::kCamera3D);
}

} // namespace C4

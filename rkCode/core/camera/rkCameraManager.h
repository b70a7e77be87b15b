#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/core/camera/rkFollowCameras.h"
#include "rkCode/core/camera/rkSpectatorCameras.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// Scripts may store any number; with another one no camera is chosen.
enum class CameraMode : int32_t { kCamera2D = 0, kCamera3D = 1 };

/// Owns the four cameras, a follower and a spectator for each mode, and decides through which the world is seen.
/// Scripts make and own the manager, so there may be none.
class CameraManager : public ScriptObject, public Singleton<CameraManager> {
public:
    explicit CameraManager(std::string_view name);

    /// Shows the world through the current mode's spectator, placed at a point. The angles, in radians, count in 3D.
    void ActivateAt(const Point3D& point, float azimuth, float altitude);
    /// Shows the world through the current mode's follower.
    void FollowNode(Node* node);

    // For scripts; docs/reference/camera.md describes them.

    void SetCamera(CameraMode mode) { mode_ = mode; }
    void SetupCamera2D(float nearDistance, float farDistance, float nearRange, float farRange);
    void SetupCamera3D(float height) { followCamera3D_.SetHeight(height); }
    void SetTransformNodeName(std::string_view name) { transformNodeName_ = name.substr(0, kMaxNameLength); }
    void BeginMoveSpectator(uint32_t bits) { SetSpectatorsMoving(bits, true); }
    void EndMoveSpectator(uint32_t bits) { SetSpectatorsMoving(bits, false); }
    void MoveSpectator(float azimuth, float altitude) { spectatorCamera3D_.Turn(azimuth, altitude); }
    void MoveCamera3D(float azimuth, float altitude) { followCamera3D_.SetAngles(azimuth, altitude); }
    void MoveCameraOffset3D(float azimuth, float altitude) { followCamera3D_.SetAngleOffsets(azimuth, altitude); }

private:
    void SetSpectatorsMoving(uint32_t bits, bool held);

    FollowCamera3D followCamera3D_;
    FollowCamera2D followCamera2D_;
    SpectatorCamera2D spectatorCamera2D_;
    SpectatorCamera3D spectatorCamera3D_;
    CameraMode mode_ = CameraMode::kCamera2D;
    String transformNodeName_;
};

extern CameraManager* TheCameraManager;

/// Defines the script class "CameraManager".
void RegisterCameraScriptClass();

} // namespace C4

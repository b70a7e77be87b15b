#pragma once

#include "platform/engine/scene/node/Marker.h"
#include "rkCode/entity/world/rkGameWorld.h"

namespace C4 {

class Camera;
class ComponentEntity;

/// The world of a viewport. Its camera rides the path marker "start" and those that follow through the connector
/// "NEXT", each in a second at speed 1, and then starts over. Without such a path it stands on the geometry
/// "cam_dummy".
///
/// The paths that "start" connects as "VIEW" and "UP" are run through in step with each path of the ride, and give the
/// points that the camera looks at and has above it.
class CameraPathWorld : public GameWorld {
public:
    explicit CameraPathWorld(std::string_view name) : GameWorld(name, kViewportWorldFlags) {}
    /// Destroys its entities, which tells their scripts.
    ~CameraPathWorld() override;

    WorldResult Preprocess() override;
    void Move() override;

    /// Has the entity destroyed before the next move, or with the world.
    void RemoveEntity(ComponentEntity* entity);

private:
    void DestroyRemovedEntities();
    void FetchGuides();
    void RidePath(Camera& camera);
    Transform4D GetRideTransform(const Transform4D& last) const;
    void Advance();
    void RideDummy(Camera& camera);

    Link<PathMarker> start_;
    Link<PathMarker> current_;
    Link<PathMarker> upGuide_;
    Link<PathMarker> viewGuide_;
    float pathParameter_ = 0.0f; ///< From 0 to 1 along the current path.

    Link<Node> dummy_;
    Point3D lastDummyPosition_{0.0f};

    Array<Link<ComponentEntity>> removedEntities_;
};

} // namespace C4

#include "rkCode/entity/rkWorldToScreen.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/node/Camera.h"

namespace C4 {

Point3D WorldToScreen(const FrustumCamera& camera, const Point3D& point) {
    const Point3D local = camera.GetInverseWorldTransform().TransformPoint(point);
    const Point2D projected = Point2D(local) * (camera.GetFocalLength() / local.z);
    const Point2D center(TheDisplayMgr->GetDisplayWidth() / 2, TheDisplayMgr->GetDisplayHeight() / 2);
    return {projected.x * center.x + center.x, projected.y * center.y / camera.GetAspectRatio() + center.y, local.z};
}

} // namespace C4

#include "platform/engine/scene/geometry/Bounds.h"

namespace C4 {

void BoundingBox::Include(const Point3D& point) {
    Include(BoundingBox{point, point});
}

void BoundingBox::Include(const BoundingBox& box) {
    min = glm::min(min, box.min);
    max = glm::max(max, box.max);
}

BoundingBox BoundingBox::Transformed(const Transform4D& transform) const {
    if (IsEmpty()) {
        return {};
    }
    const Point3D center = transform.TransformPoint(GetCenter());
    Vector3D reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        reach += glm::abs(transform.GetColumn(axis)) * (0.5f * GetSize()[axis]);
    }
    return {center - reach, center + reach};
}

} // namespace C4

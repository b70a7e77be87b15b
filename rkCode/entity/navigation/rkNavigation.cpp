#include "rkCode/entity/navigation/rkNavigation.h"

#include "rkCode/entity/navigation/rkDebugDrawing.h"
#include "rkCode/entity/navigation/rkNavMesh.h"

namespace C4 {

namespace {

constexpr ColorRGBA kEvenPointColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr ColorRGBA kOddPointColor{0.0f, 0.0f, 1.0f, 1.0f};

} // namespace

void Navigation::Reset() {
    extents_ = kDefaultExtents;
    path_.clear();
}

bool Navigation::CheckPoint(const Point3D& point) const {
    const DetourMesh* mesh = owner_.GetDetourMesh();
    return mesh && mesh->Contains(point, extents_);
}

PathStatus Navigation::ComputePath(const Point3D& start, const Point3D& end) {
    const DetourMesh* mesh = owner_.GetDetourMesh();
    const PathStatus status = mesh ? mesh->FindCorners(start, end, extents_, corners_) : PathStatus::kBadStart;
    if (status == PathStatus::kFound) {
        path_.clear();
        for (size_t i = 1; i < corners_.size(); ++i) {
            SampleStretch(corners_[i - 1], corners_[i]);
        }
    }
    return status;
}

void Navigation::SampleStretch(const Point3D& from, const Point3D& to) {
    const float length = glm::distance(from, to);
    const Vector3D direction = (to - from) / length;
    path_.push_back(from);
    for (int metres = 1; static_cast<float>(metres) < length; ++metres) {
        path_.push_back(from + direction * static_cast<float>(metres));
    }
    path_.push_back(to);
}

void Navigation::DrawPath() const {
    Array<ColorRGBA> colors(path_.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        colors[i] = i % 2 == 0 ? kEvenPointColor : kOddPointColor;
    }
    DrawDebugShape(RenderType::kLineStrip, path_, ColorRGBA(1.0f), colors);
}

} // namespace C4

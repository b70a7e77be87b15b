#pragma once

#include "rkCode/entity/navigation/rkNavMeshProperties.h"
#include "rkCode/entity/navigation/rkNavMeshWindow.h"

namespace C4 {

/// For as long as this lives, worlds can carry the two navigation properties, and the configuration window exists.
class NavMeshSupport {
    NavMeshWindow window_;
    PropertyRegistration configuration_ = PropertyRegistration::Of<NavMeshProperty>("NavMesh Configuration");
    PropertyRegistration boundingBox_ = PropertyRegistration::Of<NavMeshBoundingBoxProperty>("NavMesh Bounding Box");
};

} // namespace C4

#include "tests/support/TestMaze.h"

#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/entity/navigation/rkNavMeshBuilder.h"

namespace C4::test {

ByteArray MakeMazeData() {
    Node root;
    const auto addBox = [&root](const Point3D& position, const Vector3D& size) {
        root.AppendSubnode(std::make_unique<BoxGeometry>(size))->SetNodePosition(position);
    };
    addBox({0, 0.1f, 0}, {40, 0.2f, 40});
    for (const Point3D& position : {Point3D(10, -2, 0), Point3D(20, -2, 8), Point3D(30, -2, 0)}) {
        addBox(position, {1, 4, 32});
    }
    return BuildNavMeshData(root, {}).value();
}

} // namespace C4::test

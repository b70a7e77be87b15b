// Any bytes as a "nav" file, and as patches to a sound one, since chance alone seldom gets past the header. A mesh
// that is accepted must answer queries between its corners.

#include "platform/engine/base/Bytes.h"
#include "rkCode/entity/navigation/rkNavMesh.h"
#include "tests/support/TestMaze.h"

namespace {

using namespace C4;

void Explore(ByteArray data) {
    NavMesh mesh;
    mesh.Init(std::move(data));
    Navigation& navigation = *mesh.GetNavigation();
    for (const DetourMesh::Polygon& polygon : mesh.GetDetourMesh()->GetPolygons()) {
        navigation.CheckPoint(polygon.front().position + 0.3f);
        navigation.FindPath(test::kMazeEntrance, polygon.front().position);
        navigation.FindPath(polygon.back().position, test::kMazeExit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Explore({bytes, bytes + size});

    static const ByteArray kSound = test::MakeMazeData();
    ByteArray patched = kSound;
    ByteReader patches({bytes, size});
    uint16_t offset = 0;
    uint8_t value = 0;
    while (patches(offset, value)) {
        patched[offset % patched.size()] = value;
    }
    Explore(std::move(patched));
    return 0;
}

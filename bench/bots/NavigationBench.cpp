// A path costs little more than the Detour queries behind it.

#include "rkCode/entity/navigation/rkNavMesh.h"
#include "tests/support/Ratio.h"
#include "tests/support/TestMaze.h"

#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>

namespace C4::test {
namespace {

constexpr int kPathsPerRound = 100;

/// The way through the maze, by Detour alone.
class BareQueries {
public:
    BareQueries() {
        mesh_.init(data_.data(), static_cast<int>(data_.size()), 0);
        query_.init(&mesh_, kCapacity);
    }

    void Run() {
        const float* from = glm::value_ptr(kMazeEntrance);
        const float* to = glm::value_ptr(kMazeExit);
        dtPolyRef polygons[kCapacity];
        float corners[3 * kCapacity];
        int polygonCount = 0;
        int cornerCount = 0;
        query_.findPath(FindPolygon(from), FindPolygon(to), from, to, &filter_, polygons, &polygonCount, kCapacity);
        query_.findStraightPath(from, to, polygons, polygonCount, corners, nullptr, nullptr, &cornerCount, kCapacity);
    }

private:
    static constexpr int kCapacity = 256;

    dtPolyRef FindPolygon(const float* point) const {
        constexpr float kExtents[] = {1.0f, 1.0f, 1.0f};
        dtPolyRef polygon = 0;
        float nearest[3];
        query_.findNearestPoly(point, kExtents, &filter_, &polygon, nearest);
        return polygon;
    }

    ByteArray data_ = MakeMazeData();
    dtNavMesh mesh_;
    dtNavMeshQuery query_;
    dtQueryFilter filter_;
};

void FindPathAgainstBareDetour(benchmark::State& state) {
    NavMesh mesh;
    mesh.Init(MakeMazeData());
    Navigation& navigation = *mesh.GetNavigation();
    BareQueries bare;
    const auto repeat = [](auto findPath) {
        return [findPath] {
            for (int i = 0; i < kPathsPerRound; ++i) {
                findPath();
            }
        };
    };
    MeasureRatio(state, 1.5, repeat([&] { navigation.FindPath(kMazeEntrance, kMazeExit); }),
                 repeat([&] { bare.Run(); }));
    state.counters["points"] = static_cast<double>(navigation.GetPath().size());
}
BENCHMARK(FindPathAgainstBareDetour);

} // namespace
} // namespace C4::test

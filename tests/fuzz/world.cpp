// Any bytes as a world, a model and an animation. A world that loads must also run, answer queries and save, once as it
// was and once with every node moved, which writes anew what a save otherwise copies.
// The folder world/ holds inputs to start from.

#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Model.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>

namespace C4 {
namespace {

void Exercise(World& world) {
    const Point3D from(0.3f, 0.3f, 9.0f);
    const Point3D to(0.4f, 0.2f, -9.0f);
    world.Move();
    world.DetectCollision(from, to, 0.5f, CollisionKind::kProjectile);
    world.QueryWorld(from, to, 0.0f);
    world.ActivateTriggers(from, to, 0.5f, nullptr);
    world.FindZone(from)->GetBoundingSphere();
    for (const Node& node : world.GetRootNode()->Subtree()) {
        if (const auto* marker = node.As<PathMarker>()) {
            marker->GetWorldPathPosition(0.5f);
        }
    }
}

void MoveEveryNode(World& world) {
    for (Node& node : world.GetRootNode()->Subtree()) {
        if (&node != world.GetRootNode()) {
            node.SetNodePosition(node.GetNodePosition() + Vector3D(0.5f));
        }
    }
}

struct Host : test::TestEngine {
    Host() { Start(); }
};

} // namespace
} // namespace C4

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace C4;
    static Host host;
    host.data.Write("Input.gltf", AsText({bytes, size}));

    if (TheWorldMgr->LoadWorld("Input") == WorldResult::kOkay) {
        World& world = *TheWorldMgr->GetWorld();
        Exercise(world);
        if (!world.Save(host.data.Path("Saved.gltf"))) {
            std::abort();
        }
        MoveEveryNode(world);
        if (!world.Save(host.data.Path("Saved.gltf"))) {
            std::abort();
        }
        String error;
        if (const std::unique_ptr<Model> model = LoadModel("Input", error)) {
            model->Clone();
        }
        LoadAnimation("Input", error);
    }
    return 0;
}

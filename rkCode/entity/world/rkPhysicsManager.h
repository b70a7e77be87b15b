#pragma once

#include "platform/engine/base/Heap.h"
#include "platform/engine/base/Singleton.h"
#include "platform/physics/CapsuleController.h"
#include "platform/physics/PhysicsSystem.h"

namespace C4 {

class BoxGeometry;
class Geometry;
class Node;

/// The collision group of everything that the level is built from.
constexpr physics::Group kSceneryGroup = 1;

/// Whether a node of a level is a geometry that is to be solid.
bool IsScenery(const Node& node);

/// Turns the physics layer's messages into reports.
class PhysXErrorStream : public physics::ErrorStream {
public:
    void ReportError(std::string_view message, std::string_view file, int line) override;
    /// Asks the user how to go on.
    physics::AssertResponse ReportAssertViolation(std::string_view message, std::string_view file, int line) override;
    void Print(std::string_view message) override;
};

/// Gives the physics layer a heap of its own.
class PhysXAllocator : public physics::Allocator {
public:
    void* Allocate(size_t size) override { return heap_.NewMemBlock(size); }
    void Free(void* block) override { heap_.ReleaseMemBlock(block); }

private:
    Heap heap_;
};

/// The game's connection to the physics layer, for as long as scripting runs. It owns every scene and controller
/// manager, so that a world that is still loaded when scripting ends simply loses its own: hold them by `Link`.
class PhysicsManager : public Singleton<PhysicsManager> {
public:
    PhysicsManager();

    /// Null when the physics layer could not be started.
    physics::Scene* CreateScene();
    void ReleaseScene(const physics::Scene* scene);
    physics::ControllerManager* CreateControllerManager();
    void ReleaseControllerManager(const physics::ControllerManager* manager);

    /// These make a geometry solid where it is now.
    static void CreateStaticBoxActor(const BoxGeometry& box, physics::Scene& scene);
    static void CreateStaticMeshActor(const Geometry& geometry, physics::Scene& scene);

private:
    PhysXErrorStream errorStream_;
    PhysXAllocator allocator_;
    std::unique_ptr<physics::System> system_;
    Array<std::unique_ptr<physics::Scene>> scenes_;
    Array<std::unique_ptr<physics::ControllerManager>> controllerManagers_;
};

extern PhysicsManager* ThePhysicsManager;

} // namespace C4

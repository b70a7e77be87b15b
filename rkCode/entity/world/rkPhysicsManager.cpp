#include "rkCode/entity/world/rkPhysicsManager.h"

#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/os/WindowServices.h"
#include "rkCode/base/rkLog.h"

namespace C4 {

PhysicsManager* ThePhysicsManager = nullptr;

namespace {

template <class T>
void Release(Array<std::unique_ptr<T>>& owners, const T* object) {
    std::erase_if(owners, [object](const auto& owner) { return owner.get() == object; });
}

} // namespace

bool IsScenery(const Node& node) {
    const auto* geometry = node.As<Geometry>();
    return geometry && !node.GetController() && node.IsEnabled() &&
           geometry->GetCollisionExclusionMask() != kCollisionExcludeAll;
}

void PhysXErrorStream::ReportError(std::string_view message, std::string_view file, int line) {
    LogPhysXWarning("^ (^) : ^") << file << line << message;
}

physics::AssertResponse PhysXErrorStream::ReportAssertViolation(std::string_view message, std::string_view file,
                                                                int line) {
    LogPhysXError("access violation : ^ (^ line ^)") << message << file << line;
    switch (os::AskAbortRetryIgnore("AssertViolation, see console for details.", message)) {
    case os::ErrorChoice::kRetry:
        return physics::AssertResponse::kContinue;
    case os::ErrorChoice::kIgnore:
        return physics::AssertResponse::kIgnore;
    default:
        return physics::AssertResponse::kBreakpoint;
    }
}

void PhysXErrorStream::Print(std::string_view message) {
    LogPhysXInfo{message};
}

PhysicsManager::PhysicsManager()
    : Singleton(ThePhysicsManager), system_(physics::System::Create(allocator_, errorStream_)) {
    if (!system_) {
        LogPhysXError("Couldn't init PhysX SDK.");
    }
}

physics::Scene* PhysicsManager::CreateScene() {
    return system_ ? scenes_.emplace_back(system_->CreateScene()).get() : nullptr;
}

void PhysicsManager::ReleaseScene(const physics::Scene* scene) {
    Release(scenes_, scene);
}

physics::ControllerManager* PhysicsManager::CreateControllerManager() {
    return controllerManagers_.emplace_back(std::make_unique<physics::ControllerManager>()).get();
}

void PhysicsManager::ReleaseControllerManager(const physics::ControllerManager* manager) {
    Release(controllerManagers_, manager);
}

void PhysicsManager::CreateStaticBoxActor(const BoxGeometry& box, physics::Scene& scene) {
    scene.AddBox(box.GetBoxSize(), box.GetWorldTransform(), kSceneryGroup);
}

void PhysicsManager::CreateStaticMeshActor(const Geometry& geometry, physics::Scene& scene) {
    const Mesh& mesh = geometry.GetMesh();
    scene.AddMesh(mesh.positions, mesh.triangles, geometry.GetMeshTransform(), kSceneryGroup);
}

} // namespace C4

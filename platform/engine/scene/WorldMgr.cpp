#include "platform/engine/scene/WorldMgr.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/animation/ClothController.h"
#include "platform/engine/scene/animation/SkinController.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Model.h"

#include <utility>

namespace C4 {

WorldMgr* TheWorldMgr = nullptr;

namespace {

/// It does nothing but tell the game that its geometry is no solid ground.
class FluidController : public Controller {
public:
    static constexpr Type kType = kControllerFluid;

    FluidController() : Controller(kType) { SetControllerFlags(ControllerFlag::kLocal); }

    static bool ValidNode(const Node& node) { return node.Is<Geometry>(); }
    std::unique_ptr<Controller> Replicate() const override { return std::make_unique<FluidController>(); }
};

} // namespace

WorldMgr::WorldMgr()
    : Singleton(TheWorldMgr), fluidRegistration_(ControllerRegistration::Of<FluidController>("Fluid")),
      skinRegistration_(ControllerRegistration::Of<SkinController>("Skin")),
      clothRegistration_(ControllerRegistration::Of<ClothController>("Cloth")) {}

WorldMgr::~WorldMgr() {
    UnloadWorld();
}

WorldResult WorldMgr::LoadWorld(std::string_view name) {
    const String worldName(name); // It may be the current world's own.
    UnloadWorld();
    ModelRegistration::PrecacheAll();
    world_ = creator_ ? creator_(worldName) : std::make_unique<World>(worldName);
    WorldResult result = WorldResult::kBroken;
    RunGuarded([&](World& world) { result = world.Preprocess(); });
    if (result != WorldResult::kOkay) {
        UnloadWorld();
    }
    // A script may have unloaded it already.
    return result == WorldResult::kOkay && !world_ ? WorldResult::kBroken : result;
}

void WorldMgr::UnloadWorld() {
    std::unique_ptr<World> world = std::move(world_);
    if (world && guardDepth_ > 0) {
        world->controllers_.StopAll();
        world->SetCamera(nullptr);
        unloaded_.push_back(std::move(world));
    }
}

void WorldMgr::Move() {
    RunGuarded([](World& world) {
        world.SetRenderSize(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight());
        world.Move();
    });
}

void WorldMgr::Render() {
    RunGuarded([](World& world) {
        world.BeginRendering();
        world.Render();
        world.EndRendering();
    });
}

void WorldMgr::RunGuarded(const std::function<void(World&)>& work) {
    if (!world_) {
        return;
    }
    ++guardDepth_;
    work(*world_);
    if (--guardDepth_ == 0) {
        std::exchange(unloaded_, {}).clear();
    }
}

} // namespace C4

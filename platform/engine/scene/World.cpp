#include "platform/engine/scene/World.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/collision/CollisionScene.h"
#include "platform/engine/scene/collision/GeometrySweep.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/effect/EffectSystemNode.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/gltf/WorldFile.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/Source.h"
#include "platform/engine/scene/node/Trigger.h"

namespace C4 {
namespace {

Model* FindModelAbove(Node& node) {
    Node* above = &node;
    while (above && !above->Is<Model>()) {
        above = above->GetSuperNode();
    }
    return static_cast<Model*>(above);
}

} // namespace

World::World(std::string_view name, Flags<WorldFlag> flags)
    : name_(name), flags_(flags), effects_(std::make_unique<eff::EffectScene>()),
      collision_(std::make_unique<CollisionScene>()), root_(std::make_unique<Zone>()) {}

World::~World() {
    ClearLinks();
    DestroyNodes();
}

void World::DestroyNodes() {
    while (Node* node = root_->GetLastSubnode()) {
        node->Destroy();
    }
    root_->SetController(nullptr);
}

WorldResult World::Preprocess() {
    const WorldResult result = name_.empty() ? WorldResult::kOkay : Load();
    root_->JoinWorld(*this);
    collision_->Refit();
    AssignControllerIndices();
    root_->PreprocessControllers();
    return result;
}

WorldResult World::Load() {
    std::optional<gltf::SourceFile> source = gltf::SourceFile::Find(name_, error_);
    if (source) {
        auto file = std::make_unique<WorldFile>(std::move(*source));
        if (std::unique_ptr<Zone> root = file->Load(error_)) {
            root_ = std::move(root);
            file_ = std::move(file);
            return WorldResult::kOkay;
        }
    }
    ReportProblem("Cannot load the world " + error_ + ".");
    return source ? WorldResult::kBroken : WorldResult::kMissing;
}

/// Before any controller runs, as what they do then differs between machines.
void World::AssignControllerIndices() {
    for (Node& node : root_->Subtree()) {
        Controller* controller = node.GetController();
        if (controller && !controller->GetControllerFlags().Has(ControllerFlag::kLocal)) {
            controller->SetControllerIndex(NewControllerIndex());
        }
    }
}

void World::Move() {
    const Link<World> self = this;
    controllers_.Move();
    if (self && camera_) {
        camera_->Move();
    }
    if (self) {
        for (Source& source : sources_) {
            source.Move();
        }
        effects_->Move(TheTimeMgr->GetFloatDeltaTime());
    }
}

void World::BeginRendering() const {
    TheWorldRenderer->Begin(*this);
}

void World::EndRendering() const {
    TheWorldRenderer->End();
}

void World::Render() {
    if (camera_) {
        TheWorldRenderer->Draw(*this);
    }
}

bool World::Save(std::string_view path) {
    error_ = String(path) + ": the world was not loaded from a file";
    const std::optional<String> bytes = file_ ? file_->Write(*root_, error_) : std::nullopt;
    if (!bytes) {
        return false;
    }
    error_ = File::Write(path, AsBytes(*bytes)) ? "" : String(path) + ": it cannot be written";
    return error_.empty();
}

String World::GetFileName() const {
    return file_ ? file_->GetFileName() : String();
}

Zone* World::FindZone(const Point3D& point) const {
    Zone* found = root_.get();
    for (Zone& zone : zones_) {
        if (found->Contains(&zone) && zone.ContainsPoint(point)) {
            found = &zone;
        }
    }
    return found;
}

void World::EnumerateZoneNodes(Type nodeType, const Point3D& center, float radius,
                               const std::function<EnumerationResult(Node&)>& visit) const {
    Array<Link<Node>> found;
    for (Node& node : root_->Subtree()) {
        if (node.GetNodeType() == nodeType && glm::distance(node.GetWorldPosition(), center) <= radius) {
            found.emplace_back(&node);
        }
    }
    Link<Node> skipped;
    for (const Link<Node>& node : found) {
        if (node && !(skipped && skipped->Contains(node)) && visit(*node) == EnumerationResult::kSkipSubnodes) {
            skipped = node;
        }
    }
}

FrustumCamera* World::GetCamera() const {
    return camera_;
}

void World::SetCamera(FrustumCamera* camera) {
    camera_ = camera;
    if (camera) {
        camera->viewedWorld_ = this;
        SetRenderSize(renderWidth_, renderHeight_);
    }
}

void World::SetRenderSize(int width, int height) {
    renderWidth_ = width;
    renderHeight_ = height;
    if (camera_ && width > 0 && height > 0) {
        camera_->SetAspectRatio(static_cast<float>(height) / static_cast<float>(width));
    }
}

std::optional<CollisionData> World::DetectCollision(const Point3D& from, const Point3D& to, float radius,
                                                    CollisionKind kind) const {
    return collision_->Detect(from, to, radius, kind);
}

std::optional<QueryData> World::QueryWorld(const Point3D& from, const Point3D& to, float radius) const {
    GeometrySweep sweep(from, to, radius);
    if (!sweep.IsValid()) {
        return std::nullopt;
    }
    for (Node& node : root_->Subtree()) {
        auto* geometry = node.As<Geometry>();
        // An invisible wall of the level excludes nothing, and is looked through all the same.
        if (geometry && (geometry->IsDrawn() || (geometry->IsEnabled() && FindModelAbove(node) &&
                                                 !geometry->Excludes(CollisionKind::kPicking)))) {
            sweep.Test(*geometry);
        }
    }
    const std::optional<CollisionData>& hit = sweep.GetHit();
    return hit ? std::optional(QueryData{*hit, FindModelAbove(*hit->geometry)}) : std::nullopt;
}

void World::ActivateTriggers(const Point3D& from, const Point3D& to, float radius, Node* initiator) {
    Array<Link<Trigger>> entered;
    for (Trigger& trigger : triggers_) {
        if (trigger.Track(from, to, radius, initiator)) {
            entered.emplace_back(&trigger);
        }
    }
    // An activation may destroy the other triggers, the initiator or this world.
    const Link<Node> living = initiator;
    for (Trigger* trigger : entered) {
        if (trigger && (living || !initiator)) {
            trigger->Activate(living);
        }
    }
}

} // namespace C4

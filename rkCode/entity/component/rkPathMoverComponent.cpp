#include "rkCode/entity/component/rkPathMoverComponent.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/World.h"
#include "rkCode/entity/rkComponentBinding.h"

namespace C4 {

namespace {

constexpr Type kViewConnector = FourCC("VIEW");

} // namespace

PathMoverComponent::PathMoverComponent(ComponentEntity* owner)
    : Component(kType, owner), startEvent_(FindOwnerEvent("StartPathMovement")),
      beginEvent_(FindOwnerEvent("BeginPathMovement")), endEvent_(FindOwnerEvent("EndPathMovement")) {}

std::unique_ptr<Component> PathMoverComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<PathMoverComponent>(&owner);
}

void PathMoverComponent::FollowPath(std::string_view markerName, uint32_t delay, uint32_t duration) {
    delay_ = delay;
    duration_ = duration;
    const World* world = IsLive() ? GetModel()->GetWorld() : nullptr;
    if (!world || markerName.empty()) {
        return;
    }
    for (Node& node : world->GetRootNode()->Subtree()) {
        if (auto* marker = node.As<PathMarker>(); marker && marker->GetNodeName() == markerName) {
            Node* view = marker->GetConnectedNode(kViewConnector);
            path_ = marker;
            view_ = view ? view->As<PathMarker>() : nullptr;
        }
    }
}

void PathMoverComponent::Move() {
    if (!path_) {
        return;
    }
    progress_.elapsed += static_cast<uint32_t>(TheTimeMgr->GetDeltaTime());
    if (!progress_.started) {
        startEvent_.Fire();
        progress_.started = true;
    }
    if (!IsLive() || progress_.elapsed < delay_) {
        return;
    }
    if (progress_.elapsed - delay_ > duration_) {
        // Noted first, so that a script can go round and round by resetting the path from this event.
        if (!std::exchange(progress_.ended, true)) {
            endEvent_.Fire();
        }
        return;
    }
    if (!progress_.begun) {
        beginEvent_.Fire();
        progress_.begun = true;
    }
    const uint32_t travelled = progress_.elapsed - delay_;
    PlaceModel(travelled < duration_ ? static_cast<float>(travelled) / static_cast<float>(duration_) : 1.0f);
}

void PathMoverComponent::PlaceModel(float t) const {
    Model* model = GetModel();
    if (!model || !path_) {
        return;
    }
    constexpr Vector3D kNone(0.0f);
    const Point3D position = path_->GetWorldPathPosition(t);
    const Vector3D ahead = view_ ? view_->GetWorldPathPosition(t) - position : path_->GetPath().GetPathState(t).tangent;
    const Vector3D forward = NormalizeOr(ahead, kNone);
    const Vector3D left = NormalizeOr(glm::cross(K::z_unit, forward), kNone);
    if (left == kNone) { // Straight up, straight down or nowhere: the model keeps its heading.
        model->SetWorldPosition(position);
    } else {
        model->SetWorldTransform({forward, left, K::z_unit, position});
    }
}

void RegisterPathMoverScriptClass() {
    DefineComponentClass<PathMoverComponent>("PathMover")
        .Method<&PathMoverComponent::FollowPath>("FollowPath")
        .Method<&PathMoverComponent::ResetPath>("ResetPath");
}

} // namespace C4

#include "rkCode/entity/navigation/rkBotManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/navigation/rkDebugDrawing.h"
#include "rkCode/entity/navigation/rkNavMesh.h"
#include "rkCode/entity/world/rkGameWorld.h"

namespace C4 {

BotManagerBase* TheBotManager = nullptr;

namespace {

constexpr ColorRGBA kMarkerColor{1.0f, 0.0f, 1.0f, 1.0f};

NavMesh* GetCurrentNavMesh() {
    const GameWorld* world = GameWorld::From(TheWorldMgr->GetWorld());
    return world ? world->GetNavMesh() : nullptr;
}

RayResult CastRay(const World& world, const Point3D& from, const Point3D& to) {
    const auto collision = world.DetectCollision(from, to, 0.0f, CollisionKind::kProjectile);
    if (!collision) {
        return {RayTarget::kNothing, nullptr, glm::distance(from, to)};
    }
    const float distance = glm::distance(from, collision->geometry->GetWorldPosition());
    if (const auto* box = collision->geometry->GetProperty<HitboxProperty>()) {
        return {RayTarget::kHitbox, box->GetHitbox()->GetOwner(), distance};
    }
    return {RayTarget::kGeometry, nullptr, distance};
}

} // namespace

BotManagerBase::BotManagerBase(std::string_view name) : ScriptObject(name), Singleton(TheBotManager) {}

PlayerKey BotManagerBase::AddBot(std::string_view name) {
    return GetCurrentNavMesh() ? TheMessageMgr->AddBot(name) : kPlayerNone;
}

void BotManagerBase::RemoveBot(PlayerKey key) {
    const Link<Player> bot = TheMessageMgr->GetPlayer(key);
    if (TheMessageMgr->IsServer() && MessageMgr::IsBot(bot)) {
        TheApplication->HandlePlayerEvent(PlayerEvent::kDisconnected, bot, {});
        TheMessageMgr->Disconnect(bot);
    }
}

RayResult BotManagerBase::ShootRay(const Point3D& from, const Point3D& to, const ComponentEntity* shooter, bool draw) {
    const World* world = TheWorldMgr->GetWorld();
    if (!world) {
        return {};
    }
    if (draw) {
        markers_.push_back({from, to});
    }
    const HitboxBypass bypass(shooter);
    return CastRay(*world, from, to);
}

Navigation* BotManagerBase::GetNavigation() {
    NavMesh* mesh = GetCurrentNavMesh();
    return mesh ? mesh->GetNavigation() : nullptr;
}

void BotManagerBase::ReleaseNavigation(Navigation* navigation) {
    if (navigation) {
        navigation->GetNavMesh().ReleaseNavigation(*navigation);
    }
}

void BotManagerBase::Start() {
    navigation_ = GetNavigation();
}

void BotManagerBase::Stop() {
    ReleaseNavigation(navigation_);
    navigation_ = nullptr;
}

void BotManagerBase::SetExtend(float x, float y, float z) {
    if (navigation_) {
        navigation_->SetExtents({x, y, z});
    }
}

bool BotManagerBase::CheckNavPoint(float x, float y, float z) const {
    return navigation_ && navigation_->CheckPoint({x, y, z});
}

void BotManagerBase::AgeMarkers() {
    for (BotPathMarker& marker : markers_) {
        marker.lifetime -= TheTimeMgr->GetDeltaTime();
    }
    std::erase_if(markers_, [](const BotPathMarker& marker) { return marker.lifetime < 0; });
}

void BotManagerBase::RenderMarkers() const {
    Array<Point3D> lines;
    for (const BotPathMarker& marker : markers_) {
        lines.insert(lines.end(), {marker.from, marker.to});
    }
    DrawDebugShape(RenderType::kLines, lines, kMarkerColor);
}

} // namespace C4

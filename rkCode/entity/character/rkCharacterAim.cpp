#include "rkCode/entity/character/rkCharacterAim.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/node/Node.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkWorldToScreen.h"

#include <cmath>

namespace C4 {

namespace {

constexpr float kHeadHeight = 1.6f;
constexpr float kAimLineLength = 50.0f;
constexpr std::string_view kMuzzleNode = "p";

} // namespace

void CharacterAim::SetWeaponEntity(ComponentEntity* weapon) {
    weapon_ = weapon;
}

void CharacterAim::Update(const FrustumCamera& camera, const Point3D& feet) {
    const Point3D head = feet + K::z_unit * kHeadHeight;
    const Point3D shownHead = WorldToScreen(camera, head);
    if (!IsFinite(shownHead)) {
        return;
    }
    look_.direction = mouse_.x >= shownHead.x ? LookDirection::kRight : LookDirection::kLeft;

    const Vector3D aim = NormalizeOr({mouse_.x - shownHead.x, 0.0f, shownHead.y - mouse_.y}, Vector3D(0.0f));
    if (aim == Vector3D(0.0f)) {
        return;
    }
    look_.altitude = std::atan2(aim.z, std::abs(aim.x));

    const Node* muzzle = weapon_ ? weapon_->FindNode(kMuzzleNode) : nullptr;
    const Point3D origin = muzzle ? muzzle->GetWorldPosition() : head;
    const Vector2D displaySize(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight());
    borderCrossing_ = FindBorderCrossing(WorldToScreen(camera, origin),
                                         WorldToScreen(camera, origin + aim * kAimLineLength), displaySize)
                          .value_or(borderCrossing_);
}

} // namespace C4

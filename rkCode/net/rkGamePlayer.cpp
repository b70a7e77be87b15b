#include "rkCode/net/rkGamePlayer.h"

#include "rkCode/entity/rkComponentEntity.h"

namespace C4 {

ComponentEntity* GamePlayer::GetEntity() const {
    // A script may keep the entity in memory after its destruction.
    return entity_ && entity_->GetController() ? entity_.Get() : nullptr;
}

void GamePlayer::SetEntity(ComponentEntity* entity) {
    entity_ = entity;
}

} // namespace C4

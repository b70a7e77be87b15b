#include "rkCode/entity/weapon/rkWeaponInventory.h"

#include "platform/engine/base/Assert.h"

#include <algorithm>
#include <utility>

namespace C4 {

void WeaponInventory::Fill(const WeaponTypeMap& types) {
    C4_ASSERT(slots_.empty(), "a weapon inventory is filled once");
    for (const WeaponType& type : types) {
        slots_.push_back({type.id, &type.definition, type.definition.Get(kWeaponAmmo)});
    }
}

WeaponSlot* WeaponInventory::FindSlot(WeaponId weapon) {
    const auto slot = std::ranges::find(slots_, weapon, &WeaponSlot::id);
    return slot != slots_.end() ? &*slot : nullptr;
}

std::optional<WeaponAction> WeaponInventory::GetAction() const {
    return state_ ? std::optional(state_->action) : std::nullopt;
}

void WeaponInventory::PushState(WeaponAction action, WeaponId weapon) {
    std::erase_if(pending_, [](const WeaponHolderState& state) { return state.action == WeaponAction::kIdle; });
    if (pending_.size() == kMaxPendingStates) {
        // An attack with an action behind it would stop before its first shot, so nobody misses it.
        const auto attack = std::ranges::find(pending_, WeaponAction::kAttack, &WeaponHolderState::action);
        pending_.erase(attack != pending_.end() ? attack : pending_.begin());
    }
    pending_.push_back({action, FindSlot(weapon)});
}

void WeaponInventory::Reset() {
    state_.reset();
    pending_.clear();
    PushState(WeaponAction::kIdle);
}

void WeaponInventory::Update(Milliseconds frameTime) {
    if (!state_ && !pending_.empty()) {
        EnterNextState();
    }
    if (!pending_.empty() && RequestLeave()) {
        EnterNextState();
    }
    if (!state_ || state_->finished) {
        return;
    }
    switch (state_->action) {
    case WeaponAction::kIdle:
        break;
    case WeaponAction::kAttack:
        UpdateAttack(frameTime);
        break;
    case WeaponAction::kDrop:
        UpdateDrop();
        break;
    case WeaponAction::kSelect:
        UpdateSelect(frameTime);
        break;
    }
}

void WeaponInventory::EnterNextState() {
    state_ = pending_.front();
    pending_.erase(pending_.begin());
    if (state_->action == WeaponAction::kAttack) {
        // Not before now: behind a selection it would fire the new weapon with the old one's pace and ammunition.
        state_->slot = currentSlot_;
    } else if (state_->action == WeaponAction::kDrop && !(state_->slot && state_->slot->collected)) {
        Finish();
    }
}

/// Whether the running action gives way now. An attack that does not, stops when it can.
bool WeaponInventory::RequestLeave() {
    state_->stopRequested = true;
    return state_->finished || state_->action == WeaponAction::kIdle;
}

void WeaponInventory::Finish() {
    state_->finished = true;
    // A rest behind a waiting attack would stop it, though its trigger is still held.
    if (pending_.empty()) {
        PushState(WeaponAction::kIdle);
    }
}

void WeaponInventory::UpdateAttack(Milliseconds frameTime) {
    if (std::exchange(state_->started, true)) {
        state_->timer -= frameTime;
    }
    if (state_->timer > 0) {
        return;
    }
    if (!state_->slot || state_->slot->ammo == 0 || state_->stopRequested) {
        Finish();
    } else {
        FireDueShots(*state_->slot);
    }
}

void WeaponInventory::FireDueShots(WeaponSlot& slot) {
    // A weapon that takes no time fires what it has now, or once if that is endless, however it is refilled meanwhile.
    int64_t untimedShots = slot.ammo;
    while (state_->timer < 0 && slot.ammo != 0) {
        if (slot.ammo > 0) {
            --slot.ammo;
        }
        if (currentSlot_) {
            listener_(WeaponAction::kAttack, currentSlot_->id);
        }
        if (!state_) {
            return;
        }
        const Milliseconds shootTime = slot.GetValue(kWeaponShootTime);
        state_->timer += shootTime;
        if (shootTime <= 0 && --untimedShots <= 0) {
            state_->timer = 0;
        }
    }
}

void WeaponInventory::UpdateSelect(Milliseconds frameTime) {
    WeaponSlot* slot = state_->slot;
    if (!std::exchange(state_->started, true) && slot && slot->collected) {
        currentSlot_ = slot;
        listener_(WeaponAction::kSelect, slot->id);
    }
    if (!state_) {
        return;
    }
    state_->timer += frameTime;
    if (state_->timer > kSelectTime) {
        Finish();
    }
}

void WeaponInventory::UpdateDrop() {
    WeaponSlot& slot = *state_->slot;
    Finish();
    slot.collected = false;
    listener_(WeaponAction::kDrop, slot.id);
    if (currentSlot_ == &slot) {
        currentSlot_ = nullptr;
    }
}

} // namespace C4

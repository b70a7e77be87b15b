#pragma once

#include "rkCode/entity/weapon/rkWeaponType.h"

#include <functional>
#include <optional>

namespace C4 {

/// What an inventory has of one type of weapon.
struct WeaponSlot {
    WeaponId id;
    Link<const Definition> definition;
    int32_t ammo; ///< A negative count never runs out.
    bool collected = false;

    /// 0 once the type is gone.
    int32_t GetValue(WeaponValue value) const { return definition ? definition->Get(value) : 0; }
};

enum class WeaponAction { kIdle, kAttack, kDrop, kSelect };

/// The weapons of one holder, and the queue of what it does with them. It knows neither entities nor the network.
///
/// One action runs at a time. An attack goes on until its ammunition is spent or another action waits, and then until
/// its last shot's time is over.
class WeaponInventory {
public:
    static constexpr Milliseconds kSelectTime = 100;
    /// A peer can ask for actions faster than they run.
    static constexpr size_t kMaxPendingStates = 32;

    /// Hears of each shot, drop and selection. It may call anything here but `Fill` and `Update`.
    using Listener = std::function<void(WeaponAction action, WeaponId weapon)>;

    explicit WeaponInventory(Listener listener) : listener_(std::move(listener)) {}
    WeaponInventory(const WeaponInventory&) = delete;
    WeaponInventory& operator=(const WeaponInventory&) = delete;

    /// Makes a slot for each type. Call it once at most.
    void Fill(const WeaponTypeMap& types);
    WeaponSlot* FindSlot(WeaponId weapon);

    WeaponId GetWeapon() const { return currentSlot_ ? currentSlot_->id : kNoWeapon; }
    /// At once, collected or not. An unknown id leaves no weapon in hand.
    void SetWeapon(WeaponId weapon) { currentSlot_ = FindSlot(weapon); }

    /// Nothing before the first action has begun, and between `Reset` and the next update.
    std::optional<WeaponAction> GetAction() const;

    /// Queues an action. `weapon` is the one to drop or select; an attack takes the one in hand when its turn comes.
    void PushState(WeaponAction action, WeaponId weapon = kNoWeapon);
    /// Ends every action, running or queued.
    void Reset();
    void Update(Milliseconds frameTime);

private:
    struct WeaponHolderState {
        WeaponAction action;
        WeaponSlot* slot;
        int64_t timer = 0; ///< Until an attack's next shot, or since a selection; in milliseconds.
        bool started = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void EnterNextState();
    bool RequestLeave();
    void Finish();
    void UpdateAttack(Milliseconds frameTime);
    void FireDueShots(WeaponSlot& slot);
    void UpdateSelect(Milliseconds frameTime);
    void UpdateDrop();

    Listener listener_;
    Array<WeaponSlot> slots_;
    WeaponSlot* currentSlot_ = nullptr;
    std::optional<WeaponHolderState> state_; ///< The listener may reset it.
    Array<WeaponHolderState> pending_;       ///< Oldest first.
};

} // namespace C4

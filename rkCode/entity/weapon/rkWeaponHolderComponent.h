#pragma once

#include "rkCode/entity/rkComponent.h"
#include "rkCode/entity/weapon/rkWeaponInventory.h"

namespace C4 {

/// Lets a player's entity carry weapons. It times the shots and counts the ammunition; the entity's script, which it
/// tells of everything, does the shooting.
///
/// The server's inventory is the true one, and its results go to every machine. The owner's machine runs a local one
/// through the same actions, so that the player need not wait for the server.
class WeaponHolder2Component : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kWeaponHolder2;
    /// What the getters of ammunition answer for an unknown weapon.
    static constexpr int32_t kUnknownAmmo = -1;

    enum MessageId : ComponentMessageId {
        kWeaponHolderMessageAmmo = 0,
        kWeaponHolderMessageCollect = 1,
        kWeaponHolderMessageWeapon = 2,
        kWeaponHolderMessageDrop = 3, ///< Never leaves its machine.
        kWeaponHolderMessageAttack = 4,
        kWeaponHolderMessageRequestSelect = 5,
        kWeaponHolderMessageRequestDrop = 6,
        kWeaponHolderMessageStartAttack = 7,
        kWeaponHolderMessageStopAttack = 8,
    };

    /// Without an owner it is a prototype.
    explicit WeaponHolder2Component(ComponentEntity* owner = nullptr);

    // The server's inventory, which is empty on a client.

    /// Leaves a collected weapon alone: only a drop takes it away.
    void SetCollect(WeaponId weapon, bool collected);
    bool GetCollect(WeaponId weapon);
    /// At once, collected or not.
    void SetWeapon(WeaponId weapon);
    WeaponId GetWeapon() const { return server_.GetWeapon(); }
    /// At most the weapon's maximum.
    void SetAmmo(WeaponId weapon, int32_t count);
    int32_t GetAmmo(WeaponId weapon);
    int32_t GetMaxAmmo(WeaponId weapon) const;
    bool IsAttacking2D() const { return server_.GetAction() == WeaponAction::kAttack; }
    void DoBeginAttack2D() { server_.PushState(WeaponAction::kAttack); }
    void DoEndAttack2D() { server_.PushState(WeaponAction::kIdle); }
    /// The same two, if a bot owns the entity.
    void BeginAttack2D();
    void EndAttack2D();

    /// Ends every action of both inventories, and lets go of the trigger.
    void Disable();

    // The local player's commands. On anybody else's holder they do nothing.

    void BeginLocalAttack2D();
    void EndLocalAttack2D();
    /// The server ignores these two.
    void BeginLocalAttack3D();
    void EndLocalAttack3D();
    /// Always true.
    bool SetLocalWeapon(WeaponId weapon);
    void LocalDrop(WeaponId weapon);
    int32_t GetLocalAmmo(WeaponId weapon);

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }
    std::unique_ptr<ComponentMessage> ConstructMessage(ComponentMessageId id) const override;
    void ReceiveMessage(const ComponentMessage& message) override;
    void SendInitialStateMessages(Player* player) const override;

private:
    enum class AttackMode { kNone, k2D, k3D };

    WeaponInventory::Listener MakeAnnouncer(bool server);
    void SendToOwner(MessageId id, int32_t value, WeaponId weapon);
    void Request(MessageId id, WeaponAction action, WeaponId weapon);
    void BeginLocalAttack(AttackMode mode);
    void EndLocalAttack(const Message& request);
    void RenewLocalAttack();
    void ReceiveWeaponMessage(ComponentMessageId id, int32_t value, WeaponId weapon);

    WeaponInventory local_;
    WeaponInventory server_;
    AttackMode attackMode_ = AttackMode::kNone; ///< The local player's trigger.

    ScriptCallback syncAmmo_;
    ScriptCallback syncCollect_;
    ScriptCallback syncWeapon_;
    ScriptCallback dropWeapon_;
    ScriptCallback attackWeapon_;
};

} // namespace C4

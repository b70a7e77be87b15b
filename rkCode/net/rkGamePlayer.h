#pragma once

#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/network/Player.h"

namespace C4 {

class ComponentEntity;

enum class GamePlayerFlag : uint32_t {
    kGameInfoSent = 1 << 0,    ///< Server: the player takes part in the game.
    kDedicatedServer = 1 << 1, ///< The player stands for a dedicated server, and nobody plays it.
};

/// What the game knows of a player. While scripts run, every `Player` is one.
class GamePlayer : public Player {
public:
    using Player::Player;

    static GamePlayer* From(Player* player) { return static_cast<GamePlayer*>(player); }

    /// The entity that the player controls: null until it spawns, and after it has died or been destroyed.
    ComponentEntity* GetEntity() const;
    void SetEntity(ComponentEntity* entity);

    bool HasFlag(GamePlayerFlag flag) const { return flags_.Has(flag); }
    void SetFlag(GamePlayerFlag flag) { flags_.Set(flag); }

private:
    Link<ComponentEntity> entity_;
    Flags<GamePlayerFlag> flags_;
};

/// The message manager's player creator.
inline std::unique_ptr<Player> ConstructGamePlayer(PlayerKey key) {
    return std::make_unique<GamePlayer>(key);
}

/// Null when no player has the key.
inline GamePlayer* FindPlayer(PlayerKey key) {
    return GamePlayer::From(TheMessageMgr->GetPlayer(key));
}

} // namespace C4

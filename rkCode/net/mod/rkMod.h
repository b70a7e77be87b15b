#pragma once

#include "platform/engine/base/container/List.h"
#include "rkCode/net/mod/rkModClient.h"

namespace C4 {

class EntityDefinition;
class SpawnPoint;

/// The server's half of a game mode: its rules. Its script instance owns it, and from `ModManager::AddMod` on it is
/// bound, so that it outlives any of its events.
class Mod : public ScriptObject, public ListElement<Mod> {
public:
    /// `client` may be null.
    Mod(std::string_view name, ModClient* client);

    /// Mods made from now on count from 0 again.
    static void RestartIds() { nextId_ = 0; }

    /// Names the mod to clients, which must have made their mods in the same order.
    int32_t GetId() const { return id_; }
    ModClient* GetClient() const { return client_; }

    // To the clients.

    void SendMessage(const Player* player, std::string_view name, std::string_view data) const;
    void SendMessageAll(std::string_view name, std::string_view data) const;

    /// Server: creates an entity of the player's at the point, on every machine. Nothing happens for any null.
    void SpawnPlayer(const Player* player, const SpawnPoint* point, const EntityDefinition* definition) const;

    // Events.

    void CallInitalize() const { events_.initalize.Fire(); }
    void CallStart() const { events_.start.Fire(); }
    void CallCleanup() const { events_.cleanup.Fire(); }
    void CallTick(Milliseconds frameTime) const { events_.tick.Fire(frameTime); }
    void CallPlayerInitEvent(Player* player) const { events_.playerInit.Fire(player); }
    void CallPlayerSyncEvent(Player* player) const { events_.playerSync.Fire(player); }
    void CallPlayerConnectEvent(Player* player) const { events_.playerConnect.Fire(player); }
    void CallPlayerSpawnEvent(Player* player) const { events_.playerSpawn.Fire(player); }
    void CallPlayerDisconnectEvent(Player* player, bool timedOut) const {
        events_.playerDisconnect.Fire(player, timedOut);
    }
    void CallMessageEvent(Player* player, std::string_view name, std::string_view data) const {
        events_.message.Fire(player, name, data);
    }

private:
    /// These bind and unbind the client too.
    void BindEvents() override;
    void UnbindEvents() override;

    static inline int32_t nextId_ = 0;

    int32_t id_ = nextId_++;
    Link<ModClient> client_;

    struct Events {
        ScriptCallback initalize, start, cleanup, tick, message;
        ScriptCallback playerInit, playerSync, playerConnect, playerSpawn, playerDisconnect;
    } events_;
};

} // namespace C4

#pragma once

#include "platform/engine/network/Player.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// The half of a game mode that runs wherever somebody plays. Its script instance owns it; its `Mod` binds it.
/// None of its events fires on a dedicated server.
class ModClient : public ScriptObject {
public:
    using ScriptObject::ScriptObject;

    // To the server.

    void SpawnRequest() const;
    void SendMessage(std::string_view name, std::string_view data) const;
    bool SendChat(std::string_view text) const;

    /// From "Initalize" to "Cleanup".
    bool IsRunning() const { return running_; }

    // Events.

    /// Also restarts the world's ambient sounds. `player` is the local one on a client, null on the host.
    void CallInitalize(Player* player);
    void CallCleanup();
    void CallTick() const;
    void CallPlayerInitEvent(Player* player) const;
    void CallPlayerConnectEvent(Player* player) const;
    void CallPlayerDisconnectEvent(Player* player, bool timedOut) const;
    void CallChatEvent(Player* player, std::string_view text) const;
    void CallRenameEvent(Player* player, std::string_view name) const;
    void CallMessageEvent(std::string_view name, std::string_view data) const;

private:
    void BindEvents() override;
    void UnbindEvents() override;

    bool running_ = false;

    struct Events {
        ScriptCallback initalize, cleanup, tick, playerInit, playerConnect, playerDisconnect, chat, rename, message;
    } events_;
};

} // namespace C4

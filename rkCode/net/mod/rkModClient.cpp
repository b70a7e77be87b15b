#include "rkCode/net/mod/rkModClient.h"

#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/node/Source.h"
#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"

namespace C4 {

namespace {

void FireForPlayers(const ScriptCallback& event, auto... arguments) {
    if (!IsDedicatedServer()) {
        event.Fire(arguments...);
    }
}

void RestartAmbientSounds(World& world) {
    for (Node& node : world.GetRootNode()->Subtree()) {
        if (Source* source = node.As<Source>(); source && source->GetSubtype() == Source::kAmbient) {
            source->Restart();
        }
    }
}

} // namespace

void ModClient::BindEvents() {
    FindScriptCallback(*this, events_.message, "MessageEvent");
    FindScriptCallback(*this, events_.playerInit, "PlayerInitEvent");
    FindScriptCallback(*this, events_.playerConnect, "PlayerConnectEvent");
    FindScriptCallback(*this, events_.playerDisconnect, "PlayerDisconnectEvent");
    FindScriptCallback(*this, events_.initalize, "Initalize");
    FindScriptCallback(*this, events_.cleanup, "Cleanup");
    FindScriptCallback(*this, events_.chat, "ChatEvent");
    FindScriptCallback(*this, events_.rename, "RenameEvent");
    FindScriptCallback(*this, events_.tick, "Tick");
}

void ModClient::UnbindEvents() {
    events_ = {};
}

void ModClient::SpawnRequest() const {
    TheMessageMgr->SendMessage(kPlayerServer, SpawnRequestMessage());
}

void ModClient::SendMessage(std::string_view name, std::string_view data) const {
    TheMessageMgr->SendMessage(kPlayerServer, ModTextMessage(kMessageModClient, name, data));
}

bool ModClient::SendChat(std::string_view text) const {
    return TheMessageMgr->SendChatMessage(text);
}

void ModClient::CallInitalize(Player* player) {
    running_ = true;
    FireForPlayers(events_.initalize, player);
    if (World* world = TheWorldMgr->GetWorld()) {
        RestartAmbientSounds(*world);
    }
}

void ModClient::CallCleanup() {
    running_ = false;
    FireForPlayers(events_.cleanup);
}

void ModClient::CallTick() const {
    FireForPlayers(events_.tick);
}

void ModClient::CallPlayerInitEvent(Player* player) const {
    FireForPlayers(events_.playerInit, player);
}

void ModClient::CallPlayerConnectEvent(Player* player) const {
    FireForPlayers(events_.playerConnect, player);
}

void ModClient::CallPlayerDisconnectEvent(Player* player, bool timedOut) const {
    FireForPlayers(events_.playerDisconnect, player, timedOut);
}

void ModClient::CallChatEvent(Player* player, std::string_view text) const {
    FireForPlayers(events_.chat, player, text);
}

void ModClient::CallRenameEvent(Player* player, std::string_view name) const {
    FireForPlayers(events_.rename, player, name);
}

void ModClient::CallMessageEvent(std::string_view name, std::string_view data) const {
    FireForPlayers(events_.message, name, data);
}

} // namespace C4

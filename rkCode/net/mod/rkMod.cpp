#include "rkCode/net/mod/rkMod.h"

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"

namespace C4 {

Mod::Mod(std::string_view name, ModClient* client) : ScriptObject(name), client_(client) {}

void Mod::BindEvents() {
    FindScriptCallback(*this, events_.playerInit, "PlayerInitEvent");
    FindScriptCallback(*this, events_.playerConnect, "PlayerConnectEvent");
    FindScriptCallback(*this, events_.playerSync, "PlayerSyncEvent");
    FindScriptCallback(*this, events_.playerDisconnect, "PlayerDisconnectEvent");
    FindScriptCallback(*this, events_.initalize, "Initalize");
    FindScriptCallback(*this, events_.start, "Start");
    FindScriptCallback(*this, events_.cleanup, "Cleanup");
    FindScriptCallback(*this, events_.playerSpawn, "PlayerSpawnEvent");
    FindScriptCallback(*this, events_.tick, "Tick");
    FindScriptCallback(*this, events_.message, "MessageEvent");
    if (client_) {
        client_->ScriptInit();
    }
}

void Mod::UnbindEvents() {
    events_ = {};
    if (client_) {
        client_->ScriptCleanup();
    }
}

void Mod::SendMessage(const Player* player, std::string_view name, std::string_view data) const {
    if (player) {
        player->SendMessage(ModTextMessage(kMessageModServer, name, data));
    }
}

void Mod::SendMessageAll(std::string_view name, std::string_view data) const {
    TheMessageMgr->SendMessageAll(ModTextMessage(kMessageModServer, name, data), !IsDedicatedServer());
}

void Mod::SpawnPlayer(const Player* player, const SpawnPoint* point, const EntityDefinition* definition) const {
    const Node* marker = point ? point->GetNode() : nullptr;
    if (player && marker && definition) {
        SpawnEntity(*definition, marker->GetWorldPosition(), marker->GetWorldTransform().GetColumn(2),
                    player->GetPlayerKey());
    }
}

} // namespace C4

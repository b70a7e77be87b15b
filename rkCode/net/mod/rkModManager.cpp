#include "rkCode/net/mod/rkModManager.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/World.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/net/rkGamePlayer.h"

namespace C4 {

ModManager* TheModManager = nullptr;

namespace {

constexpr Type kFirstSpawnLocator = FourCC("SPWN");

void SyncPlayer(Player* player) {
    if (Mod* mod = GetActiveMod()) {
        mod->CallPlayerSyncEvent(player);
    }
}

} // namespace

Mod* GetActiveMod() {
    return TheModManager ? TheModManager->GetCurrentMod() : nullptr;
}

ModClient* GetActiveModClient() {
    const Mod* mod = GetActiveMod();
    return mod ? mod->GetClient() : nullptr;
}

ModManager::ModManager() : Singleton(TheModManager), stateSender_(SyncPlayer) {
    TheMessageMgr->InstallStateSender(&stateSender_);
    Mod::RestartIds();
}

void ModManager::Update() const {
    if (currentMod_ && TheMessageMgr->IsServer()) {
        currentMod_->CallTick(TheTimeMgr->GetDeltaTime());
    }
    // That tick may have stopped the game, or dropped this manager.
    if (const ModClient* client = GetActiveModClient()) {
        client->CallTick();
    }
}

void ModManager::AddMod(Mod* mod) {
    if (mod && !mods_.Member(mod)) {
        mods_.Append(mod);
        mod->ScriptInit();
    }
}

void ModManager::UnbindMods() const {
    for (Mod& mod : mods_) {
        mod.ScriptCleanup();
    }
}

Mod* ModManager::FindMod(int32_t id) const {
    for (Mod& mod : mods_) {
        if (mod.GetId() == id) {
            return &mod;
        }
    }
    return nullptr;
}

Mod* ModManager::FindMod(std::string_view name) const {
    for (Mod& mod : mods_) {
        if (mod.GetObjectName() == name) {
            return &mod;
        }
    }
    return nullptr;
}

Player* ModManager::GetFirstPlayer() const {
    GamePlayer* first = GamePlayer::From(TheMessageMgr->GetFirstPlayer());
    return first && !first->HasFlag(GamePlayerFlag::kGameInfoSent) ? first->Next() : first;
}

int ModManager::RegisterSpawnPoint(std::string_view name) {
    const int kind = GetKindCount();
    kinds_.emplace_back(kFirstSpawnLocator + static_cast<Type>(kind), name);
    return kind;
}

void ModManager::CollectSpawnPoints(World& world) {
    if (spawnWorld_) {
        ClearSpawnPoints(*spawnWorld_);
    }
    spawnWorld_ = &world;
    for (Node& node : world.GetRootNode()->Subtree()) {
        if (const LocatorMarker* locator = node.As<LocatorMarker>()) {
            if (const Type kind = locator->GetLocatorType() - kFirstSpawnLocator; kind < kinds_.size()) {
                kinds_[kind].points.emplace_back(node);
            }
        }
    }
}

void ModManager::ClearSpawnPoints(const World& world) {
    if (spawnWorld_ == &world) {
        spawnWorld_ = nullptr;
        for (SpawnKind& kind : kinds_) {
            kind.points.clear();
        }
    }
}

int ModManager::GetSpawnPointCount(int kind) const {
    return kind >= 0 && kind < GetKindCount() ? static_cast<int>(kinds_[kind].points.size()) : 0;
}

Array<const SpawnPoint*> ModManager::GetSpawnPoints() const {
    Array<const SpawnPoint*> points;
    for (const SpawnKind& kind : kinds_) {
        for (const SpawnPoint& point : kind.points) {
            points.push_back(&point);
        }
    }
    return points;
}

SpawnPoint* ModManager::GetSpawnPoint(int kind, int index) {
    return index >= 0 && index < GetSpawnPointCount(kind) ? &kinds_[kind].points[index] : nullptr;
}

SpawnPoint* ModManager::GetRandomSpawnPoint(int kind) {
    const int count = GetSpawnPointCount(kind);
    return count > 0 ? GetSpawnPoint(kind, NextRandomInt(count)) : nullptr;
}

SpawnPoint* ModManager::GetRandomizedSpawnPoint() {
    const int kindCount = GetKindCount();
    const int start = kindCount > 0 ? NextRandomInt(kindCount) : 0;
    for (int step = 0; step < kindCount; ++step) {
        if (SpawnPoint* point = GetRandomSpawnPoint((start + step) % kindCount)) {
            return point;
        }
    }
    return nullptr;
}

} // namespace C4

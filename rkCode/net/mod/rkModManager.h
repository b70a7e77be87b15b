#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/node/Marker.h"
#include "rkCode/net/mod/rkMod.h"

#include <deque>

namespace C4 {

/// A place in the current world where a player can appear.
class SpawnPoint : public LinkTarget {
public:
    explicit SpawnPoint(Node& marker) : marker_(&marker) {}

    /// Null once the marker has been destroyed.
    const Node* GetNode() const { return marker_; }

private:
    Link<Node> marker_;
};

/// Keeps the game modes, the one being played, and the current world's spawn points by kind. Its script instance owns
/// it, so any script event may destroy it.
class ModManager : public Singleton<ModManager> {
public:
    ModManager();

    /// Once a frame: the ticks of the current mod and of its client.
    void Update() const;

    // Mods.

    /// Registers and binds the mod. Nothing happens for null, or a second time.
    void AddMod(Mod* mod);
    void UnbindMods() const;
    Mod* FindMod(int32_t id) const;
    Mod* FindMod(std::string_view name) const;
    Mod* GetFirstMod() const { return mods_.First(); }
    Mod* GetCurrentMod() const { return currentMod_; }
    void SetCurrentMod(Mod* mod) { currentMod_ = mod; }

    /// The first of the message manager's players, or the second if the first has not been entered into the game
    /// on this machine.
    Player* GetFirstPlayer() const;

    // Spawn points. A kind or an index out of range gives 0 or null.

    /// Returns the new kind. Kind n is made of the locators of type "SPWN" + n, or of this name.
    int RegisterSpawnPoint(std::string_view name);
    /// Takes the world's spawn points, in tree order, in place of those that it had.
    void CollectSpawnPoints(World& world);
    /// Forgets the spawn points if they are this world's.
    void ClearSpawnPoints(const World& world);

    int GetSpawnPointCount(int kind) const;
    /// Those of every kind, kind by kind.
    Array<const SpawnPoint*> GetSpawnPoints() const;
    SpawnPoint* GetSpawnPoint(int kind, int index);
    SpawnPoint* GetRandomSpawnPoint(int kind);
    /// A random point of a random kind, or of the next kind that has any.
    SpawnPoint* GetRandomizedSpawnPoint();

private:
    struct SpawnKind {
        SpawnKind(Type locatorType, std::string_view name) : registration(locatorType, name) {}

        LocatorRegistration registration;
        std::deque<SpawnPoint> points;
    };

    int GetKindCount() const { return static_cast<int>(kinds_.size()); }

    std::deque<SpawnKind> kinds_;
    Link<World> spawnWorld_;
    List<Mod> mods_;
    Link<Mod> currentMod_;
    StateSender stateSender_;
};

extern ModManager* TheModManager;

/// The current mod and its client; null when there is none, or no mod manager.
Mod* GetActiveMod();
ModClient* GetActiveModClient();

} // namespace C4

#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Singleton.h"
#include "platform/engine/network/Player.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

class ComponentEntity;
class Navigation;

enum class RayTarget { kNothing, kGeometry, kHitbox };

/// What a bot's ray met.
struct RayResult {
    RayTarget target = RayTarget::kNothing;
    ComponentEntity* entity = nullptr; ///< The owner of the hitbox.
    float distance = 0.0f;             ///< To the origin of the geometry, not to the impact; or else the ray's length.
};

/// The line of a ray, on its way off the screen.
struct BotPathMarker {
    Point3D from;
    Point3D to;
    Milliseconds lifetime = 2000;
};

/// What scripts need to run bots in the current world: players without a machine, sight, and paths. The thinking is
/// theirs. Without a game world, everything here does nothing.
class BotManagerBase : public ScriptObject, public Singleton<BotManagerBase> {
public:
    explicit BotManagerBase(std::string_view name);

    /// The new player's key; `kPlayerNone` when none could be added.
    PlayerKey AddBot(std::string_view name);
    /// On the server: the game sees the bot leave like any player. Other keys are ignored.
    void RemoveBot(PlayerKey key);

    /// The ray passes through the hitbox of `shooter`, which is enabled afterwards whatever it was before.
    RayResult ShootRay(const Point3D& from, const Point3D& to, const ComponentEntity* shooter, bool draw);

    /// From the pool of the world's mesh; null when it has no Detour mesh.
    Navigation* GetNavigation();
    /// Null does nothing.
    void ReleaseNavigation(Navigation* navigation);

    /// Takes the navigation object that `SetExtend` and `CheckNavPoint` work with. It lasts as long as this world.
    void Start();
    void Stop();
    void SetExtend(float x, float y, float z);
    bool CheckNavPoint(float x, float y, float z) const;

    /// Once a frame, also where nothing is drawn: drops the rays' lines whose time is up.
    void AgeMarkers();
    void RenderMarkers() const;

private:
    Link<Navigation> navigation_;
    Array<BotPathMarker> markers_;
};

extern BotManagerBase* TheBotManager;

/// The script classes "BotManagerBase" and "Navigation".
void RegisterBotScriptApi();

} // namespace C4

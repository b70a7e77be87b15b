#pragma once

#include "platform/engine/base/Assert.h"
#include "platform/engine/scene/collision/Collision.h"
#include "platform/engine/scene/controller/ControllerTable.h"
#include "platform/engine/scene/node/Zone.h"

namespace C4 {

class CollisionScene;
class FrustumCamera;
class Model;
class Source;
class Trigger;
class WorldFile;

namespace eff {
class EffectScene;
}

enum class WorldFlag : uint32_t {
    kLocal = 0x02,      ///< It exists on this machine only, so its controllers have no indices.
    kViewport = 0x20,   ///< It is drawn into a rectangle of the interface, not over the whole display.
    kNoListener = 0x80, ///< Its camera is not where sounds are heard from.
};

/// The flags of a world that is shown in a menu.
constexpr Flags<WorldFlag> kViewportWorldFlags{WorldFlag::kLocal, WorldFlag::kViewport, WorldFlag::kNoListener};

enum class WorldResult { kOkay = 0, kMissing, kBroken };

/// How `World::EnumerateZoneNodes` goes on from a node.
enum class EnumerationResult { kSkipSubnodes = 1, kVisitSubnodes = 2 };

/// What `World::QueryWorld` met.
struct QueryData : CollisionData {
    /// The nearest model above the geometry; null for a part of the level.
    Model* model;
};

/// A tree of nodes and all that runs in it. Any number of worlds can exist side by side.
class World : public LinkTarget {
public:
    /// `name` is the resource, such as "WorldFile/TestLevel". With an empty name the world starts empty.
    explicit World(std::string_view name, Flags<WorldFlag> flags = {});
    virtual ~World();

    /// Loads the file, brings its nodes to life and preprocesses their controllers. Call it once. A file that is
    /// refused is reported, and leaves the world empty.
    virtual WorldResult Preprocess();
    /// One frame: the controllers, then the camera, the sound sources and the effects.
    virtual void Move();

    /// Between these two the graphics manager draws through this world's camera, into the viewport that it had: the
    /// display or, inside a viewport element, that element's rectangle. A `kViewport` world leaves what was drawn
    /// before in place of its background colour.
    void BeginRendering() const;
    void EndRendering() const;
    /// Draws what the camera sees; nothing without one.
    virtual void Render();

    /// Writes the world as it is now in the form that it was loaded from, with everything else that its file had. On
    /// failure the old file stays whole, and `GetError` has the reason.
    bool Save(std::string_view path);

    /// By which a subclass knows its own; 0 for a plain world.
    virtual Type GetWorldType() const { return 0; }
    const String& GetWorldName() const { return name_; }
    /// The name with the extension under which it was found; empty when it was not loaded.
    String GetFileName() const;
    Flags<WorldFlag> GetWorldFlags() const { return flags_; }
    /// Why loading or saving failed, with the file's name.
    const String& GetError() const { return error_; }

    /// Never null.
    Zone* GetRootNode() const {
        C4_ASSERT(root_, "a world has its root zone from construction to destruction");
        return root_.get();
    }
    /// The innermost zone that holds the point; the root if no other does.
    Zone* FindZone(const Point3D& point) const;
    /// Visits, in tree order, the nodes of a type whose origin is within `radius` of `center`, in whichever zone they
    /// hang. The visitor may destroy nodes.
    void EnumerateZoneNodes(Type nodeType, const Point3D& center, float radius,
                            const std::function<EnumerationResult(Node&)>& visit) const;

    eff::EffectScene& GetEffectScene() const { return *effects_; }

    /// Null when there is none, or it has been destroyed.
    FrustumCamera* GetCamera() const;
    void SetCamera(FrustumCamera* camera);
    /// In pixels. It gives the camera, and any later one, its aspect ratio.
    void SetRenderSize(int width, int height);

    /// Null for any index that no controller has.
    Controller* GetController(int index) const { return controllers_.Find(index); }
    /// Every controller that has an index, in the order of the indices.
    Array<Link<Controller>> GetIndexedControllers() const { return controllers_.GetIndexed(); }
    /// An index below 65536 that is not in use and will not be handed out again soon; `Controller::kNoIndex` when there
    /// is none.
    int NewControllerIndex() { return controllers_.NewIndex(); }

    /// The first enabled geometry that a sphere (or with radius 0 a ray) touches on its way, of those that do not
    /// exclude the kind. A sphere that already touches a surface is stopped only if it moves further in. Meshes are
    /// solid from both sides; a box is left freely from within.
    std::optional<CollisionData> DetectCollision(const Point3D& from, const Point3D& to, float radius,
                                                 CollisionKind kind) const;
    /// The first thing seen along the way: a geometry that is drawn, or one of a model that does not exclude
    /// picking. It walks the whole tree.
    std::optional<QueryData> QueryWorld(const Point3D& from, const Point3D& to, float radius) const;
    /// Tells the triggers that a sphere has moved, and activates those that it entered. `initiator` may be null.
    void ActivateTriggers(const Point3D& from, const Point3D& to, float radius, Node* initiator);

protected:
    /// For the destructor of a subclass whose controllers need it to the last. The root stays.
    void DestroyNodes();

private:
    friend class Controller;
    friend class Geometry;
    friend class Node;
    friend class Source;
    friend class Trigger;
    friend class WorldMgr;
    friend class Zone;

    WorldResult Load();
    void AssignControllerIndices();

    String name_;
    Flags<WorldFlag> flags_;
    String error_;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
    Link<FrustumCamera> camera_;

    ControllerTable controllers_;
    List<Zone> zones_;
    List<Trigger> triggers_;
    List<Source> sources_;
    std::unique_ptr<eff::EffectScene> effects_;
    std::unique_ptr<CollisionScene> collision_;
    std::unique_ptr<WorldFile> file_;
    std::unique_ptr<Zone> root_;
};

} // namespace C4

#pragma once

#include "rkCode/entity/navigation/rkNavMeshConfig.h"
#include "rkCode/entity/navigation/rkNavigation.h"

namespace C4 {

class World;

/// Where a world's bots can go. It loads, builds, saves and draws the mesh, and owns the objects that query it.
/// Failures are silent: the world then has no mesh, or one on which nothing is found.
class NavMesh : public LinkTarget {
public:
    NavMesh() = default;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    NavMeshConfig& GetConfig() { return config_; }
    /// Null unless a file was there, sound or not, or a build succeeded. The next build replaces it.
    const DetourMesh* GetDetourMesh() const { return mesh_.get(); }

    /// Takes the settings of the world's root, then the world's "nav" resource. Only if there is none, and the
    /// settings ask for it, does it build.
    void Load(const World& world);
    /// Replaces the mesh by one made from the world's geometry, and saves that if the settings ask for it.
    void Build(const World& world);
    /// Replaces the mesh by that in the bytes of a "nav" file. If they are sound, the configuration window shows it.
    void Init(ByteArray data);
    /// Drops the mesh, and leaves the configuration window.
    void Reset();

    /// A fresh object from the pool; null without a Detour mesh.
    Navigation* GetNavigation();
    /// `navigation` is one of this mesh's. It goes on working, but may be handed out again.
    void ReleaseNavigation(Navigation& navigation) { free_.Append(&navigation); }

    /// Whether a bot could reach a character that stands at `feet`: the mesh lies within its height above them, and
    /// within the tolerance beside them. False without a sound mesh.
    bool IsWithinReach(const Point3D& feet) const;

    /// Draws the mesh and the paths, as far as the flags ask for it.
    void Render() const;

private:
    void DropMesh();
    void MakeDebugShapes();

    NavMeshConfig config_;
    std::unique_ptr<DetourMesh> mesh_;
    Array<Point3D> debugTriangles_;
    Array<Point3D> debugEdges_;
    List<Navigation> free_;
    List<Navigation> active_;
    Array<std::unique_ptr<Navigation>> navigations_;
};

} // namespace C4

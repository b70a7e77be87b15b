#pragma once

#include "tests/support/Near.h"
#include "tests/support/NetTest.h"

namespace C4 {
class ComponentEntity;
class World;
} // namespace C4

namespace C4::test {

/// Script text that defines entity types in one line, for `WriteNetGame`:
///
///     Define("Crate", [Rotator.New()], {function Tick() { Log("Tick"); }}, "Box");
///
/// The table's functions become the entity's events; `Log(event, ...)` notes one under the entity's name. The
/// definition is the global `Crate`, world files place it as "Crate", and its entities are `ActiveEntities.Crate1` and
/// so on. The root function "RemoveEntity" is noted too.
extern const std::string_view kDefineScript;

/// Writes the model "Box": a node "arm" at (1, 0, 2), below which is a geometry "hand", 1 further along x.
void WriteBoxModel(TestEngine& engine);

/// A running game with entities. `setup` is the statements that define their types.
class EntityTest : public NetTest {
protected:
    void StartWith(std::string_view setup, std::string_view nodes = "");
    /// Keeps what was noted while the level loaded.
    void HostWith(std::string_view setup, std::string_view nodes = "");
    /// Makes the engine a client, ready for `Join` or a `RawServer`.
    void StartClientWith(std::string_view setup, std::string_view nodes = "");

    /// What has been noted since the last call, without the events of the network and the mod.
    static String TakeEntityEvents();

    /// `ActiveEntities[name]`; null when there is none.
    static ComponentEntity* Find(std::string_view name);
    static World& GetWorld();
    /// Moves the entity through `point`, as far as triggers can tell, and leaves it far away.
    static void Touch(std::string_view name, const Point3D& point);
};

} // namespace C4::test

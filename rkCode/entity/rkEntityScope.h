#pragma once

#include "rkCode/script/rkSquirrelObject.h"

#include <memory>

namespace C4 {

class Component;
class ComponentEntity;

/// While one exists, no entity and no component is freed: those that are destroyed or removed go out of the game at
/// once, and out of memory when the outermost scope ends. Open one before firing an event or sending a message when the
/// code goes on afterwards. Nodes and controllers are not kept.
class EntityScope {
public:
    EntityScope();
    EntityScope(const EntityScope&) = delete;
    EntityScope& operator=(const EntityScope&) = delete;
    ~EntityScope();

    /// These keep the object, or the script instance that owns it, until then.
    static void Retire(std::unique_ptr<Component> component);
    static void Retire(std::unique_ptr<ComponentEntity> entity);
    static void Retire(SquirrelObject instance);
};

} // namespace C4

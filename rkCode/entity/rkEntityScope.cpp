#include "rkCode/entity/rkEntityScope.h"

#include "rkCode/entity/rkComponentEntity.h"

#include <utility>

namespace C4 {

namespace {

/// What waits for the outermost scope to end. Components go first, as they may still look at their owners.
struct Remains {
    Array<SquirrelObject> instances;
    Array<std::unique_ptr<ComponentEntity>> entities;
    Array<std::unique_ptr<Component>> components;

    bool Empty() const { return instances.empty() && entities.empty() && components.empty(); }
};

// Both describe the call stack, not a game: outside every scope they are zero and empty.
int depth = 0;
Remains remains;

} // namespace

EntityScope::EntityScope() {
    ++depth;
}

EntityScope::~EntityScope() {
    // A destructor may retire more.
    while (depth == 1 && !remains.Empty()) {
        const Remains batch = std::exchange(remains, {});
    }
    --depth;
}

void EntityScope::Retire(std::unique_ptr<Component> component) {
    const EntityScope scope;
    remains.components.push_back(std::move(component));
}

void EntityScope::Retire(std::unique_ptr<ComponentEntity> entity) {
    const EntityScope scope;
    remains.entities.push_back(std::move(entity));
}

void EntityScope::Retire(SquirrelObject instance) {
    const EntityScope scope;
    remains.instances.push_back(std::move(instance));
}

} // namespace C4

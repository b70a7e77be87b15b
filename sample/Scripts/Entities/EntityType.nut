// What all of the sample's entities share. The game expects the next two names.

ActiveEntities <- {};
function RemoveEntity(name) { ActiveEntities.rawdelete(name); }

// A definition that is stored under its name, and whose entities are instances of `entityClass`. A world file places
// one by naming its model.
class EntityType extends EntityDefinition {
    entityClass = null;
    newest = null; // The last entity made, while it lives.

    constructor(name, model, madeClass, components = []) {
        base.constructor(name, "Model/" + model);
        entityClass = madeClass;
        foreach (component in components)
            AddComponent(component);
        Global(name, this);
    }

    function CreateEntity(playerKey, name) {
        local entity = entityClass(name, playerKey);
        Entity.SetObjectRoot(entity, ActiveEntities);
        ActiveEntities[name] <- entity;
        newest = entity.weakref();
    }

    // Gives the entities an effect of their own, where there is somebody to see it.
    function AddEffect(name, node, playing) {
        if (Dedicated())
            return;
        local component = Effect.New();
        component.AddNewEffectAtNode("Effect/" + name, playing, node);
        AddComponent(component);
    }
}

#include "tests/support/EntityTest.h"

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "tests/support/TestScene.h"

namespace C4::test {

const std::string_view kDefineScript = R"nut(
ActiveEntities <- {};

function RemoveEntity(name) {
    Note("RemoveEntity", name);
    delete ActiveEntities[name];
    if ("RemoveEntity" in hooks) hooks.RemoveEntity.call(this, name);
}

class LoggingEntity extends Entity {
    function Log(event, ...) {
        local call = [this, GetName() + "." + event];
        foreach (value in vargv) call.append(value instanceof ::Entity ? value.GetName() : value);
        ::Note.acall(call);
    }
}

function Define(name, components = [], events = {}, model = "Box") {
    local entityClass = class extends LoggingEntity {};
    foreach (event, handler in events) entityClass[event] <- handler;
    local definitionClass = class extends EntityDefinition {
        function CreateEntity(playerKey, entityName) {
            local entity = entityClass(entityName, playerKey);
            ::Entity.SetObjectRoot(entity, ::ActiveEntities);
            ::ActiveEntities[entityName] <- entity;
            if ("CreateEntity" in ::hooks) ::hooks.CreateEntity.call(getroottable(), entityName);
        }
    }
    local definition = definitionClass(name, model, name);
    foreach (component in components) definition.AddComponent(component);
    return getroottable()[name] <- definition;
}

function TakeEntityEvents() {
    ::events = events.filter(@(index, event) ["Net.", "Mod.", "Clie"].find(event.slice(0, 4)) == null);
    return TakeEvents();
}
)nut";

void WriteBoxModel(TestEngine& engine) {
    engine.data.Write("Box.gltf", MakeGltf(R"([{"name": "arm", "at": [1, 0, 2], "children": [
        {"name": "hand", "at": [1, 0, 0], "box": [0.1, 0.1, 0.1]}]}])"));
}

void EntityTest::StartWith(std::string_view setup, std::string_view nodes) {
    WriteBoxModel(engine);
    Start(String(kDefineScript) + "function Setup() {\n" + String(setup) + "\n}", nodes);
}

void EntityTest::HostWith(std::string_view setup, std::string_view nodes) {
    StartWith(setup, nodes);
    ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
}

void EntityTest::StartClientWith(std::string_view setup, std::string_view nodes) {
    engine.MakeClient(160, 120);
    StartWith(setup, nodes);
}

String EntityTest::TakeEntityEvents() {
    return Eval("TakeEntityEvents()");
}

ComponentEntity* EntityTest::Find(std::string_view name) {
    return ScriptVM::GetRootTable().GetValue("ActiveEntities").GetValue(name).GetInstance<ComponentEntity>();
}

World& EntityTest::GetWorld() {
    return *TheWorldMgr->GetWorld();
}

void EntityTest::Touch(std::string_view name, const Point3D& point) {
    constexpr Vector3D kFarAway(0.0f, 100.0f, 0.0f);
    constexpr float kRadius = 0.1f;
    GetWorld().ActivateTriggers(point, point + kFarAway, kRadius, Find(name)->GetModel());
}

} // namespace C4::test

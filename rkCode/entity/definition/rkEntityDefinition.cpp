#include "rkCode/entity/definition/rkEntityDefinition.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/scene/node/Model.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntityMgr.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr size_t kMaxHashedLength = 127;
constexpr uint32_t kHashSeed = 5381;
constexpr uint32_t kHashFactor = 33;

/// The script instance that "CreateEntity" has stored under the name.
SquirrelObject FindActiveEntity(std::string_view name) {
    return ScriptVM::GetRootTable().GetValue("ActiveEntities").GetValue(name);
}

bool IsNameInUse(std::string_view name) {
    const ComponentEntity* entity = FindActiveEntity(name).GetInstance<ComponentEntity>();
    return entity && entity->GetController();
}

/// The number is what tells entities apart, so it is the definition's name that gives way.
String MakeEntityName(std::string_view definitionName, int number) {
    const String digits = Text::IntegerToString(number);
    return Text::CopyText(definitionName, ScriptObject::kMaxNameLength - digits.size()) + digits;
}

} // namespace

EntityDefinition::EntityDefinition(std::string_view name, std::string_view resourceName, std::string_view modelName)
    : ScriptObject(name) {
    const uint32_t hash = Hash(name, resourceName);
    if (const ModelRegistration* holder = ModelRegistration::Find(hash)) {
        ReportCollision(hash, *holder);
        return;
    }

    Flags<ModelFlag> flags = ModelFlag::kPrecache;
    flags.Set(ModelFlag::kPrivate, modelName.empty());
    registration_ = std::make_unique<ModelRegistration>(hash, Text::CopyText(modelName, kMaxNameLength), resourceName,
                                                        flags, ComponentController::kType);
    hash_ = hash;
    TheEntityMgr->GetDefinitions().Insert(hash, this);
    LogComponentInfo("Adding Entity ^ with hash ^.") << GetObjectName() << static_cast<int32_t>(hash);
}

EntityDefinition::~EntityDefinition() = default;

void EntityDefinition::ReportCollision(uint32_t hash, const ModelRegistration& holder) const {
    const EntityDefinition* other = Find(hash);
    constexpr ReportPlace kCollision{649, "C4::EntityDefinition::EntityDefinition", kComponentSource};
    LogComponentError("Hash Collision for ^ with Entity ^. Try another name!", kCollision)
        << GetObjectName() << (other ? other->GetObjectName() : holder.GetResourceName());
}

uint32_t EntityDefinition::Hash(std::string_view name, std::string_view resourceName) {
    uint32_t hash = kHashSeed;
    for (const char character : Text::CopyText(String(name).append(resourceName), kMaxHashedLength)) {
        hash = hash * kHashFactor + static_cast<uint32_t>(static_cast<int8_t>(character));
    }
    return hash;
}

EntityDefinition* EntityDefinition::Find(uint32_t hash) {
    return TheEntityMgr ? TheEntityMgr->GetDefinitions().Find(hash) : nullptr;
}

void EntityDefinition::UnbindAll() {
    for (EntityDefinition& definition : TheEntityMgr->GetDefinitions()) {
        definition.ScriptCleanup();
    }
}

std::unique_ptr<Model> EntityDefinition::ConstructModel() const {
    return registration_ ? registration_->Construct() : nullptr;
}

void EntityDefinition::RegisterComponent(Component* prototype) {
    constexpr ReportPlace kNoPrototype{673, "C4::EntityDefinition::RegisterComponent", kComponentSource};
    if (!prototype) {
        LogComponentError("Trying to add nullptr component to container ^.", kNoPrototype) << GetObjectName();
    } else if (GetComponent(prototype->GetComponentType())) {
        LogComponentWarning("Trying to overwrite component in container ^.") << GetObjectName();
    } else if (std::unique_ptr<Component> taken = TheEntityMgr->TakePrototype(*prototype)) {
        taken->definitionHash_ = hash_;
        prototypes_.push_back(std::move(taken));
    } else {
        LogComponentWarning("Trying to add a component that is already in use to container ^.") << GetObjectName();
    }
}

Component* EntityDefinition::GetComponent(ComponentType type) const {
    const auto found = std::ranges::find(prototypes_, type, &Component::GetComponentType);
    return found == prototypes_.end() ? nullptr : found->get();
}

void EntityDefinition::CountControllerIndices() {
    for (const auto& prototype : prototypes_) {
        controllerIndexCount_ += prototype->GetControllerIndexCount();
    }
    controllerIndexCount_ = std::min(controllerIndexCount_, SpawnRecord::kMaxIndexCount);
}

void EntityDefinition::BindEvents() {
    FindScriptCallback(*this, tick_, "Tick");
    FindScriptCallback(*this, createEntity_, "CreateEntity");
    FindScriptCallback(*this, init_, "Init");
    for (const auto& prototype : prototypes_) {
        prototype->BindEvents(*this);
    }
}

void EntityDefinition::UnbindEvents() {
    tick_.Reset();
    createEntity_.Reset();
    init_.Reset();
    for (const auto& prototype : prototypes_) {
        prototype->UnbindEvents();
    }
}

SquirrelObject EntityDefinition::CreateScriptEntity(PlayerKey playerKey) {
    if (!createEntity_.IsReady()) {
        return {};
    }

    int number = 0;
    String name;
    do {
        number = TheEntityMgr->NextEntityNumber();
        name = MakeEntityName(GetObjectName(), number);
    } while (IsNameInUse(name));

    createEntity_.Fire(playerKey, name);

    SquirrelObject instance = FindActiveEntity(name);
    auto* entity = instance.GetInstance<ComponentEntity>();
    if (!entity || entity->WasAdopted()) {
        return {};
    }
    entity->BindAsScriptEntity(number);
    return instance;
}

void EntityDefinition::FireInit(const ComponentEntity& entity) const {
    init_.Fire(entity);
}

void EntityDefinition::FireTick(const ComponentEntity& entity) const {
    tick_.Fire(entity);
}

} // namespace C4

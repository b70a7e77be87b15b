#include "rkCode/script/rkScriptObject.h"

#include "rkCode/base/rkLog.h"

namespace C4 {

ScriptObject::ScriptObject(std::string_view name)
    : name_(name.substr(0, kMaxNameLength)), lookupTable_(ScriptVM::GetRootTable()) {}

ScriptObject::~ScriptObject() = default;

bool ScriptObject::ScriptInit() {
    if (!name_.empty()) {
        instance_ = lookupTable_.GetValue(name_);
    }
    if (instance_.GetType() != OT_INSTANCE) {
        LogScriptError("Instance ^ not found.") << name_;
        return false;
    }
    bound_ = true;
    heldOwner_ = HoldOwner();
    BindEvents();
    return true;
}

void ScriptObject::ScriptCleanup() {
    UnbindEvents();
    const SquirrelObject owner = std::move(heldOwner_);
    bound_ = false;
    instance_.Reset();
}

bool FindScriptCallback(const ScriptObject& object, ScriptCallback& callback, std::string_view name, bool report) {
    if (!object.IsBound()) {
        LogScriptError("^ Object was not initialized! ^ callback not found!") << object.GetObjectName() << name;
        return false;
    }
    callback = ScriptCallback(object.GetScriptInstance(), name);
    if (report && !callback.IsSet()) {
        LogScriptInfo("^ callback in ^ not found!") << name << object.GetObjectName();
    }
    return callback.IsSet();
}

void SetScriptObjectRoot(const SquirrelObject& instance, const SquirrelObject& table) {
    if (ScriptObject* object = instance.GetScriptObject()) {
        object->SetObjectRoot(table);
    }
}

const char* GetScriptObjectName(const SquirrelObject& instance) {
    const ScriptObject* object = instance.GetScriptObject();
    return object ? object->GetObjectName().c_str() : nullptr;
}

} // namespace C4

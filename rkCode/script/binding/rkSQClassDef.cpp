#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4::binding {

namespace {

/// Scripts can see two members on every bound class: "__ca", the classes of its family in the order of their making,
/// and "__ot", an empty table. The binding trusts neither, since scripts can write both.
void SetupClassTables(const SquirrelObject& scriptClass) {
    if (!scriptClass.Exists(kFamilyMember)) {
        scriptClass.SetValue("__ot", ScriptVM::CreateTable());
        scriptClass.SetValue(kFamilyMember, ScriptVM::CreateArray(0));
    }
    scriptClass.GetValue(kFamilyMember).ArrayAppend(scriptClass);
}

} // namespace

SquirrelObject CreateClass(ClassTypeBase& type) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    const ScriptStackGuard guard(vm);
    const SquirrelObject root = ScriptVM::GetRootTable();
    if (type.base) {
        PushValue(vm, type.base->name ? root.GetValue(type.base->name) : SquirrelObject());
    }
    if (SQ_FAILED(sq_newclass(vm, type.base != nullptr))) {
        return {};
    }
    sq_settypetag(vm, -1, &type);
    SquirrelObject scriptClass = SquirrelObject::Pop(vm);
    root.SetValue(type.name, scriptClass);
    SetupClassTables(scriptClass);
    return scriptClass;
}

void AddClosure(const SquirrelObject& scriptClass, const char* name, SQFUNCTION dispatcher) {
    CreateFunction(scriptClass, name, dispatcher, nullptr, {});
}

void AddClosure(const SquirrelObject& scriptClass, const char* name, SQFUNCTION dispatcher, const void* payload,
                bool thisOnly) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    sq_pushuserpointer(vm, const_cast<void*>(payload));
    CreateFunction(scriptClass, name, dispatcher, thisOnly ? "" : nullptr, SquirrelObject::Pop(vm));
}

} // namespace C4::binding

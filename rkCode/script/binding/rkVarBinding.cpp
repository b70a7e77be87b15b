#include "rkCode/script/binding/rkVarBinding.h"

#include "rkCode/script/binding/rkClassType.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace C4::binding {

namespace {

/// The record of one constant. Its type tag keeps other user data from passing for one.
struct VarBinding {
    SQInteger value;
};

constexpr std::string_view kKeyPrefix = "_v";
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxKeyLength = kKeyPrefix.size() + kMaxNameLength;
constexpr std::size_t kMaxMessageLength = 257;

// The stack of a `_get` or `_set` call.
constexpr SQInteger kSelf = 1;
constexpr SQInteger kName = 2;
constexpr SQInteger kNewValue = 3;

constexpr const char* kNoTableRecord = "getVarInfo: Could not retrieve UserData";
constexpr const char* kNoInstanceRecord = "getInstanceVarInfo: Could not retrieve UserData";

void PushRecordKey(HSQUIRRELVM vm, std::string_view name) {
    std::array<char, kMaxKeyLength> key;
    const std::size_t prefixLength = kKeyPrefix.copy(key.data(), key.size());
    const std::size_t nameLength = name.copy(key.data() + prefixLength, kMaxNameLength);
    PushValue(vm, std::string_view(key.data(), prefixLength + nameLength));
}

const char* GetName(HSQUIRRELVM vm) {
    const SQChar* name = "";
    sq_getstring(vm, kName, &name);
    return name;
}

/// The record that `this` holds for the name asked for, if any.
const VarBinding* FindRecord(HSQUIRRELVM vm) {
    const ScriptStackGuard guard(vm);
    PushRecordKey(vm, GetName(vm));
    SQUserPointer record = nullptr;
    SQUserPointer tag = nullptr;
    const bool found = SQ_SUCCEEDED(sq_rawget(vm, kSelf)) && SQ_SUCCEEDED(sq_getuserdata(vm, -1, &record, &tag)) &&
                       tag == &ClassType<VarBinding>::Get();
    return found ? static_cast<const VarBinding*>(record) : nullptr;
}

/// Whether the table on top of the stack, which is popped, has the name asked for.
bool PopAndFindName(HSQUIRRELVM vm, SQRESULT (*get)(HSQUIRRELVM, SQInteger)) {
    sq_push(vm, kName);
    const bool found = SQ_SUCCEEDED(get(vm, -2));
    sq_pop(vm, found ? 2 : 1);
    return found;
}

bool IsBuiltInMethod(HSQUIRRELVM vm, SQObjectType type) {
    sq_getdefaultdelegate(vm, type);
    return PopAndFindName(vm, sq_rawget);
}

bool IsGlobal(HSQUIRRELVM vm, SQRESULT (*get)(HSQUIRRELVM, SQInteger)) {
    sq_pushroottable(vm);
    return PopAndFindName(vm, get);
}

/// A failure without an error makes the machine look further, where an error would end its search.
SQInteger KeepLooking(HSQUIRRELVM vm) {
    sq_reseterror(vm);
    return SQ_ERROR;
}

SQInteger PushConstant(HSQUIRRELVM vm, const VarBinding& record) {
    sq_pushinteger(vm, record.value);
    return 1;
}

SQInteger RefuseWrite(HSQUIRRELVM vm) {
    std::array<char, kMaxMessageLength + 1> message;
    std::snprintf(message.data(), message.size(), "setVar(): Cannot write to constant: %s", GetName(vm));
    return sq_throwerror(vm, message.data());
}

/// Whether the assignment stands in a method of the instance, where a plain name may mean a global.
bool IsOwnMethodCalling(HSQUIRRELVM vm) {
    constexpr SQUnsignedInteger kCallerLevel = 1;
    const ScriptStackGuard guard(vm);
    HSQOBJECT self;
    sq_getstackobj(vm, kSelf, &self);
    // The variables that a function has captured are listed before its `this`.
    for (SQUnsignedInteger index = 0; const SQChar* name = sq_getlocal(vm, kCallerLevel, index); ++index) {
        HSQOBJECT local;
        sq_getstackobj(vm, -1, &local);
        sq_poptop(vm);
        if (std::strcmp(name, "this") == 0) {
            return local._type == OT_INSTANCE && local._unVal.pInstance == self._unVal.pInstance;
        }
    }
    return false;
}

SQInteger GetTableVar(HSQUIRRELVM vm) {
    if (const VarBinding* record = FindRecord(vm)) {
        return PushConstant(vm, *record);
    }
    return IsBuiltInMethod(vm, OT_TABLE) ? KeepLooking(vm) : sq_throwerror(vm, kNoTableRecord);
}

SQInteger SetTableVar(HSQUIRRELVM vm) {
    return FindRecord(vm) ? RefuseWrite(vm) : sq_throwerror(vm, kNoTableRecord);
}

SQInteger GetInstanceVar(HSQUIRRELVM vm) {
    if (const VarBinding* record = FindRecord(vm)) {
        return PushConstant(vm, *record);
    }
    const bool knownElsewhere = IsGlobal(vm, sq_get) || IsBuiltInMethod(vm, OT_INSTANCE);
    return knownElsewhere ? KeepLooking(vm) : sq_throwerror(vm, kNoInstanceRecord);
}

SQInteger SetInstanceVar(HSQUIRRELVM vm) {
    if (FindRecord(vm)) {
        return RefuseWrite(vm);
    }
    if (!IsOwnMethodCalling(vm) || !IsGlobal(vm, sq_rawget)) {
        return sq_throwerror(vm, kNoInstanceRecord);
    }
    // The machine would store the global itself after `KeepLooking`, but it loses three stack slots each time.
    sq_pushroottable(vm);
    sq_push(vm, kName);
    sq_push(vm, kNewValue);
    sq_rawset(vm, -3);
    return 0;
}

void StoreRecord(const SquirrelObject& owner, std::string_view name, SQInteger value) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    PushRecordKey(vm, name);
    const SquirrelObject key = SquirrelObject::Pop(vm);
    new (sq_newuserdata(vm, sizeof(VarBinding))) VarBinding{value};
    sq_settypetag(vm, -1, &ClassType<VarBinding>::Get());
    owner.SetValue(key, SquirrelObject::Pop(vm));
}

} // namespace

void BindClassConstant(const SquirrelObject& scriptClass, std::string_view name, SQInteger value) {
    StoreRecord(scriptClass, name, value);
    CreateFunction(scriptClass, "_set", SetInstanceVar, "sn|b|s|x", {});
    CreateFunction(scriptClass, "_get", GetInstanceVar, "s", {});
}

void BindTableConstant(const SquirrelObject& table, std::string_view name, SQInteger value) {
    StoreRecord(table, name, value);
    if (!table.GetDelegate().Exists("_set")) {
        const SquirrelObject delegate = ScriptVM::CreateTable();
        CreateFunction(delegate, "_set", SetTableVar, "sn|b|s", {});
        CreateFunction(delegate, "_get", GetTableVar, "s", {});
        table.SetDelegate(delegate);
    }
}

} // namespace C4::binding

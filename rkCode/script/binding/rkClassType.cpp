#include "rkCode/script/binding/rkClassType.h"

#include "rkCode/script/rkScriptObject.h"

namespace C4 {

namespace {

/// Replaces the class on top of the stack with a new instance of it, without running its constructor.
bool Instantiate(HSQUIRRELVM vm) {
    if (sq_gettype(vm, -1) != OT_CLASS || SQ_FAILED(sq_createinstance(vm, -1))) {
        return false;
    }
    sq_remove(vm, -2);
    return true;
}

} // namespace

NativeInstance::~NativeInstance() {
    if (destroy_) {
        destroy_(object_);
    }
}

bool NativeInstance::IsOfBoundClass(HSQUIRRELVM vm, SQInteger position) {
    if (sq_gettype(vm, position) != OT_INSTANCE) {
        return false;
    }
    // A class cannot lose a member, and a subclass has every member of its base.
    const SQInteger top = sq_gettop(vm);
    sq_getclass(vm, position);
    sq_pushstring(vm, binding::kFamilyMember, -1);
    const bool bound = SQ_SUCCEEDED(sq_rawget(vm, -2));
    sq_settop(vm, top);
    return bound;
}

bool NativeInstance::IsVacant(HSQUIRRELVM vm, SQInteger position, ClassTypeBase& type) {
    SQUserPointer pointer = nullptr;
    return SQ_SUCCEEDED(sq_getinstanceup(vm, position, &pointer, &type)) && !pointer;
}

void NativeInstance::Attach(HSQUIRRELVM vm, SQInteger position, std::unique_ptr<NativeInstance> record) {
    if (ScriptObject* owned = record->destroy_ ? record->AsScriptObject() : nullptr) {
        sq_weakref(vm, position);
        owned->weakOwner_ = SquirrelObject::Pop(vm);
    }
    sq_setinstanceup(vm, position, record.release());
    sq_setreleasehook(vm, position, &ReleaseHook);
}

void NativeInstance::Push(HSQUIRRELVM vm, std::unique_ptr<NativeInstance> record) {
    const SQInteger top = sq_gettop(vm);
    sq_pushroottable(vm);
    sq_pushstring(vm, record->type_.name, -1);
    // Scripts can put anything under the name; only the class itself or a subclass will do.
    if (SQ_FAILED(sq_rawget(vm, -2)) || !Instantiate(vm) || !IsVacant(vm, -1, record->type_)) {
        sq_settop(vm, top);
        throw SquirrelError("Push(): could not create INSTANCE (check registration name)");
    }
    sq_remove(vm, -2);
    Attach(vm, -1, std::move(record));
}

bool NativeInstance::Is(const ClassTypeBase& wanted) const {
    const ClassTypeBase* type = &type_;
    while (type && type != &wanted) {
        type = type->base;
    }
    return type != nullptr;
}

void* NativeInstance::Reconvert(const ClassTypeBase& wanted) const {
    if (!IsAlive()) {
        return nullptr;
    }
    converted_ = Convert(wanted);
    convertedType_ = &wanted;
    return converted_;
}

void* NativeInstance::Convert(const ClassTypeBase& wanted) const {
    void* object = object_;
    for (const ClassTypeBase* type = &type_; type != &wanted; type = type->base) {
        if (!type->base) {
            return nullptr;
        }
        object = type->toBase(object);
    }
    return object;
}

ScriptObject* NativeInstance::AsScriptObject() const {
    return IsAlive() && type_.toScriptObject ? type_.toScriptObject(object_) : nullptr;
}

SQInteger NativeInstance::ReleaseHook(SQUserPointer record, SQInteger /*size*/) {
    delete static_cast<NativeInstance*>(record);
    return 0;
}

} // namespace C4

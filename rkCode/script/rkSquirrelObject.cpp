#include "rkCode/script/rkSquirrelObject.h"

#include <cstdio>
#include <optional>

namespace C4 {

namespace {

/// Runs `operation` with `self` on top of the stack, and levels the stack afterwards. Null has no operations, which
/// also keeps stale handles away from the machine: the result is then a default one.
template <class Operation>
auto WithValue(const SquirrelObject& self, Operation operation) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    if (self.IsNull()) {
        return decltype(operation(vm))();
    }
    const ScriptStackGuard guard(vm);
    sq_pushobject(vm, self.GetHandle());
    return operation(vm);
}

template <class Key>
std::optional<SquirrelObject> Find(const SquirrelObject& self, Key key) {
    return WithValue(self, [key](HSQUIRRELVM vm) -> std::optional<SquirrelObject> {
        PushValue(vm, key);
        if (SQ_FAILED(sq_get(vm, -2))) {
            return std::nullopt;
        }
        return SquirrelObject::Pop(vm);
    });
}

} // namespace

SquirrelObject::SquirrelObject(HSQOBJECT value) : value_(value), generation_(ScriptVM::generation_) {
    if (ISREFCOUNTED(value_._type)) {
        sq_addref(ScriptVM::vm_, &value_);
    }
}

SquirrelObject SquirrelObject::Pop(HSQUIRRELVM vm) {
    HSQOBJECT value;
    sq_getstackobj(vm, -1, &value);
    SquirrelObject handle(value);
    sq_poptop(vm);
    return handle;
}

void SquirrelObject::Release() {
    if (ScriptVM::vm_) {
        if (generation_ == ScriptVM::generation_) {
            sq_release(ScriptVM::vm_, &value_);
        }
    } else if (!ScriptVM::closing_ && ISREFCOUNTED(value_._type)) {
        std::puts("SquirrelObject::~SquirrelObject - Cannot release");
    }
}

int SquirrelObject::GetLength() const {
    const SQObjectType type = GetType();
    if (type != OT_ARRAY && type != OT_TABLE && type != OT_STRING) {
        return 0;
    }
    return WithValue(*this, [](HSQUIRRELVM vm) { return static_cast<int>(sq_getsize(vm, -1)); });
}

const NativeInstance* SquirrelObject::GetNativeInstance() const {
    return WithValue(*this, [](HSQUIRRELVM vm) { return NativeInstance::At(vm, -1); });
}

ScriptObject* SquirrelObject::GetScriptObject() const {
    const NativeInstance* record = GetNativeInstance();
    return record ? record->AsScriptObject() : nullptr;
}

bool SquirrelObject::HasNativeObject() const {
    return GetType() == OT_INSTANCE && WithValue(*this, [](HSQUIRRELVM vm) {
               if (const NativeInstance* record = NativeInstance::At(vm, -1)) {
                   return record->IsAlive();
               }
               SQUserPointer libraryObject = nullptr; // a blob, a file or a regular expression
               sq_getinstanceup(vm, -1, &libraryObject, nullptr);
               return libraryObject != nullptr;
           });
}

SquirrelObject SquirrelObject::GetReferent() const {
    return WithValue(
        *this, [](HSQUIRRELVM vm) { return SQ_SUCCEEDED(sq_getweakrefval(vm, -1)) ? Pop(vm) : SquirrelObject(); });
}

SquirrelObject SquirrelObject::GetValue(std::string_view key) const {
    return Find(*this, key).value_or(SquirrelObject());
}

SquirrelObject SquirrelObject::GetValue(int key) const {
    return Find(*this, key).value_or(SquirrelObject());
}

bool SquirrelObject::Exists(std::string_view key) const {
    return Find(*this, key).has_value();
}

bool SquirrelObject::RawSet(const SquirrelObject& key, const SquirrelObject& value) const {
    return WithValue(*this, [&](HSQUIRRELVM vm) {
        PushValue(vm, key);
        PushValue(vm, value);
        return SQ_SUCCEEDED(sq_rawset(vm, -3));
    });
}

void SquirrelObject::ArrayAppend(const SquirrelObject& value) const {
    WithValue(*this, [&](HSQUIRRELVM vm) {
        PushValue(vm, value);
        sq_arrayappend(vm, -2);
    });
}

bool SquirrelObject::SetDelegate(const SquirrelObject& delegate) const {
    return WithValue(*this, [&](HSQUIRRELVM vm) {
        PushValue(vm, delegate);
        return SQ_SUCCEEDED(sq_setdelegate(vm, -2));
    });
}

SquirrelObject SquirrelObject::GetDelegate() const {
    return WithValue(*this,
                     [](HSQUIRRELVM vm) { return SQ_SUCCEEDED(sq_getdelegate(vm, -1)) ? Pop(vm) : SquirrelObject(); });
}

} // namespace C4

#pragma once

#include "rkCode/script/rkSquirrelObject.h"

namespace C4 {

/// The arguments of a native call, counted from 0 and without `this`.
///
/// A bound function whose only parameter is a `const ScriptArguments&` sees them untested. The reads are lenient: a
/// missing or mistyped argument gives 0, "" or null, and integers and floats convert.
class ScriptArguments {
public:
    static constexpr SQInteger kThisPosition = 1;
    static constexpr SQInteger kFirstPosition = 2;

    ScriptArguments(HSQUIRRELVM vm, int count) : vm_(vm), count_(count) {}
    /// All that lies above `this`.
    explicit ScriptArguments(HSQUIRRELVM vm) : ScriptArguments(vm, static_cast<int>(sq_gettop(vm) - kThisPosition)) {}

    /// The machine of the call: the shared one, or a coroutine's.
    HSQUIRRELVM GetVM() const { return vm_; }
    int GetCount() const { return count_; }

    /// The low 32 bits of an integer; a float without its fraction.
    int GetInt(int index) const { return ToInt(GetHandle(index)); }
    float GetFloat(int index) const { return ToFloat(GetHandle(index)); }
    /// False for null, false, 0 and 0.0; true for everything else.
    bool GetBool(int index) const;
    /// Valid during the call.
    const char* GetString(int index) const;
    SquirrelObject GetValue(int index) const { return SquirrelObject(GetHandle(index)); }

    /// The native object behind an argument, or behind `this`; null if there is none, it has died or it is no `T`.
    template <class T>
    T* GetInstance(int index) const {
        return index < count_ ? ObjectAt<T>(kFirstPosition + index) : nullptr;
    }
    template <class T>
    T* GetThis() const {
        const NativeInstance* record = NativeInstance::OfClass(vm_, kThisPosition, ClassType<T>::Get());
        return record ? record->As<T>() : nullptr;
    }

    /// The raw value; null beyond the last argument.
    HSQOBJECT GetHandle(int index) const {
        HSQOBJECT value = SquirrelObject::kNullValue;
        if (index < count_) {
            sq_getstackobj(vm_, kFirstPosition + index, &value);
        }
        return value;
    }

    /// For a pointer to `T`: whether the argument will do, being null or an instance that has or had such an object,
    /// and in `object` the object while it lives.
    template <class T>
    bool GetPointer(int index, T*& object) const {
        object = nullptr;
        if (index >= count_) {
            return false; // null has to be said, not left out
        }
        if (sq_gettype(vm_, kFirstPosition + index) == OT_NULL) {
            return true;
        }
        const NativeInstance* record = NativeInstance::At(vm_, kFirstPosition + index);
        if (!record || !record->Is(ClassType<T>::Get())) {
            return false;
        }
        object = record->As<T>();
        return true;
    }

    /// The readings of GetInt and GetFloat, of a raw value.
    static int ToInt(const HSQOBJECT& value) {
        if (value._type == OT_INTEGER) {
            return static_cast<std::int32_t>(value._unVal.nInteger);
        }
        return value._type == OT_FLOAT ? Truncate(value._unVal.fFloat) : 0;
    }
    static float ToFloat(const HSQOBJECT& value) { return sq_objtofloat(&value); }

private:
    static int Truncate(float value);

    template <class T>
    T* ObjectAt(SQInteger position) const {
        const NativeInstance* record = NativeInstance::At(vm_, position);
        return record ? record->As<T>() : nullptr;
    }

    HSQUIRRELVM vm_;
    int count_;
};

} // namespace C4

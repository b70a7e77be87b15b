#pragma once

#include "rkCode/script/binding/rkScriptPush.h"
#include "rkCode/script/rkScriptVM.h"

namespace C4 {

/// Native code's hold on one script value, which stays alive while any handle holds it.
///
/// A handle is a root for the garbage collector, so a cycle that runs through one lasts until it is reset. Letting go
/// of a value can destroy the native object that the value owns, at once. A handle that outlives its machine reads as
/// null. Reading from or writing to a value of the wrong type gives null or false; it is never a script error.
class SquirrelObject {
public:
    SquirrelObject() = default;
    explicit SquirrelObject(HSQOBJECT value);
    SquirrelObject(const SquirrelObject& other) : SquirrelObject(other.GetHandle()) {}
    SquirrelObject(SquirrelObject&& other) noexcept { Swap(other); }
    /// The old value goes last, because that may destroy the object that this handle is a member of.
    SquirrelObject& operator=(SquirrelObject other) noexcept {
        Swap(other);
        return *this;
    }
    ~SquirrelObject() {
        if (value_._type != OT_NULL) {
            Release();
        }
    }

    /// The script value of `value`, made like a bound function's result. Needs an open machine.
    template <class T>
    static SquirrelObject From(T&& value) {
        PushValue(ScriptVM::GetVM(), std::forward<T>(value));
        return Pop(ScriptVM::GetVM());
    }

    /// An array of the given values: how a function hands back several results. Needs an open machine.
    template <class... T>
    static SquirrelObject ArrayOf(T&&... values) {
        SquirrelObject array = ScriptVM::CreateArray(0);
        (array.ArrayAppend(From(std::forward<T>(values))), ...);
        return array;
    }

    /// Takes the top value off the stack of `vm`.
    static SquirrelObject Pop(HSQUIRRELVM vm);

    void Reset() { *this = SquirrelObject(); }

    /// The raw value, valid while this handle holds it.
    HSQOBJECT GetHandle() const { return generation_ == ScriptVM::generation_ ? value_ : kNullValue; }
    SQObjectType GetType() const { return GetHandle()._type; }
    bool IsNull() const { return GetType() == OT_NULL; }
    /// Of an array, a table or a string; otherwise 0.
    int GetLength() const;

    /// The native object behind an instance; null if there is none, it has died or it is no `T`.
    template <class T>
    T* GetInstance() const {
        const NativeInstance* record = GetNativeInstance();
        return record ? record->As<T>() : nullptr;
    }
    /// Likewise, for any bound class that derives from `ScriptObject`.
    ScriptObject* GetScriptObject() const;
    /// Whether this is an instance with a living native object, of whatever class.
    bool HasNativeObject() const;

    /// What a weak reference refers to; null once that has died.
    SquirrelObject GetReferent() const;

    /// An ordinary read, in which base classes, delegates and `_get` take part. Null when there is no such key.
    SquirrelObject GetValue(std::string_view key) const;
    SquirrelObject GetValue(int key) const;
    bool Exists(std::string_view key) const;

    /// A raw write under a string or integer key. A table or a class gains the key; an instance or an array must have
    /// it already. `value` is converted like a bound function's result.
    template <class Key, class T>
    bool SetValue(const Key& key, T&& value) const {
        return !IsNull() && RawSet(From(key), From(std::forward<T>(value)));
    }

    void ArrayAppend(const SquirrelObject& value) const;

    /// Gives a table or a user data a delegate: a table, or null for none.
    bool SetDelegate(const SquirrelObject& delegate) const;
    SquirrelObject GetDelegate() const;

    static constexpr HSQOBJECT kNullValue{OT_NULL, {}};

private:
    void Swap(SquirrelObject& other) noexcept {
        std::swap(value_, other.value_);
        std::swap(generation_, other.generation_);
    }
    void Release();
    const NativeInstance* GetNativeInstance() const;
    bool RawSet(const SquirrelObject& key, const SquirrelObject& value) const;

    HSQOBJECT value_ = kNullValue;
    std::uint32_t generation_ = 0;
};

} // namespace C4

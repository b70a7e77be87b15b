#pragma once

#include "rkCode/script/binding/rkClassType.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace C4 {

class SquirrelObject;

/// Hands scripts a part of another object without copying it, so that their writes reach it. The instance loses
/// `object` when `owner` dies; `owner` is null only for an object that lives as long as the program.
template <class T>
struct ScriptAlias {
    T* object;
    LinkTarget* owner;
};

namespace binding {

template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Parameters>
inline constexpr bool kIsA<Template<Parameters...>, Template> = true;

template <class T>
concept Integer = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

/// Scripts compare flags, hashes and addresses as signed 32-bit numbers, whatever their native type.
template <Integer T>
SQInteger ToScriptInteger(T value) {
    if constexpr (sizeof(T) <= sizeof(std::int32_t)) {
        return static_cast<std::int32_t>(value);
    } else {
        return static_cast<SQInteger>(value);
    }
}

template <class T>
void PushReference(HSQUIRRELVM vm, T* object, LinkTarget* owner) {
    if (object) {
        NativeInstance::Push(vm, std::make_unique<NativeInstance>(ClassType<T>::Get(), object, owner));
    } else {
        sq_pushnull(vm);
    }
}

} // namespace binding

/// Pushes a new instance of `T`'s script class that refers to `object` while it lives; null for a null pointer.
template <class T>
void PushInstance(HSQUIRRELVM vm, const T* object) {
    static_assert(std::is_base_of_v<LinkTarget, T>, "scripts can keep a pointer only to a LinkTarget; hand anything "
                                                    "else over by value or as a ScriptAlias");
    T* target = const_cast<T*>(object); // scripts know no constness
    binding::PushReference(vm, target, target);
}

/// Whether `PushValue` of a `T` cannot throw: it makes no instance.
template <class T>
inline constexpr bool kPushesPlainly =
    std::disjunction_v<std::is_same<T, bool>, std::bool_constant<binding::Integer<T>>, std::is_floating_point<T>,
                       std::is_null_pointer<T>, std::is_same<T, SquirrelObject>,
                       std::is_convertible<T, std::string_view>>;

/// Pushes a native value as a script value, by the rules for results in rkSQClassDef.h. Throws `SquirrelError`.
template <class Value>
void PushValue(HSQUIRRELVM vm, Value&& value) {
    using T = std::decay_t<Value>;
    if constexpr (std::is_same_v<T, bool>) {
        sq_pushbool(vm, value);
    } else if constexpr (binding::Integer<T>) {
        sq_pushinteger(vm, binding::ToScriptInteger(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        sq_pushfloat(vm, static_cast<SQFloat>(value));
    } else if constexpr (std::is_null_pointer_v<T>) {
        sq_pushnull(vm);
    } else if constexpr (std::is_same_v<T, SquirrelObject>) {
        sq_pushobject(vm, value.GetHandle());
    } else if constexpr (std::is_convertible_v<T, const char*>) {
        sq_pushstring(vm, value, -1);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        const std::string_view text = value;
        sq_pushstring(vm, text.empty() ? "" : text.data(), static_cast<SQInteger>(text.size()));
    } else if constexpr (binding::kIsA<T, std::optional>) {
        value ? PushValue(vm, *std::forward<Value>(value)) : sq_pushnull(vm);
    } else if constexpr (binding::kIsA<T, ScriptAlias>) {
        binding::PushReference(vm, value.object, value.owner);
    } else if constexpr (binding::kIsA<T, Link>) {
        PushInstance(vm, value.Get());
    } else if constexpr (std::is_pointer_v<T>) {
        PushInstance(vm, value);
    } else if constexpr (binding::kIsA<T, std::unique_ptr>) {
        value ? NativeInstance::Push(vm, std::make_unique<NativeInstance>(std::forward<Value>(value)))
              : sq_pushnull(vm);
    } else if constexpr (std::is_base_of_v<LinkTarget, T> && std::is_lvalue_reference_v<Value>) {
        PushInstance(vm, &value);
    } else {
        PushValue(vm, std::make_unique<T>(std::forward<Value>(value)));
    }
}

} // namespace C4

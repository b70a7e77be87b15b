#pragma once

// The native closures behind SQClassDef: they test the arguments, call the function and push its result.

#include "rkCode/script/binding/rkScriptArguments.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <tuple>

namespace C4::binding {

inline constexpr const char* kIncorrectArgument = "Incorrect function argument";
inline constexpr const char* kInvalidInstance = "Invalid Instance Type";
inline constexpr const char* kInvalidConstructorArguments = "Invalid Constructor arguments";

template <class T>
concept Text = std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view> || std::is_same_v<T, String>;

/// The class that a pointer parameter points to.
template <class T>
using Pointee = std::remove_const_t<std::remove_pointer_t<T>>;

/// Argument `index` as a `T`, read leniently, as a constructor reads it. A bound class that is no pointer must be
/// there.
template <class T>
decltype(auto) Get(const ScriptArguments& args, int index) {
    if constexpr (std::is_same_v<T, bool>) {
        return index == args.GetCount() || args.GetBool(index); // scripts leave a trailing flag out to say yes
    } else if constexpr (std::is_same_v<T, SquirrelObject>) {
        return args.GetValue(index);
    } else if constexpr (std::is_same_v<T, ScriptArguments>) {
        return args;
    } else if constexpr (Integer<T>) {
        return static_cast<T>(args.GetInt(index));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(args.GetFloat(index));
    } else if constexpr (Text<T>) {
        return T(args.GetString(index));
    } else if constexpr (std::is_pointer_v<T>) {
        return args.GetInstance<Pointee<T>>(index);
    } else {
        return *args.GetInstance<T>(index);
    }
}

/// Whether a parameter of type `T` is an object of a bound class, by pointer, reference or value.
template <class T>
concept Bound = !(std::is_same_v<T, bool> || std::is_same_v<T, SquirrelObject> || std::is_same_v<T, ScriptArguments> ||
                  Integer<T> || std::is_floating_point_v<T> || Text<T>);

/// What the call keeps of an argument for a parameter of type `T`: an object of a bound class as a pointer.
template <class T>
using Held = std::conditional_t<Bound<T>, Pointee<T>*,
                                std::conditional_t<std::is_same_v<T, ScriptArguments>, const ScriptArguments*, T>>;

/// Reads argument `index`, once, for a parameter of type `T`. False if it does not fit.
template <class T>
bool Fetch(const ScriptArguments& args, int index, Held<T>& held) {
    if constexpr (std::is_same_v<T, ScriptArguments>) {
        held = &args;
        return true;
    } else if constexpr (Bound<T> && std::is_pointer_v<T>) {
        return args.GetPointer(index, held);
    } else if constexpr (Bound<T>) {
        held = args.GetInstance<T>(index);
        return held != nullptr;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, SquirrelObject>) {
        held = Get<T>(args, index);
        return true;
    } else {
        const HSQOBJECT value = args.GetHandle(index);
        if constexpr (Integer<T>) {
            if (value._type != OT_INTEGER) [[unlikely]] {
                return false;
            }
            held = static_cast<T>(ScriptArguments::ToInt(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value._type != OT_FLOAT) [[unlikely]] {
                return false;
            }
            held = static_cast<T>(value._unVal.fFloat);
        } else {
            if (value._type != OT_STRING) [[unlikely]] {
                return false;
            }
            held = T(sq_objtostring(&value));
        }
        return true;
    }
}

/// The argument as the function takes it.
template <class T>
decltype(auto) Pass(Held<T>& held) {
    if constexpr ((Bound<T> && !std::is_pointer_v<T>) || std::is_same_v<T, ScriptArguments>) {
        return *held;
    } else {
        return std::move(held);
    }
}

template <class... Params>
struct Parameters {
    /// Calls `function` with `self`, if there is one, and the arguments. Returns what a native closure returns.
    template <class Function, class... Self>
    static SQInteger Call(const ScriptArguments& args, Function function, Self&... self) {
        return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) -> SQInteger {
            std::tuple<Held<std::decay_t<Params>>...> held;
            if (!(Fetch<std::decay_t<Params>>(args, kIndex, std::get<kIndex>(held)) && ...)) [[unlikely]] {
                return sq_throwerror(args.GetVM(), kIncorrectArgument);
            }
            if constexpr (std::is_void_v<std::invoke_result_t<Function, Self&..., Params...>>) {
                function(self..., Pass<std::decay_t<Params>>(std::get<kIndex>(held))...);
                return 0;
            } else {
                PushValue(args.GetVM(), function(self..., Pass<std::decay_t<Params>>(std::get<kIndex>(held))...));
                return 1;
            }
        }(std::make_integer_sequence<int, sizeof...(Params)>());
    }
};

// The parameters that scripts supply, for each form of function; only the result types are used.
template <class Result, class... Params>
Parameters<Params...> StaticParameters(Result (*)(Params...));
template <class Result, class Self, class... Params>
Parameters<Params...> MethodParameters(Result (*)(Self&, Params...));
template <class Result, class Class, class... Params>
Parameters<Params...> MethodParameters(Result (Class::*)(Params...));
template <class Result, class Class, class... Params>
Parameters<Params...> MethodParameters(Result (Class::*)(Params...) const);

/// Runs the body of a native closure. No exception may unwind the machine's frames, so each becomes a script error.
template <class Body>
SQInteger Guarded(HSQUIRRELVM vm, Body body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        return sq_throwerror(vm, error.what());
    }
}

/// A lasting copy of `payload` for closures to point to. Every machine's closures share it, so the copies are few.
template <class Payload>
const Payload* Keep(const Payload& payload) {
    static std::deque<Payload> kept; // whose elements stay where they are
    const auto found = std::ranges::find(kept, payload);
    return found != kept.end() ? &*found : &kept.emplace_back(payload);
}

/// A call of a closure whose one free variable, which lies above the arguments, points to a kept `Payload`: a plain
/// pointer, which the collector need not look at.
template <class Payload>
struct ClosureCall {
    explicit ClosureCall(HSQUIRRELVM vm)
        : args(vm, static_cast<int>(sq_gettop(vm) - ScriptArguments::kFirstPosition)), payload(Find(vm)) {}

    static const Payload& Find(HSQUIRRELVM vm) {
        SQUserPointer kept = nullptr;
        sq_getuserpointer(vm, -1, &kept);
        return *static_cast<const Payload*>(kept);
    }

    ScriptArguments args;
    const Payload& payload;
};

/// The class that declares a member function; only the result type is used.
template <class Result, class Class, class... Params>
Class& OwnerOf(Result (Class::*)(Params...));
template <class Result, class Class, class... Params>
const Class& OwnerOf(Result (Class::*)(Params...) const);

/// A function that the program fixes when it is built, given as a template argument: a closure needs to carry
/// nothing, and the compiler sees what it calls.
template <auto kFunction>
struct Fixed {
    // A member is called as such: through std::invoke the compiler would not inline it.
    template <class Self, class... Args>
        requires std::is_member_function_pointer_v<decltype(kFunction)>
    decltype(auto) operator()(Self& self, Args&&... args) const {
        using Owner = std::remove_reference_t<decltype(OwnerOf(kFunction))>;
        Owner& owner = self;
        return (owner.*kFunction)(std::forward<Args>(args)...);
    }
    template <class... Args>
        requires(!std::is_member_function_pointer_v<decltype(kFunction)>)
    decltype(auto) operator()(Args&&... args) const {
        return kFunction(std::forward<Args>(args)...);
    }
};

/// The plain pointer of a function, of a lambda without captures or of a `Fixed` one, which tells its parameters.
template <class Function, bool = std::is_class_v<Function>>
struct PointerOf {
    using Type = decltype(+std::declval<Function>());
};
template <class Function>
struct PointerOf<Function, false> {
    using Type = Function;
};
template <auto kFunction>
struct PointerOf<Fixed<kFunction>, true> : PointerOf<std::remove_const_t<decltype(kFunction)>> {};

/// `Function` is a `Fixed` or a lambda without captures.
template <class Function>
SQInteger DispatchStatic(HSQUIRRELVM vm) {
    using Parameters = decltype(StaticParameters(std::declval<typename PointerOf<Function>::Type>()));
    const ScriptArguments args(vm);
    return Guarded(vm, [&] { return Parameters::Call(args, Function()); });
}

/// `Function` is a `Fixed` or a lambda without captures, whose first parameter is the object.
template <class T, class Function>
SQInteger DispatchMember(HSQUIRRELVM vm) {
    using Parameters = decltype(MethodParameters(std::declval<typename PointerOf<Function>::Type>()));
    const ScriptArguments args(vm);
    T* self = args.GetThis<T>();
    if (!self) [[unlikely]] {
        return sq_throwerror(vm, kInvalidInstance);
    }
    return Guarded(vm, [&] { return Parameters::Call(args, Function(), *self); });
}

/// How the script constructor of `T` makes its object, and what it says when it cannot.
template <class T>
struct Construction {
    bool operator==(const Construction&) const = default;

    std::unique_ptr<T> (*make)(const ScriptArguments&);
    const char* refusal;
};

template <class T>
SQInteger ConstructFromScript(HSQUIRRELVM vm) {
    const ClosureCall<Construction<T>> call(vm);
    return Guarded(vm, [&]() -> SQInteger {
        if (NativeInstance::IsVacant(vm, ScriptArguments::kThisPosition, ClassType<T>::Get())) {
            if (std::unique_ptr<T> object = call.payload.make(call.args)) {
                NativeInstance::Attach(vm, ScriptArguments::kThisPosition,
                                       std::make_unique<NativeInstance>(std::move(object)));
                return 0;
            }
        }
        return sq_throwerror(vm, call.payload.refusal);
    });
}

template <class T, class... Params>
std::unique_ptr<T> NewFromScript(const ScriptArguments& args) {
    if (args.GetCount() != sizeof...(Params)) {
        return nullptr;
    }
    return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) {
        return std::make_unique<T>(Get<Params>(args, kIndex)...);
    }(std::make_integer_sequence<int, sizeof...(Params)>());
}

} // namespace C4::binding

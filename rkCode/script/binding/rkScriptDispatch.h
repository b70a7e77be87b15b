#pragma once

// The native closures behind SQClassDef: they test the arguments, call the function and push its result.

#include "rkCode/script/binding/rkScriptArguments.h"

#include <cstring>
#include <functional>

namespace C4::binding {

inline constexpr const char* kIncorrectArgument = "Incorrect function argument";
inline constexpr const char* kInvalidInstance = "Invalid Instance Type";
inline constexpr const char* kInvalidConstructorArguments = "Invalid Constructor arguments";

template <class T>
concept Text = std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view> || std::is_same_v<T, String>;

/// The class that a pointer parameter points to.
template <class T>
using Pointee = std::remove_const_t<std::remove_pointer_t<T>>;

/// Whether argument `index` is acceptable for a parameter of type `T`.
template <class T>
bool Match(const ScriptArguments& args, int index) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, SquirrelObject> || std::is_same_v<T, ScriptArguments>) {
        return true;
    } else if constexpr (Integer<T>) {
        return args.GetHandle(index)._type == OT_INTEGER;
    } else if constexpr (std::is_floating_point_v<T>) {
        return args.GetHandle(index)._type == OT_FLOAT;
    } else if constexpr (Text<T>) {
        return args.GetHandle(index)._type == OT_STRING;
    } else if constexpr (std::is_pointer_v<T>) {
        return args.MatchInstance(index, ClassType<Pointee<T>>::Get());
    } else {
        return args.GetInstance<T>(index) != nullptr;
    }
}

/// Argument `index` as a `T`, read leniently. A bound class that is no pointer must have passed `Match`.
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

template <class... Params>
struct Parameters {
    /// Calls `function` with `self`, if there is one, and the arguments. Returns what a native closure returns.
    template <class Function, class... Self>
    static SQInteger Call(const ScriptArguments& args, Function function, Self... self) {
        return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) -> SQInteger {
            if (!(Match<std::decay_t<Params>>(args, kIndex) && ...)) {
                return sq_throwerror(args.GetVM(), kIncorrectArgument);
            }
            if constexpr (std::is_void_v<std::invoke_result_t<Function, Self..., Params...>>) {
                std::invoke(function, self..., Get<std::decay_t<Params>>(args, kIndex)...);
                return 0;
            } else {
                PushValue(args.GetVM(), std::invoke(function, self..., Get<std::decay_t<Params>>(args, kIndex)...));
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

/// A call of a closure whose one free variable, which lies above the arguments, holds a `Payload`.
template <class Payload>
struct ClosureCall {
    explicit ClosureCall(HSQUIRRELVM vm) : args(vm, static_cast<int>(sq_gettop(vm) - ScriptArguments::kFirstPosition)) {
        SQUserPointer bytes = nullptr;
        sq_getuserdata(vm, -1, &bytes, nullptr);
        std::memcpy(&payload, bytes, sizeof payload);
    }

    ScriptArguments args;
    Payload payload;
};

template <class Function>
SQInteger DispatchStatic(HSQUIRRELVM vm) {
    const ClosureCall<Function> call(vm);
    return Guarded(vm, [&] { return decltype(StaticParameters(call.payload))::Call(call.args, call.payload); });
}

template <class T, class Function>
SQInteger DispatchMember(HSQUIRRELVM vm) {
    const ClosureCall<Function> call(vm);
    T* self = call.args.template GetThis<T>();
    if (!self) {
        return sq_throwerror(vm, kInvalidInstance);
    }
    return Guarded(
        vm, [&] { return decltype(MethodParameters(call.payload))::Call(call.args, call.payload, std::ref(*self)); });
}

/// How the script constructor of `T` makes its object, and what it says when it cannot.
template <class T>
struct Construction {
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

#pragma once

// How to bind a class
// ===================
//
// One chain per class, one line per member, in the subsystem's registration function; a base before its subclasses.
//
//     SQClassDef<Weapon, Component>("Weapon")            // the second type, if any, is the script base class
//         .Constructor<std::string_view, int>()          // Weapon("rifle", 30): the instance owns the object
//         .Static<&Weapon::New>("New")                   // a static or free function
//         .Method<&Weapon::Reload>("Reload")             // a member of the class or of any of its native bases
//         .Method("Empty", [](const Weapon& weapon) { return weapon.GetAmmo() == 0; }) // `this` first, by reference
//         .Constant("AMMO", WeaponValue::kAmmo);         // an integer or an enum, read through an instance
//     BindGlobalConstant("kHitbox", ComponentKind::kHitbox);
//
// The function is a template argument, so that a call costs no more than a closure written by hand. A lambda must not
// capture. An overloaded member, or one whose default arguments scripts shall not see, is bound through a lambda.
//
// Parameters. All are tested before the function runs; a misfit raises "Incorrect function argument". Surplus
// arguments are ignored.
//
//     any integer type, any enum              an integer only: its low 32 bits. An enum's range is not tested
//     float                                   a float only
//     bool                                    anything, by its truth; true when it is the first one left out
//     std::string_view, const char*, String   a string only, never null; the first two last for the call
//     SquirrelObject                          anything; null when left out
//     T*, const T*                            an instance of the bound class T or of a subclass, or null; an instance
//                                             whose object has died arrives as null too
//     T&, const T&, T                         the same, but null is refused. Scripts see writes through T& and T*
//     const ScriptArguments&                  as the only parameter: every argument, untested (rkScriptArguments.h)
//
// The script class "Vector" is `Vector3D` and "Transform" is `Transform4D`.
//
// Results; also the arguments of a `ScriptCallback` and the values of `SquirrelObject::SetValue`.
//
//     void, nullptr, an empty std::optional   null
//     bool, float, integers, enums            as such; 32-bit values are sign-extended, unsigned ones too
//     std::string_view, String, const char*   a copy of the text; null for a null pointer
//     SquirrelObject                          its value. For several results: SquirrelObject::ArrayOf(hit, entity, t)
//     T*, Link<T>, T& where T is a LinkTarget a new instance of T's own script class that does not own the object;
//                                             null for a null pointer
//     T, and T& where T is no LinkTarget      a new instance that owns a copy: Vector3D, Transform4D, small records
//     std::unique_ptr<T>                      a new instance that owns the object
//     ScriptAlias<T>{&member, this}           a new instance that refers to a part of a LinkTarget
//
// Lifetimes. A class that is handed over by pointer derives from `LinkTarget` (`ScriptObject` does already), and that
// is all it takes: once the object has died, its instances raise "Invalid Instance Type" as `this`, are null as
// arguments, and `Sq.Null` says so. That holds for objects on the stack too, such as an event's argument. A class may
// have several native bases in any order; pointers are converted.
//
// Constructors read leniently: a mistyped argument is "", 0 or null, and only a wrong count is refused. To keep an
// argument's instance alive, take a `SquirrelObject` and ask it for `GetInstance<T>()`. Where the count varies:
//
//     .Constructor([](const ScriptArguments& args) {
//         return args.GetCount() <= 2 ? std::make_unique<Crate>(args.GetString(0), args.GetInt(1)) : nullptr;
//     })
//
// Errors. `throw SquirrelError("text")` in a bound function raises that script error in the caller.
//
// Events are in rkScriptCallback.h, objects that have them in rkScriptObject.h. Headers include only those two; this
// file is for the registration function.

#include "rkCode/script/binding/rkScriptDispatch.h"
#include "rkCode/script/binding/rkVarBinding.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

namespace binding {

/// Creates the script class of `type` in the root table. Null, and no class, if its base is not there.
SquirrelObject CreateClass(ClassTypeBase& type);

/// Gives the class a closure of `dispatcher` that carries `payload`, which must last. With `thisOnly`, the machine
/// refuses a call that has arguments.
void AddClosure(const SquirrelObject& scriptClass, const char* name, SQFUNCTION dispatcher, const void* payload,
                bool thisOnly = false);

/// Gives the class a closure of `dispatcher` that carries nothing.
void AddClosure(const SquirrelObject& scriptClass, const char* name, SQFUNCTION dispatcher);

template <class Function>
inline constexpr bool kIsStateless = std::is_empty_v<Function> && std::is_default_constructible_v<Function>;

} // namespace binding

/// Creates the script class of `T` and fills it. A class with static functions only may name any type of its own.
template <class T, class Base = void>
class SQClassDef {
public:
    /// `name` is a literal: it is kept.
    explicit SQClassDef(const char* name) : class_(binding::CreateClass(Describe(name))) {}

    /// A script constructor that takes exactly these arguments and passes them to a constructor of `T`.
    template <class... Params>
    SQClassDef& Constructor() {
        return AddConstructor({&binding::NewFromScript<T, Params...>, binding::kInvalidConstructorArguments},
                              sizeof...(Params) == 0);
    }

    /// A script constructor that asks `make` for the object, and raises `refusal` (a literal) if it gets null.
    SQClassDef& Constructor(std::unique_ptr<T> (*make)(const ScriptArguments&),
                            const char* refusal = binding::kInvalidConstructorArguments) {
        return AddConstructor({make, refusal}, false);
    }

    /// A member of `T` or of one of its native bases, or a function that takes the object first, by reference.
    template <auto kFunction>
    SQClassDef& Method(const char* name) {
        return AddMethod<binding::Fixed<kFunction>>(name);
    }
    /// A lambda without captures that takes the object first, by reference.
    template <class Lambda>
    SQClassDef& Method(const char* name, Lambda) {
        static_assert(binding::kIsStateless<Lambda>, "a function is bound as Method<&Class::Function>(name)");
        return AddMethod<Lambda>(name);
    }

    /// A static or free function; callable on the class and on any instance.
    template <auto kFunction>
    SQClassDef& Static(const char* name) {
        return AddStatic<binding::Fixed<kFunction>>(name);
    }
    /// A lambda without captures.
    template <class Lambda>
    SQClassDef& Static(const char* name, Lambda) {
        static_assert(binding::kIsStateless<Lambda>, "a function is bound as Static<&Function>(name)");
        return AddStatic<Lambda>(name);
    }

    SQClassDef& Constant(std::string_view name, binding::Integer auto value) {
        binding::BindClassConstant(class_, name, binding::ToScriptInteger(value));
        return *this;
    }

private:
    static ClassTypeBase& Describe(const char* name) {
        ClassTypeBase& type = ClassType<T>::Get();
        type = {name};
        if constexpr (!std::is_void_v<Base>) {
            type.base = &ClassType<Base>::Get();
            type.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        }
        if constexpr (std::is_base_of_v<ScriptObject, T>) {
            type.toScriptObject = [](void* object) -> ScriptObject* { return static_cast<T*>(object); };
        }
        return type;
    }

    template <class Function>
    SQClassDef& AddMethod(const char* name) {
        binding::AddClosure(class_, name, &binding::DispatchMember<T, Function>);
        return *this;
    }

    template <class Function>
    SQClassDef& AddStatic(const char* name) {
        binding::AddClosure(class_, name, &binding::DispatchStatic<Function>);
        return *this;
    }

    SQClassDef& AddConstructor(const binding::Construction<T>& construction, bool thisOnly) {
        binding::AddClosure(class_, "constructor", &binding::ConstructFromScript<T>, binding::Keep(construction),
                            thisOnly);
        return *this;
    }

    SquirrelObject class_;
};

/// A read-only integer that every script sees.
void BindGlobalConstant(std::string_view name, binding::Integer auto value) {
    binding::BindTableConstant(ScriptVM::GetRootTable(), name, binding::ToScriptInteger(value));
}

} // namespace C4

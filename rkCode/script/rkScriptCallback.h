#pragma once

#include "rkCode/script/rkSqBase.h"
#include "rkCode/script/rkSquirrelObject.h"

namespace C4 {

/// True while the script host runs and has seen no script error. After the first one, events stop until a reload.
inline bool IsScriptHealthy() {
    return TheSqBase && !TheSqBase->HasScriptError();
}

/// A script function together with the `this` that it is called on: one event of a native object.
///
///     FindScriptCallback(*this, tick_, "Tick"); // once, in BindEvents
///     tick_.Fire(time, player);                 // whenever it happens
///
/// Arguments are converted like a bound function's results (rkSQClassDef.h). A record that holds no script function
/// does nothing. A script error in the function is reported by the host; nothing is thrown. The function may reassign
/// or destroy this record, and its owner with it: an owner that goes on afterwards holds its instance meanwhile.
class ScriptCallback {
public:
    ScriptCallback() = default;
    /// The function `name` of `environment`, an instance or a table.
    ScriptCallback(const SquirrelObject& environment, std::string_view name)
        : environment_(environment), closure_(environment.GetValue(name)) {}

    /// Whether the record holds a function written in script.
    bool IsSet() const { return closure_.GetType() == OT_CLOSURE; }
    /// Whether `Fire` would call it.
    bool IsReady() const { return IsSet() && IsScriptHealthy(); }
    void Reset() { *this = ScriptCallback(); }

    /// Calls the function unless a script error has occurred: what nearly every event wants. Its result is dropped.
    template <class... Args>
    void Fire(Args&&... args) const {
        if (IsScriptHealthy() && Push(std::forward<Args>(args)...)) {
            const HSQUIRRELVM vm = ScriptVM::GetVM();
            CallScript(vm, 1 + sizeof...(Args), ScriptResult::kDropped);
            sq_poptop(vm); // the closure
        }
    }

    /// Calls the function even after a script error. Returns its result; null if it was not called or failed.
    template <class... Args>
    SquirrelObject Call(Args&&... args) const {
        return Push(std::forward<Args>(args)...) ? Run(ScriptVM::GetVM(), sizeof...(Args)) : SquirrelObject();
    }

private:
    /// Pushes the function, `this` and the arguments; false, with nothing pushed, if there is no function or an
    /// argument cannot be pushed.
    template <class... Args>
    bool Push(Args&&... args) const {
        if (!IsSet()) {
            return false;
        }
        const HSQUIRRELVM vm = ScriptVM::GetVM();
        sq_pushobject(vm, closure_.GetHandle());
        sq_pushobject(vm, environment_.GetHandle());
        if constexpr ((kPushesPlainly<std::decay_t<Args>> && ...)) {
            (PushValue(vm, std::forward<Args>(args)), ...);
        } else {
            const SQInteger top = sq_gettop(vm);
            try {
                (PushValue(vm, std::forward<Args>(args)), ...);
            } catch (const SquirrelError& error) {
                Abandon(vm, top - kCallee, error);
                return false;
            }
        }
        return true;
    }

    /// What lies under the arguments: the function and `this`.
    static constexpr SQInteger kCallee = 2;

    // Static, because the record may be gone by the time that the function returns.
    static SquirrelObject Run(HSQUIRRELVM vm, SQInteger argumentCount);
    static void Abandon(HSQUIRRELVM vm, SQInteger top, const SquirrelError& error);

    SquirrelObject environment_;
    SquirrelObject closure_;
};

} // namespace C4

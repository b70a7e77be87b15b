#pragma once

#include "platform/engine/base/Types.h"

#include <squirrel.h>

#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

namespace C4 {

class SquirrelObject;

/// A failure inside the binding. Thrown in a bound function, it becomes the script error of that call.
class SquirrelError : public std::exception {
public:
    explicit SquirrelError(String text) : text_(std::move(text)) {}

    const char* what() const noexcept override { return text_.c_str(); }

private:
    String text_;
};

/// The module's one virtual machine. `SqBase` opens and closes it.
class ScriptVM {
public:
    ScriptVM() = delete;

    /// Opens a fresh machine with the io, blob, math and string libraries, closing any that is open.
    static void Init();
    /// Closes the machine. That destroys every object that a script instance owns, in no fixed order, and every
    /// handle reads as null from the start of it.
    static void Shutdown();

    /// Null while no machine is open. A bound function called from a coroutine gets its arguments on another one.
    static HSQUIRRELVM GetVM() { return vm_; }

    /// The compiled closure, or null after the compiler's error handler has reported why not.
    static SquirrelObject CompileBuffer(std::string_view text, const char* sourceName);
    /// Calls `closure` on the root table. Its result, or the integer 0 after the host has reported the error.
    static SquirrelObject RunScript(const SquirrelObject& closure);

    /// These three give null while no machine is open.
    static SquirrelObject GetRootTable();
    static SquirrelObject CreateTable();
    static SquirrelObject CreateArray(int size);

private:
    friend class SquirrelObject;

    static inline HSQUIRRELVM vm_ = nullptr;
    static inline std::uint32_t generation_ = 0; ///< Counts the closings, so that handles can tell they are stale.
    static inline bool closing_ = false;
};

/// Stores a native closure in the table or class `target`; `function` must not throw. The machine holds the arguments
/// after `this` to `typeMask`, which is in Squirrel's notation, unless that is null. `freeVariable`, unless it is null,
/// lies above the arguments in every call.
void CreateFunction(const SquirrelObject& target, std::string_view name, SQFUNCTION function, const char* typeMask,
                    const SquirrelObject& freeVariable);

/// Puts a machine's stack back to the height that it had at construction.
class ScriptStackGuard {
public:
    explicit ScriptStackGuard(HSQUIRRELVM vm) : vm_(vm), top_(sq_gettop(vm)) {}
    ScriptStackGuard(const ScriptStackGuard&) = delete;
    ScriptStackGuard& operator=(const ScriptStackGuard&) = delete;
    ~ScriptStackGuard() { sq_settop(vm_, top_); }

private:
    HSQUIRRELVM vm_;
    SQInteger top_;
};

} // namespace C4

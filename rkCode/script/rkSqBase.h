#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"

#include <squirrel.h>

#include <functional>
#include <memory>
#include <string_view>

namespace C4 {

/// Whether a call leaves the closure's result on the stack.
enum class ScriptResult { kKept, kDropped };

/// The script host. While it exists the shared machine is open, with the classes "Sq", "SqBase", "Transform" and
/// "Vector"; what scripts print and every error in them becomes a report. Destroying it destroys all that scripts own.
///
/// A run-time error counts once no script `try` can catch it any more: when a call from native code fails with it.
/// The report shows the calls where it was raised, even inside a coroutine or a function run through `.call`.
class SqBase : public Singleton<SqBase> {
public:
    SqBase();
    ~SqBase();

    /// Frees the reference cycles that scripts have let go of. Once per frame.
    void CollectGarbage();

    /// Set by the first compile error or uncaught run-time error, and never cleared.
    bool HasScriptError() const { return scriptError_; }
    /// Writes a line that says that the scripts have stopped, and after which error; nothing while they run.
    void ReportStopped() const;

    /// Called after each of those errors has been reported: the game frees the mouse there.
    void SetErrorListener(std::function<void()> listener) { errorListener_ = std::move(listener); }

private:
    friend void ReportFailedScriptCall(HSQUIRRELVM vm);
    struct RaisedError;

    static void CompilerErrorHandler(HSQUIRRELVM vm, const SQChar* description, const SQChar* source, SQInteger line,
                                     SQInteger column);
    static SQInteger ErrorHook(HSQUIRRELVM vm);
    /// Reports the error with which a call from native code into the scripts has just failed on `vm`.
    void ReportFailedCall(HSQUIRRELVM vm);
    /// `summary` is the error in one line, which is kept if it is the first.
    void RecordScriptError(const String& summary);

    bool scriptError_ = false;
    /// The first error's text and where it was raised, such as `[bad] in [Boom()] Scripts\Main.nut line [3]`.
    String firstError_;
    std::function<void()> errorListener_;
    /// The last error that the handler saw, which may be on its way out to a `try` or to native code.
    std::unique_ptr<RaisedError> raised_;
};

extern SqBase* TheSqBase;

/// Reports and records the error with which a call from native code into the scripts has just failed on `vm`.
void ReportFailedScriptCall(HSQUIRRELVM vm);

/// Calls the closure that lies under `argumentCount` arguments on top of the stack of `vm`, as `sq_call` does. If
/// that fails, the error is reported and recorded, because native code catches no script error.
inline bool CallScript(HSQUIRRELVM vm, SQInteger argumentCount, ScriptResult result = ScriptResult::kKept) {
    if (SQ_SUCCEEDED(sq_call(vm, argumentCount, result == ScriptResult::kKept, SQTrue))) [[likely]] {
        return true;
    }
    ReportFailedScriptCall(vm);
    return false;
}

/// Compiles the resource `name` + ".nut" and runs it on the root table. Errors in it are reported.
void LoadScript(std::string_view name, bool reportMissing = true);

} // namespace C4

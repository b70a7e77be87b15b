#include "rkCode/script/rkSqBase.h"

#include "platform/engine/resource/ResourceMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/script/binding/rkScriptDispatch.h"
#include "rkCode/script/rkCallStack.h"
#include "rkCode/script/rkHostScriptApi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace C4 {

SqBase* TheSqBase = nullptr;

namespace {

constexpr const char* kScriptExtension = "nut";

[[gnu::format(printf, 2, 3)]] void PrintFunc(HSQUIRRELVM /*vm*/, const SQChar* format, ...) {
    std::array<char, kMaxScriptErrorLength + 1> text;
    va_list values;
    va_start(values, format);
    std::vsnprintf(text.data(), text.size(), format, values);
    va_end(values);
    LogScriptError{text.data()}.Finish();
}

/// A call under the error handler, as a report describes it: its function, its source and its line.
using Call = String;

/// The calls on `vm` under the one that is running, innermost first.
std::vector<Call> CallsUnder(HSQUIRRELVM vm) {
    std::vector<Call> calls;
    SQStackInfos frame;
    for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(vm, level, &frame)); ++level) {
        calls.push_back(DescribeCall(frame));
    }
    return calls;
}

/// Whether two handles hold the very same value.
bool IsSameValue(const HSQOBJECT& a, const HSQOBJECT& b) {
    if (a._type != b._type) {
        return false;
    }
    switch (a._type) {
    case OT_NULL:
        return true;
    case OT_FLOAT: // narrower than the union
        return a._unVal.fFloat == b._unVal.fFloat;
    default:
        return a._unVal.raw == b._unVal.raw;
    }
}

const SQChar* TextOf(const HSQOBJECT& error) {
    return error._type == OT_STRING ? sq_objtostring(&error) : "unknown";
}

/// The report of `error`, with the calls that are running on `vm`.
String Describe(HSQUIRRELVM vm, const HSQOBJECT& error) {
    return String((TextFormatter("AN ERROR HAS OCCURED [^]\n") << TextOf(error)).GetText()) + DumpCallStack(vm);
}

/// `error` in one line, with the innermost of `calls`, where it was raised.
String Summarize(const HSQOBJECT& error, const std::vector<Call>& calls) {
    const String summary = String("[") + TextOf(error) + ']';
    return calls.empty() ? summary : summary + " in " + calls.front();
}

std::uintptr_t AddressOf(HSQUIRRELVM vm) {
    return reinterpret_cast<std::uintptr_t>(vm);
}

/// A machine that runs the coroutine where an error was raised, and its calls under the native function that runs it.
struct Runner {
    std::uintptr_t machine;
    std::vector<Call> calls;
};

/// The one of `runners` that is `machine`, or their end.
std::vector<Runner>::const_iterator FindRunner(const std::vector<Runner>& runners, std::uintptr_t machine) {
    return std::ranges::find(runners, machine, &Runner::machine);
}

/// The coroutine that the native function running on `vm` resumes, as "call" and "wakeup" do with `this`; none if the
/// function is no such thing. The type is read first: a failed read would leave its own error on `vm`.
HSQUIRRELVM ResumedBy(HSQUIRRELVM vm) {
    HSQUIRRELVM coroutine = nullptr;
    if (sq_gettop(vm) < ScriptArguments::kThisPosition || sq_gettype(vm, ScriptArguments::kThisPosition) != OT_THREAD ||
        SQ_FAILED(sq_getthread(vm, ScriptArguments::kThisPosition, &coroutine)) ||
        sq_getvmstate(coroutine) != SQ_VMSTATE_RUNNING) {
        return nullptr;
    }
    return coroutine;
}

/// The machines that run the coroutine `vm`, from the shared machine inwards; none for the shared machine. Each of them
/// stands in the native function that resumed the next, since only the innermost runs script.
std::vector<Runner> RunnersOf(HSQUIRRELVM vm) {
    std::vector<Runner> runners;
    for (HSQUIRRELVM runner = ScriptVM::GetVM(); runner && runner != vm; runner = ResumedBy(runner)) {
        if (FindRunner(runners, AddressOf(runner)) != runners.end()) {
            break; // only a native function that resumed a coroutine other than its `this` leads back
        }
        runners.push_back({AddressOf(runner), CallsUnder(runner)});
    }
    return runners;
}

} // namespace

/// A run-time error as the handler saw it, where it was raised.
struct SqBase::RaisedError {
    RaisedError(HSQUIRRELVM vm, const HSQOBJECT& error)
        : value(error), report(Describe(vm, error)), machine(AddressOf(vm)), calls(CallsUnder(vm)),
          runners(RunnersOf(vm)) {}

    /// Whether the handler, called for `error` on `vm`, sees this error again on its way out of a native function
    /// that ran the script where it was raised, and that hands it on to its own caller. On the same machine, the
    /// calls are then those that called that function; a coroutine hands its error to the machine that ran it, which
    /// then stands where it stood when the coroutine raised it. The same value raised anew elsewhere, even by a
    /// machine that ran the coroutine and caught its error, is another error.
    bool IsPassedOn(HSQUIRRELVM vm, const HSQOBJECT& error) const {
        if (!IsSameValue(value.GetHandle(), error)) {
            return false;
        }
        if (AddressOf(vm) != machine) {
            const auto runner = FindRunner(runners, AddressOf(vm));
            return runner != runners.end() && CallsUnder(vm) == runner->calls;
        }
        const std::vector<Call> outer = CallsUnder(vm);
        return outer.size() < calls.size() && std::equal(outer.rbegin(), outer.rend(), calls.rbegin());
    }

    SquirrelObject value;
    String report;          ///< Made at once: the calls are gone when the error leaves them.
    std::uintptr_t machine; ///< Only compared, since a coroutine may be gone by then.
    std::vector<Call> calls;
    /// For an error in a coroutine, the machines that run it; none on the shared machine.
    std::vector<Runner> runners;
};

SqBase::SqBase() : Singleton(TheSqBase) {
    ScriptVM::Init();
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    sq_setprintfunc(vm, PrintFunc, PrintFunc);
    sq_setcompilererrorhandler(vm, CompilerErrorHandler);
    sq_newclosure(vm, ErrorHook, 0);
    sq_seterrorhandler(vm);

    LogScriptError::SetMask(kMaskWithDialog);
    LogScriptInfo::SetMask(kMaskSilent);
    RegisterHostScriptApi();
}

SqBase::~SqBase() {
    raised_.reset();
    ScriptVM::Shutdown();
}

void SqBase::CollectGarbage() {
    raised_.reset(); // No script runs between frames, so a `try` has caught what is kept.
    sq_collectgarbage(ScriptVM::GetVM());
}

void SqBase::CompilerErrorHandler(HSQUIRRELVM /*vm*/, const SQChar* description, const SQChar* source, SQInteger line,
                                  SQInteger /*column*/) {
    // Joined, not filled in: the description may quote the operator '^'.
    const String place = String(source) + ':' + std::to_string(line);
    LogScriptError{String("Compiler Error\n\n") + description + "\n\n" + place}.Finish();
    TheSqBase->RecordScriptError(String("[Compiler Error: ") + description + "] in " + place);
}

// The machine calls its handler wherever an error leaves a call from native code with no `try` of its own. That
// may be inside a native function that hands the error on to a script, where a `try` may catch it, so the handler
// only takes note; the error counts when it leaves the scripts.
SQInteger SqBase::ErrorHook(HSQUIRRELVM vm) {
    return binding::Guarded(vm, [vm] {
        HSQOBJECT error;
        sq_getstackobj(vm, ScriptArguments::kFirstPosition, &error);
        std::unique_ptr<RaisedError>& raised = TheSqBase->raised_;
        if (!raised || !raised->IsPassedOn(vm, error)) {
            raised = std::make_unique<RaisedError>(vm, error);
        }
        return 0;
    });
}

void SqBase::ReportFailedCall(HSQUIRRELVM vm) {
    sq_getlasterror(vm);
    const SquirrelObject error = SquirrelObject::Pop(vm);
    // The machine refuses some calls without calling its handler, such as one nested too deep.
    const bool noted = raised_ && IsSameValue(raised_->value.GetHandle(), error.GetHandle());
    LogScriptError{noted ? raised_->report : Describe(vm, error.GetHandle())}.Finish();
    const String summary = Summarize(error.GetHandle(), noted ? raised_->calls : CallsUnder(vm));
    raised_.reset();
    RecordScriptError(summary);
}

void SqBase::RecordScriptError(const String& summary) {
    if (!scriptError_) {
        firstError_ = summary;
    }
    scriptError_ = true;
    if (errorListener_) {
        errorListener_();
    }
}

void SqBase::ReportStopped() const {
    if (scriptError_) {
        LogScriptWarning("The scripts have stopped after the error ^.") << firstError_;
    }
}

void ReportFailedScriptCall(HSQUIRRELVM vm) {
    if (TheSqBase) {
        TheSqBase->ReportFailedCall(vm);
    }
}

void LoadScript(std::string_view name, bool reportMissing) {
    const std::optional<ByteArray> text = TheResourceMgr->GetResource(name, kScriptExtension);
    if (!text) {
        if (reportMissing) {
            LogScriptError("^.nut not found!") << name;
        }
        return;
    }
    String sourceName = String(name) + '.' + kScriptExtension;
    std::ranges::replace(sourceName, '/', '\\');
    const SquirrelObject closure = ScriptVM::CompileBuffer(AsText(*text), sourceName.c_str());
    if (!closure.IsNull()) {
        ScriptVM::RunScript(closure);
    }
}

} // namespace C4

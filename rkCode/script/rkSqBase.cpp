#include "rkCode/script/rkSqBase.h"

#include "platform/engine/resource/ResourceMgr.h"
#include "rkCode/core/rkInputSystemManager.h"
#include "rkCode/core/rkLog.h"
#include "rkCode/script/binding/rkScriptDispatch.h"
#include "rkCode/script/rkCallStack.h"
#include "rkCode/script/rkHostScriptApi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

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
    LogScriptError{text.data()};
}

} // namespace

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
    ScriptVM::Shutdown();
}

void SqBase::CollectGarbage() {
    sq_collectgarbage(ScriptVM::GetVM());
}

void SqBase::CompilerErrorHandler(HSQUIRRELVM /*vm*/, const SQChar* description, const SQChar* source, SQInteger line,
                                  SQInteger /*column*/) {
    // Joined, not filled in: the description may quote the operator '^'.
    LogScriptError{String("Compiler Error\n\n") + description + "\n\n" + source + ':' + std::to_string(line)};
    TheSqBase->RecordScriptError();
}

SQInteger SqBase::ErrorHook(HSQUIRRELVM vm) {
    return binding::Guarded(vm, [vm] {
        const SQChar* error = "unknown";
        sq_getstring(vm, ScriptArguments::kFirstPosition, &error);
        const String heading((TextFormatter("AN ERROR HAS OCCURED [^]\n") << error).GetText());
        LogScriptError{heading + DumpCallStack(vm)};
        TheSqBase->RecordScriptError();
        return 0;
    });
}

void SqBase::RecordScriptError() {
    scriptError_ = true;
    if (TheInputSystemManager) {
        TheInputSystemManager->DisableMouseDelta(); // The user needs the cursor to close the report.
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

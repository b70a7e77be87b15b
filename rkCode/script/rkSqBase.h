#pragma once

#include "platform/engine/base/Singleton.h"

#include <squirrel.h>

#include <string_view>

namespace C4 {

/// The script host. While it exists the shared machine is open, with the classes "Sq", "SqBase", "Transform" and
/// "Vector"; what scripts print and every error in them becomes a report. Destroying it destroys all that scripts own.
class SqBase : public Singleton<SqBase> {
public:
    SqBase();
    ~SqBase();

    /// Frees the reference cycles that scripts have let go of. Once per frame.
    void CollectGarbage();

    /// Set by the first compile error or uncaught run-time error, and never cleared.
    bool HasScriptError() const { return scriptError_; }

private:
    static void CompilerErrorHandler(HSQUIRRELVM vm, const SQChar* description, const SQChar* source, SQInteger line,
                                     SQInteger column);
    static SQInteger ErrorHook(HSQUIRRELVM vm);
    void RecordScriptError();

    bool scriptError_ = false;
};

extern SqBase* TheSqBase;

/// Compiles the resource `name` + ".nut" and runs it on the root table. Errors in it are reported.
void LoadScript(std::string_view name, bool reportMissing = true);

} // namespace C4

#include "rkCode/script/rkScriptCallback.h"

#include "rkCode/base/rkLog.h"
#include "rkCode/script/rkSqBase.h"

namespace C4 {

SquirrelObject ScriptCallback::Run(HSQUIRRELVM vm, SQInteger argumentCount) {
    const bool succeeded = CallScript(vm, 1 + argumentCount);
    SquirrelObject result = succeeded ? SquirrelObject::Pop(vm) : SquirrelObject();
    sq_poptop(vm); // the closure
    return result;
}

void ScriptCallback::Abandon(HSQUIRRELVM vm, SQInteger top, const SquirrelError& error) {
    sq_settop(vm, top);
    LogScriptError{error.what()}.Finish();
}

} // namespace C4

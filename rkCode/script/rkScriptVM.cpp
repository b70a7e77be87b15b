#include "rkCode/script/rkScriptVM.h"

#include "rkCode/script/binding/rkScriptDispatch.h"
#include "rkCode/script/rkSqBase.h"

#include <sqstdblob.h>
#include <sqstdio.h>
#include <sqstdmath.h>
#include <sqstdstring.h>

#include <algorithm>

namespace C4 {

namespace {

constexpr const char* kReceiverMask = "t|y|x"; // a table, a class or an instance

constexpr SQInteger kInitialStackSlots = 1024;
// The stack cannot grow inside a metamethod, and every read of a bound constant is one. The collector looks at the
// used part of the stack only, so what is reserved costs memory, not time.
constexpr SQInteger kReservedStackSlots = 65536;
constexpr SQInteger kCoroutineStackSlots = 1024;

/// Replaces the library's "newthread", whose stacks start so small that reading a constant may find one full.
SQInteger NewThread(HSQUIRRELVM vm) {
    constexpr SQInteger kFunction = ScriptArguments::kFirstPosition;
    if (sq_gettop(vm) != kFunction || sq_gettype(vm, kFunction) != OT_CLOSURE) {
        return sq_throwerror(vm, binding::kIncorrectArgument);
    }
    sq_move(sq_newthread(vm, kCoroutineStackSlots), vm, kFunction);
    return 1;
}

/// Replaces the library's "suspend", which would also stop the shared machine, with nobody to wake it.
SQInteger Suspend(HSQUIRRELVM vm) {
    return vm == ScriptVM::GetVM() ? sq_throwerror(vm, "cannot suspend outside a coroutine") : sq_suspendvm(vm);
}

/// Calls its free variable with the same arguments, unless `this` is an instance of a bound class, which only the
/// binding may fill.
SQInteger RefuseBoundThis(HSQUIRRELVM vm) {
    if (NativeInstance::IsOfBoundClass(vm, ScriptArguments::kThisPosition)) {
        return sq_throwerror(vm, binding::kInvalidInstance);
    }
    const SQInteger count = sq_gettop(vm) - 1;
    if (SQ_FAILED(sq_reservestack(vm, count))) {
        return SQ_ERROR;
    }
    for (SQInteger position = 1; position <= count; ++position) {
        sq_push(vm, position);
    }
    return SQ_SUCCEEDED(sq_call(vm, count, SQTrue, SQFalse)) ? 1 : SQ_ERROR;
}

/// These library functions take any instance for one of their own: they would overwrite or misread its record.
void GuardLibraryClasses() {
    constexpr std::pair<const char*, const char*> kTrusting[] = {
        {"blob", "constructor"}, {"file", "constructor"}, {"regexp", "constructor"}, {"regexp", "search"},
        {"regexp", "match"},     {"regexp", "capture"},   {"regexp", "subexpcount"},
    };
    for (const auto& [className, function] : kTrusting) {
        const SquirrelObject libraryClass = ScriptVM::GetRootTable().GetValue(className);
        CreateFunction(libraryClass, function, RefuseBoundThis, nullptr, libraryClass.GetValue(function));
    }
}

/// The value that `push` puts on the stack; null without a machine.
template <class Push>
SquirrelObject Create(Push push) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    if (!vm) {
        return {};
    }
    push(vm);
    return SquirrelObject::Pop(vm);
}

} // namespace

void ScriptVM::Init() {
    Shutdown();
    vm_ = sq_open(kInitialStackSlots);
    sq_reservestack(vm_, kReservedStackSlots);

    const ScriptStackGuard guard(vm_);
    sq_pushroottable(vm_);
    sqstd_register_iolib(vm_);
    sqstd_register_bloblib(vm_);
    sqstd_register_mathlib(vm_);
    sqstd_register_stringlib(vm_);
    GuardLibraryClasses();
    CreateFunction(GetRootTable(), "newthread", NewThread, nullptr, {});
    CreateFunction(GetRootTable(), "suspend", Suspend, nullptr, {});
}

void ScriptVM::Shutdown() {
    if (!vm_) {
        return;
    }
    // Release hooks run while the machine is half gone, so their handles must be stale already.
    ++generation_;
    closing_ = true;
    sq_close(std::exchange(vm_, nullptr));
    closing_ = false;
}

SquirrelObject ScriptVM::CompileBuffer(std::string_view text, const char* sourceName) {
    const SQRESULT result = sq_compilebuffer(vm_, text.data(), static_cast<SQInteger>(text.size()), sourceName, SQTrue);
    return SQ_SUCCEEDED(result) ? SquirrelObject::Pop(vm_) : SquirrelObject();
}

SquirrelObject ScriptVM::RunScript(const SquirrelObject& closure) {
    const ScriptStackGuard guard(vm_);
    sq_pushobject(vm_, closure.GetHandle());
    sq_pushroottable(vm_);
    return CallScript(vm_, 1) ? SquirrelObject::Pop(vm_) : SquirrelObject::From(0);
}

SquirrelObject ScriptVM::GetRootTable() {
    return Create(sq_pushroottable);
}

SquirrelObject ScriptVM::CreateTable() {
    return Create(sq_newtable);
}

SquirrelObject ScriptVM::CreateArray(int size) {
    return Create([size](HSQUIRRELVM vm) { sq_newarray(vm, std::max(size, 0)); });
}

void CreateFunction(const SquirrelObject& target, std::string_view name, SQFUNCTION function, const char* typeMask,
                    const SquirrelObject& freeVariable) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    if (!freeVariable.IsNull()) {
        PushValue(vm, freeVariable);
    }
    sq_newclosure(vm, function, freeVariable.IsNull() ? 0 : 1);
    if (typeMask) {
        sq_setparamscheck(vm, SQ_MATCHTYPEMASKSTRING, (String(kReceiverMask) + typeMask).c_str());
    }
    target.SetValue(name, SquirrelObject::Pop(vm));
}

} // namespace C4

#include "rkCode/script/binding/rkScriptArguments.h"

namespace C4 {

bool ScriptArguments::GetBool(int index) const {
    const HSQOBJECT value = GetHandle(index);
    switch (value._type) {
    case OT_NULL:
        return false;
    case OT_BOOL:
    case OT_INTEGER:
        return value._unVal.nInteger != 0;
    case OT_FLOAT:
        return value._unVal.fFloat != 0.0f;
    default:
        return true;
    }
}

const char* ScriptArguments::GetString(int index) const {
    const HSQOBJECT value = GetHandle(index);
    return value._type == OT_STRING ? sq_objtostring(&value) : "";
}

int ScriptArguments::Truncate(float value) {
    constexpr float kLimit = 2147483648.0f; // 2^31
    return value >= -kLimit && value < kLimit ? static_cast<int>(value) : 0;
}

} // namespace C4

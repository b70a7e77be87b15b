#include "rkCode/core/rkInputSystemManager.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

void RegisterInputScriptApi() {
    SQClassDef<InputSystemManager>("InputSystemManager")
        .Constructor<std::string_view>()
        .Method<&InputSystemManager::GetKeyDown>("GetKeyDown");
}

} // namespace C4

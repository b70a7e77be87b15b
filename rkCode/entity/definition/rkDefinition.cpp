#include "rkCode/entity/definition/rkDefinition.h"

#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

void Definition::SetSize(int size) {
    if (size >= 0 && size <= kMaxSize) {
        values_.resize(static_cast<size_t>(size));
    }
}

void Definition::Set(int index, int32_t value) {
    if (Valid(index)) {
        values_[static_cast<size_t>(index)] = value;
    }
}

void RegisterDefinitionScriptClass() {
    SQClassDef<Definition>("Definition")
        .Method<&Definition::Valid>("Valid")
        .Method<&Definition::SetSize>("SetSize")
        .Method<&Definition::Set>("Set")
        .Method<&Definition::Get>("Get")
        .Method<&Definition::Add>("Add")
        .Method("Sub", [](Definition& values, int index, int64_t amount) { values.Add(index, -amount); })
        .Method("Inc", [](Definition& values, int index) { values.Add(index, 1); })
        .Method("Dec", [](Definition& values, int index) { values.Add(index, -1); });
}

} // namespace C4

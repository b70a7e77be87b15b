#include "platform/engine/base/variable/Variable.h"

#include "platform/engine/base/Text.h"

namespace C4 {

int32_t Variable::GetIntegerValue() const {
    return Text::StringToInteger(value_);
}

float Variable::GetFloatValue() const {
    return Text::StringToFloat(value_);
}

void Variable::SetValue(std::string_view value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    for (const VariableObserver& observer : observers_) {
        observer.Notify(*this);
    }
}

void Variable::SetIntegerValue(int32_t value) {
    SetValue(Text::IntegerToString(value));
}

void Variable::SetFloatValue(float value) {
    SetValue(Text::FloatToString(value));
}

void Variable::AddObserver(VariableObserver& observer) {
    observers_.Append(&observer);
    observer.Notify(*this);
}

void Variable::Override(std::string_view value, std::optional<String> storedValue) {
    overridden_ = true;
    storedValue_ = std::move(storedValue);
    SetValue(value);
}

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"

#include <functional>
#include <optional>

namespace C4 {

class Variable;

/// Hears of one variable's changes for as long as it lives. A member of whoever the function refers to.
class VariableObserver : public ListElement<VariableObserver> {
public:
    using Function = std::function<void(const Variable&)>;

    explicit VariableObserver(Function function) : function_(std::move(function)) {}

    void Notify(const Variable& variable) const { function_(variable); }

private:
    Function function_;
};

/// A named text setting. The engine owns every variable, and none dies before it.
class Variable {
public:
    const String& GetValue() const { return value_; }
    int32_t GetIntegerValue() const;
    float GetFloatValue() const;

    /// Tells the observers when the value is a new one.
    void SetValue(std::string_view value);
    void SetIntegerValue(int32_t value);
    void SetFloatValue(float value);

    /// Tells `observer` the value at once, and then each change.
    void AddObserver(VariableObserver& observer);

    /// Gives the variable a value for this run only: whatever happens to it, `storedValue` is what is saved.
    void Override(std::string_view value, std::optional<String> storedValue);

    /// What the variables file should hold, if anything.
    std::optional<String> GetValueToSave() const { return overridden_ ? storedValue_ : value_; }

private:
    String value_;
    bool overridden_ = false;
    std::optional<String> storedValue_;
    List<VariableObserver> observers_;
};

} // namespace C4

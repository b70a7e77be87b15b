#pragma once

#include "platform/engine/base/Text.h"
#include "platform/engine/base/container/Link.h"

namespace C4 {

/// Where a script puts the value of one key that it is asked for. It lives for that one event.
class QueryBuffer : public LinkTarget {
public:
    void AddString(std::string_view text) { value_ = value_.value_or("").append(text); }
    void AddInteger(int32_t number) { AddString(Text::IntegerToString(number)); }

    /// None when the script has added nothing.
    const std::optional<String>& GetValue() const { return value_; }

private:
    std::optional<String> value_;
};

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"

#include <optional>
#include <variant>

namespace C4 {

/// A web backend's answer:
///
///     <Response Type="Login" Status="OK"><Level Format="INT">42</Level></Response>
struct BackendReply {
    using Value = std::variant<String, int32_t, float, bool>;

    /// Longer answers are cut.
    static constexpr size_t kMaxLength = 131071;

    /// None unless `text` is XML whose root is a "Response" with a "Type" and a "Status".
    static std::optional<BackendReply> Parse(std::string_view text);

    String type;
    String status;
    Array<std::pair<String, Value>> items; ///< In document order; without those that lack a text or a known format.
};

} // namespace C4

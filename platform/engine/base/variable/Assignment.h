#pragma once

#include "platform/engine/base/Types.h"

#include <optional>

namespace C4 {

/// The command that sets a variable, which is also a line of the variables file: `set ServerName "My server"`.
/// Name and value are each a word or a quoted text, in which \", \\, \n and \r are escapes.
struct Assignment {
    String name;
    String value;

    /// Nothing unless `command` is exactly one assignment.
    static std::optional<Assignment> Parse(std::string_view command);

    /// One line, which parses back to this assignment whatever its texts hold.
    String ToCommand() const;
};

} // namespace C4

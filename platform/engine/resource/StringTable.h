#pragma once

#include "platform/engine/base/Types.h"

#include <map>
#include <string_view>

namespace C4 {

/// Texts by key, from a resource with lines of the form `key = text`. A line that starts with '#' is a comment.
class StringTable {
public:
    /// A missing resource gives an empty table.
    explicit StringTable(std::string_view name, std::string_view extension = "strings");

    bool IsEmpty() const { return texts_.empty(); }
    /// Empty when there is no such key. The text lives as long as the table.
    std::string_view GetString(std::string_view key) const;
    /// For ('MENU', 'UP  '), the text with the key MENU.UP.
    std::string_view GetString(Type group, Type identifier) const;

private:
    std::map<String, String, std::less<>> texts_;
};

} // namespace C4

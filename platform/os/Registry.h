#pragma once

#include "platform/engine/base/Types.h"

#include <map>
#include <optional>
#include <tuple>

namespace C4::os {

/// What the system says about itself and about the programs that handle each kind of link.
struct Registry {
    enum class Root { kCurrentUser, kClasses };

    /// This machine's, which names the desktop opener as the handler of http.
    static Registry OfThisSystem();

    /// The empty name is the key's default value.
    std::optional<String> ReadValue(Root root, std::string_view key, std::string_view name = "") const;

    int systemMajorVersion = 0;
    String systemFolder;
    std::map<std::tuple<Root, String, String>, String> values; ///< By root, key and name.
};

} // namespace C4::os

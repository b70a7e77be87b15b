#include "platform/os/Registry.h"

#include "platform/engine/base/Text.h"
#include "platform/os/Shell.h"

#include <sys/utsname.h>

namespace C4::os {

Registry Registry::OfThisSystem() {
    utsname system{};
    uname(&system);
    return {
        .systemMajorVersion = Text::StringToInteger(system.release),
        .systemFolder = "/usr/bin",
        .values = {{{Root::kClasses, R"(http\shell\open\command)", ""}, String(kDesktopOpener)}},
    };
}

std::optional<String> Registry::ReadValue(Root root, std::string_view key, std::string_view name) const {
    const auto entry = values.find({root, String(key), String(name)});
    return entry == values.end() ? std::nullopt : std::optional(entry->second);
}

} // namespace C4::os

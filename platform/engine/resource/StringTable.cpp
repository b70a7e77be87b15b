#include "platform/engine/resource/StringTable.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/resource/ResourceMgr.h"

namespace C4 {

StringTable::StringTable(std::string_view name, std::string_view extension) {
    const ByteArray file = TheResourceMgr->GetResource(name, extension).value_or(ByteArray());
    for (const std::string_view line : Text::Split(AsText(file), '\n')) {
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && !line.starts_with('#')) {
            texts_.emplace(Text::Trim(line.substr(0, equals)), Text::Trim(line.substr(equals + 1)));
        }
    }
}

std::string_view StringTable::GetString(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::string_view("") : found->second;
}

std::string_view StringTable::GetString(Type group, Type identifier) const {
    const auto name = [](Type code) { return String(Text::Trim(Text::TypeToString(code))); };
    return GetString(name(group) + '.' + name(identifier));
}

} // namespace C4

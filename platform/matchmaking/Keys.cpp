#include "platform/matchmaking/Keys.h"

#include "platform/engine/base/Text.h"

#include <algorithm>

namespace C4::matchmaking {

namespace {

constexpr std::pair<int, std::string_view> kStandardKeys[] = {
    {1, kHostNameKey}, {2, kHostPortKey}, {3, "mapname"}, {4, "mode"},   {5, "numplayers"}, {6, "maxplayers"},
    {7, "version"},    {8, "region"},     {20, "name"},   {21, "score"}, {22, "ping"},      {23, "team"},
};

} // namespace

bool IsEssential(const Key& key) {
    return key.name == kHostNameKey || key.name == kHostPortKey;
}

std::optional<std::string_view> FindValue(const Keys& keys, std::string_view name) {
    const auto key = std::ranges::find(keys, name, &Key::name);
    return key == keys.end() ? std::nullopt : std::optional<std::string_view>(key->value);
}

String GetIndexedName(KeyKind kind, std::string_view name, int index) {
    if (kind == KeyKind::kServer) {
        return String(name);
    }
    return String(name) + (kind == KeyKind::kTeam ? "_t" : "_") + Text::IntegerToString(index);
}

KeyNames::KeyNames() : names_(std::begin(kStandardKeys), std::end(kStandardKeys)) {}

void KeyNames::Register(int id, std::string_view name) {
    if (id >= kFirstCustomId && id <= kLastCustomId) {
        names_[id] = name;
    }
}

String KeyNames::Find(int id) const {
    const auto entry = names_.find(id);
    return entry == names_.end() ? String() : entry->second;
}

} // namespace C4::matchmaking

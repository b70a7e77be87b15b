#pragma once

#include "platform/engine/base/Types.h"

#include <map>
#include <optional>

// A server describes itself by named texts, its keys.

namespace C4::matchmaking {

constexpr size_t kMaxKeyNameLength = 63;
constexpr size_t kMaxKeyValueLength = 255;

constexpr std::string_view kHostNameKey = "hostname";
constexpr std::string_view kHostPortKey = "hostport";

/// What a key describes.
enum class KeyKind { kServer, kPlayer, kTeam };

struct Key {
    String name;
    String value;

    bool operator==(const Key&) const = default;
};

/// The most important first: what does not fit into a packet is left off the end.
using Keys = Array<Key>;

/// Whether it is the host's name or port. A client needs them to show and join a server, so every list carries them.
bool IsEssential(const Key& key);

std::optional<std::string_view> FindValue(const Keys& keys, std::string_view name);

/// The name under which the key `name` of one player ("score_3") or team ("score_t1") is reported.
String GetIndexedName(KeyKind kind, std::string_view name, int index);

/// The names behind key ids. The ids are this process's own; only names cross the wire.
class KeyNames {
public:
    static constexpr int kFirstCustomId = 50;
    static constexpr int kLastCustomId = 254;

    /// Starts with the standard keys, whose ids lie below the custom ones.
    KeyNames();

    /// Ignores an id that is not a custom one.
    void Register(int id, std::string_view name);

    /// Empty for an unknown id.
    String Find(int id) const;

private:
    std::map<int, String> names_;
};

} // namespace C4::matchmaking

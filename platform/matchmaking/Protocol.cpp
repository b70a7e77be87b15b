#include "platform/matchmaking/Protocol.h"

#include "platform/engine/base/Bytes.h"
#include "platform/matchmaking/Filter.h"

namespace C4::matchmaking {

namespace {

constexpr Type kMagic = FourCC("TVM1");

using Count = uint8_t;
constexpr size_t kMaxCount = std::numeric_limits<Count>::max();
constexpr size_t kAddressSize = sizeof(uint32_t) + sizeof(uint16_t);

// Each `Fields` lists the fields of one type, for writing and reading alike.

void TextField(ByteWriter& writer, String& text, size_t maxLength) {
    writer.WriteText(text, maxLength);
}

void TextField(ByteReader& reader, String& text, size_t maxLength) {
    reader(BoundedText{text, maxLength + 1});
    if (text.size() > maxLength) {
        reader.Fail();
    }
}

/// A count and that many items. A writer leaves out those beyond `maxCount`; a reader fails on them.
template <typename Stream, typename Item>
void ArrayField(Stream& stream, Array<Item>& items, size_t maxCount, auto itemFields) {
    auto count = static_cast<Count>(std::min(items.size(), maxCount));
    stream(count);
    if constexpr (std::is_same_v<Stream, ByteReader>) {
        if (count > maxCount) {
            return stream.Fail();
        }
    }
    items.resize(count);
    for (Item& item : items) {
        itemFields(item);
    }
}

void Fields(auto& stream, NetworkAddress& address) {
    stream(address.address, address.port);
}

void KeysField(auto& stream, Keys& keys, size_t maxCount) {
    ArrayField(stream, keys, maxCount, [&](Key& key) {
        TextField(stream, key.name, kMaxKeyNameLength);
        TextField(stream, key.value, kMaxKeyValueLength);
    });
}

void Fields(auto& stream, Request& request) {
    stream(request.game, request.cookie);
}

void Fields(auto& stream, Challenge& challenge) {
    stream(challenge.cookie, challenge.instance);
}

void Fields(auto& stream, ReportPart& part) {
    stream(part.serial, part.index, part.count);
    KeysField(stream, part.keys, kMaxCount);
}

void Fields(auto& stream, Heartbeat& heartbeat) {
    Fields(stream, static_cast<Request&>(heartbeat));
    Fields(stream, heartbeat.privateAddress);
    KeysField(stream, heartbeat.keys, kMaxListedKeys);
}

void Fields(auto& stream, HeartbeatReply& reply) {
    stream(reply.listed, reply.cookie);
}

void Fields(auto& stream, ListRequest& request) {
    Fields(stream, static_cast<Request&>(request));
    Fields(stream, request.after);
    TextField(stream, request.filter, Filter::kMaxLength);
    ArrayField(stream, request.fields, kMaxListFields,
               [&](String& name) { TextField(stream, name, kMaxKeyNameLength); });
}

void Fields(auto& stream, ListPage& page) {
    stream(page.more);
    ArrayField(stream, page.servers, kMaxCount, [&](ListedServer& server) {
        Fields(stream, server.publicAddress);
        Fields(stream, server.privateAddress);
        KeysField(stream, server.keys, kMaxListedKeys);
    });
}

/// An empty body of the given kind.
template <size_t Kind = 0>
std::optional<Body> MakeBody(size_t kind) {
    if constexpr (Kind < std::variant_size_v<Body>) {
        return kind == Kind ? Body(std::in_place_index<Kind>) : MakeBody<Kind + 1>(kind);
    } else {
        return std::nullopt;
    }
}

} // namespace

Request* Packet::GetRequest() {
    return std::visit(
        []<typename T>([[maybe_unused]] T& content) -> Request* {
            if constexpr (std::is_base_of_v<Request, T>) {
                return &content;
            }
            return nullptr;
        },
        body);
}

ByteArray Encode(Packet packet) {
    ByteWriter writer;
    writer(kMagic, static_cast<uint8_t>(packet.body.index()), packet.ticket);
    std::visit([&](auto& body) { Fields(writer, body); }, packet.body);
    return writer.GetBytes();
}

std::optional<Packet> Decode(ByteSpan bytes) {
    ByteReader reader(bytes);
    if (bytes.size() > kMaxPacketSize || reader.Get<Type>() != kMagic) {
        return std::nullopt;
    }
    std::optional<Body> body = MakeBody(reader.Get<uint8_t>());
    if (!body) {
        return std::nullopt;
    }
    const auto ticket = reader.Get<Ticket>();
    std::visit([&](auto& content) { Fields(reader, content); }, *body);
    if (!reader.Ok() || reader.GetRemainingSize() != 0) {
        return std::nullopt;
    }
    return Packet{ticket, std::move(*body)};
}

size_t GetEncodedSize(const Key& key) {
    return std::min(key.name.size(), kMaxKeyNameLength) + 1 + std::min(key.value.size(), kMaxKeyValueLength) + 1;
}

size_t GetEncodedSize(const ListedServer& server) {
    size_t size = 2 * kAddressSize + sizeof(Count);
    for (const Key& key : server.keys) {
        size += GetEncodedSize(key);
    }
    return size;
}

Array<Keys> SplitKeys(const Keys& keys) {
    Array<Keys> groups(1);
    size_t size = 0;
    for (const Key& key : keys) {
        if (size + GetEncodedSize(key) > kKeysRoom || groups.back().size() == kMaxCount) {
            groups.emplace_back();
            size = 0;
        }
        groups.back().push_back(key);
        size += GetEncodedSize(key);
    }
    return groups;
}

} // namespace C4::matchmaking

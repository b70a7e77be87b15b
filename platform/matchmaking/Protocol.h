#pragma once

#include "platform/matchmaking/Keys.h"
#include "platform/matchmaking/Socket.h"

#include <variant>

// The packets of matchmaking; docs/matchmaking-protocol.md tells how they are used. A packet's kind on the wire is
// its body's position in `Body`.

namespace C4::matchmaking {

using GameId = uint64_t; ///< Keeps games apart. Derived from a game's name and secret key, and shows neither.
using Ticket = uint64_t; ///< Chosen at random by who asks, and repeated in the answer.
using Cookie = uint64_t; ///< Given to an address in a challenge. Who repeats it has proved to receive there.

/// A server takes the first free query port from the base port to this many above it.
constexpr int kQueryPortRange = 100;
constexpr size_t kMaxListedServers = 4096;
constexpr size_t kMaxListedKeys = 64;
constexpr size_t kMaxListFields = 64;
constexpr size_t kMaxReportParts = 32;

/// The room for keys in one packet. The rest is enough for any header.
constexpr size_t kKeysRoom = 1100;

/// What every request starts with.
struct Request {
    GameId game = 0;
    Cookie cookie = 0;
};

/// Asks for nothing but a challenge.
struct FindServer : Request {};
struct FindMaster : Request {};

/// The answer to every request without a valid cookie, and as small as the smallest request.
struct Challenge {
    Cookie cookie = 0;
    uint64_t instance = 0; ///< Tells one server that is reached under two addresses from two servers.
};

/// Asks a server for all its keys.
struct Query : Request {};

struct ReportPart {
    uint8_t serial = 0; ///< The same in all parts of one report.
    uint8_t index = 0;
    uint8_t count = 0;
    Keys keys;
};

/// Asks the master to list its sender.
struct Heartbeat : Request {
    NetworkAddress privateAddress; ///< The server's query address as it knows it itself.
    Keys keys;
};

struct HeartbeatReply {
    bool listed = false; ///< False when the master has no room.
    Cookie cookie = 0;   ///< A fresh one, good for the next heartbeat or the goodbye.
};

/// Asks the master to forget its sender.
struct Goodbye : Request {};

struct ListRequest : Request {
    NetworkAddress after; ///< The last address of the previous page.
    String filter;
    Array<String> fields; ///< The keys wanted besides the host's name and port.
};

struct ListedServer {
    NetworkAddress publicAddress;
    NetworkAddress privateAddress; ///< Zero unless the client has the same public address.
    Keys keys;
};

struct ListPage {
    bool more = false;
    Array<ListedServer> servers; ///< In rising order of public address.
};

using Body = std::variant<FindServer, FindMaster, Challenge, Query, ReportPart, Heartbeat, HeartbeatReply, Goodbye,
                          ListRequest, ListPage>;

struct Packet {
    Ticket ticket = 0;
    Body body;

    template <typename... Kinds>
    bool Is() const {
        return (std::holds_alternative<Kinds>(body) || ...);
    }

    /// Null for an answer.
    Request* GetRequest();
};

ByteArray Encode(Packet packet);

/// None unless `bytes` are exactly one well-formed packet.
std::optional<Packet> Decode(ByteSpan bytes);

/// The bytes that these take in a packet.
size_t GetEncodedSize(const Key& key);
size_t GetEncodedSize(const ListedServer& server);

/// Divides keys, in their order, into groups that each fit into a packet. There is always a first group.
Array<Keys> SplitKeys(const Keys& keys);

} // namespace C4::matchmaking

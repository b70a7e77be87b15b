#include "platform/matchmaking/Master.h"

#include "platform/engine/base/Text.h"
#include "platform/matchmaking/Filter.h"

#include <algorithm>

namespace C4::matchmaking {

namespace {

constexpr std::chrono::seconds kSweepInterval{1};

Keys SelectKeys(const Keys& keys, const Array<String>& fields) {
    Keys selected;
    std::ranges::copy_if(keys, std::back_inserter(selected), [&](const Key& key) {
        return IsEssential(key) || std::ranges::find(fields, key.name) != fields.end();
    });
    return selected;
}

/// Whether a client could reach it. Loopback is the master's own machine, where tests and local games run.
bool IsRoutable(const NetworkAddress& address) {
    constexpr uint32_t kThisNetwork = 0x00000000;    // 0.0.0.0/8: no address yet.
    constexpr uint32_t kFirstMulticast = 0xE0000000; // 224.0.0.0: multicast, then reserved and broadcast.
    return address.port != 0 && (address.address >> 24) != kThisNetwork && address.address < kFirstMulticast;
}

bool IsPort(std::string_view text) {
    constexpr int64_t kMaxPort = 65535;
    const std::optional<int64_t> port = Text::ParseInteger(text);
    return port && *port > 0 && *port <= kMaxPort;
}

/// A server that a client can show and join: it names itself and its game port, and its private address, if it gives
/// one, can be reached.
bool IsSane(const NetworkAddress& privateAddress, const Keys& keys) {
    const std::optional<std::string_view> name = FindValue(keys, kHostNameKey);
    const std::optional<std::string_view> port = FindValue(keys, kHostPortKey);
    return name && !name->empty() && port && IsPort(*port) &&
           (privateAddress == NetworkAddress() || IsRoutable(privateAddress));
}

} // namespace

void Master::Serve(const Socket& socket, Time now) {
    for (const auto& [from, bytes] : socket.Receive()) {
        if (const std::optional<ByteArray> answer = Answer(from, bytes, now)) {
            socket.Send(from, *answer);
        }
    }
}

std::optional<ByteArray> Master::Answer(const NetworkAddress& from, ByteSpan bytes, Time now) {
    std::optional<Packet> packet = Decode(bytes);
    if (!packet || !packet->Is<FindMaster, Heartbeat, Goodbye, ListRequest>()) {
        return std::nullopt;
    }
    if (!challenger_.IsProof(packet->GetRequest()->cookie, from, now)) {
        return Encode({packet->ticket, challenger_.MakeChallenge(from, now)});
    }
    RemoveSilent(now);
    std::optional<Body> answer = AnswerProven(from, packet->body, now);
    return answer ? std::optional(Encode({packet->ticket, std::move(*answer)})) : std::nullopt;
}

std::optional<Body> Master::AnswerProven(const NetworkAddress& from, Body& request, Time now) {
    if (auto* heartbeat = std::get_if<Heartbeat>(&request)) {
        return HeartbeatReply{Add(from, std::move(*heartbeat), now), challenger_.MakeCookie(from, now)};
    }
    if (const auto* list = std::get_if<ListRequest>(&request)) {
        return MakePage(from, *list);
    }
    if (const auto* goodbye = std::get_if<Goodbye>(&request)) {
        if (const auto listing = listings_.find({goodbye->game, from}); listing != listings_.end()) {
            Remove(listing);
        }
    }
    return std::nullopt;
}

bool Master::Add(const NetworkAddress& from, Heartbeat heartbeat, Time now) {
    // No more keys than fit a page, whatever the sender has packed into its heartbeat.
    Keys keys = SplitKeys(heartbeat.keys).front();
    if (!IsSane(heartbeat.privateAddress, keys)) {
        return false;
    }
    const Listings::key_type id{heartbeat.game, from};
    if (!listings_.contains(id)) {
        if (!HasRoomFor(from.address)) {
            return false;
        }
        ++countByHost_[from.address];
    }
    listings_[id] = {heartbeat.privateAddress, std::move(keys), now};
    return true;
}

bool Master::HasRoomFor(uint32_t host) const {
    const auto counted = countByHost_.find(host);
    const size_t count = counted != countByHost_.end() ? counted->second : 0;
    const size_t room = kMaxListedServers - listings_.size();
    return count < kMaxServersPerHost && room > (count < kFewServersPerHost ? 0 : kRoomForFew);
}

Master::Listings::iterator Master::Remove(Listings::iterator listing) {
    const uint32_t host = listing->first.second.address;
    if (--countByHost_[host] == 0) {
        countByHost_.erase(host);
    }
    return listings_.erase(listing);
}

void Master::RemoveSilent(Time now) {
    if (now < nextSweep_) {
        return;
    }
    nextSweep_ = now + kSweepInterval;
    for (auto listing = listings_.begin(); listing != listings_.end();) {
        listing = now - listing->second.lastHeard >= kListingLifetime ? Remove(listing) : std::next(listing);
    }
}

std::optional<ListPage> Master::MakePage(const NetworkAddress& client, const ListRequest& request) const {
    const std::optional<Filter> filter = Filter::Parse(request.filter);
    if (!filter) {
        return std::nullopt;
    }
    ListPage page;
    size_t size = 0;
    for (auto entry = listings_.upper_bound({request.game, request.after});
         entry != listings_.end() && entry->first.first == request.game; ++entry) {
        const NetworkAddress& address = entry->first.second;
        const Listing& listing = entry->second;
        if (!filter->Passes(listing.keys)) {
            continue;
        }
        // A private address is of use, and is shown, only to clients behind the same router.
        ListedServer server{address, address.address == client.address ? listing.privateAddress : NetworkAddress(),
                            SelectKeys(listing.keys, request.fields)};
        size += GetEncodedSize(server);
        if (size > kKeysRoom && !page.servers.empty()) {
            page.more = true;
            break;
        }
        page.servers.push_back(std::move(server));
    }
    return page;
}

} // namespace C4::matchmaking

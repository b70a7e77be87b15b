#pragma once

#include "platform/matchmaking/Proof.h"

namespace C4::matchmaking {

/// The list of internet servers, of any number of games. It only ever answers, with one packet at most. It lists only
/// servers that a client could use: a heartbeat must name the host, not with an empty name, and its game port, from 1
/// to 65535, and a private address must be one that can be reached.
class Master {
public:
    /// A server that has been silent for this long is forgotten: three lost heartbeats.
    static constexpr std::chrono::seconds kListingLifetime{100};
    /// So that one machine cannot fill the list: more than a machine that hosts games really runs.
    static constexpr size_t kMaxServersPerHost = 16;
    /// The last of the list's room is kept for machines that list fewer than `kFewServersPerHost`, as most do, so that
    /// a few machines with many servers each cannot keep everybody else off it.
    static constexpr size_t kRoomForFew = kMaxListedServers / 4;
    static constexpr size_t kFewServersPerHost = 4;

    /// Answers what has arrived at `socket`.
    void Serve(const Socket& socket, Time now);

    /// What to send back, if anything.
    std::optional<ByteArray> Answer(const NetworkAddress& from, ByteSpan bytes, Time now);

private:
    struct Listing {
        NetworkAddress privateAddress;
        Keys keys;
        Time lastHeard;
    };

    using Listings = std::map<std::pair<GameId, NetworkAddress>, Listing>;

    std::optional<Body> AnswerProven(const NetworkAddress& from, Body& request, Time now);
    bool Add(const NetworkAddress& from, Heartbeat heartbeat, Time now);
    /// Whether the list has room for one more server of `host`.
    bool HasRoomFor(uint32_t host) const;
    Listings::iterator Remove(Listings::iterator listing);
    void RemoveSilent(Time now);
    std::optional<ListPage> MakePage(const NetworkAddress& client, const ListRequest& request) const;

    Challenger challenger_;
    Listings listings_;
    std::map<uint32_t, size_t> countByHost_;
    Time nextSweep_;
};

} // namespace C4::matchmaking

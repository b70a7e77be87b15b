#pragma once

#include "platform/matchmaking/Exchange.h"

#include <set>

// The two ways of learning which servers there are. Neither asks a server for its keys; the browser does that.

namespace C4::matchmaking {

enum class SearchState { kRunning, kDone, kFailed };

class Search {
public:
    virtual ~Search() = default;

    /// The servers that `packet` tells of.
    virtual Array<ListedServer> Receive(const NetworkAddress& from, Packet& packet) = 0;
    /// Sends what is due.
    virtual SearchState Send(const Socket& socket, Time now) = 0;
};

/// Calls out to a range of ports on some hosts, which may be broadcast addresses, and sees who answers.
class LanSearch : public Search {
public:
    static constexpr int kRoundCount = 3;
    static constexpr Duration kRoundTime{300};

    LanSearch(GameId game, Array<uint32_t> hosts, uint16_t basePort);

    Array<ListedServer> Receive(const NetworkAddress& from, Packet& packet) override;
    SearchState Send(const Socket& socket, Time now) override;

private:
    Packet call_;
    Array<uint32_t> hosts_;
    uint16_t basePort_;
    int round_ = 0;
    Time nextRound_;
    std::set<uint64_t> instances_;
};

/// Reads the master's list, page by page.
class MasterSearch : public Search {
public:
    MasterSearch(const NetworkAddress& master, ListRequest request);

    Array<ListedServer> Receive(const NetworkAddress& from, Packet& packet) override;
    SearchState Send(const Socket& socket, Time now) override;

private:
    /// Whether the page carries on from the last one. Only such pages count, so that every listing ends.
    bool Continues(const ListPage& page) const;

    NetworkAddress master_;
    ListRequest request_;
    std::optional<Exchange> exchange_; ///< For the next page; none after the last.
    size_t serverCount_ = 0;
};

} // namespace C4::matchmaking

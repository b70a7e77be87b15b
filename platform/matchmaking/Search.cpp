#include "platform/matchmaking/Search.h"

#include "platform/matchmaking/Proof.h"

#include <utility>

namespace C4::matchmaking {

LanSearch::LanSearch(GameId game, Array<uint32_t> hosts, uint16_t basePort)
    : call_{MakeRandomToken(), FindServer{{game}}}, hosts_(std::move(hosts)), basePort_(basePort) {}

Array<ListedServer> LanSearch::Receive(const NetworkAddress& from, Packet& packet) {
    const auto* challenge = std::get_if<Challenge>(&packet.body);
    if (!challenge || packet.ticket != call_.ticket || instances_.size() == kMaxListedServers ||
        !instances_.insert(challenge->instance).second) {
        return {};
    }
    return {{from}};
}

SearchState LanSearch::Send(const Socket& socket, Time now) {
    if (now < nextRound_) {
        return SearchState::kRunning;
    }
    if (round_ == kRoundCount) {
        return SearchState::kDone;
    }
    const ByteArray call = Encode(call_);
    for (uint32_t host : hosts_) {
        for (int port = basePort_; port <= basePort_ + kQueryPortRange && std::in_range<uint16_t>(port); ++port) {
            socket.Send({host, static_cast<uint16_t>(port)}, call);
        }
    }
    ++round_;
    nextRound_ = now + kRoundTime;
    return SearchState::kRunning;
}

MasterSearch::MasterSearch(const NetworkAddress& master, ListRequest request)
    : master_(master), request_(std::move(request)), exchange_(std::in_place, master_, request_) {}

Array<ListedServer> MasterSearch::Receive(const NetworkAddress& from, Packet& packet) {
    auto* page = std::get_if<ListPage>(&packet.body);
    if (!exchange_ || !exchange_->Accept(from, packet) || !page || !Continues(*page)) {
        return {};
    }
    serverCount_ += page->servers.size();
    if (page->more && serverCount_ < kMaxListedServers) {
        request_.cookie = exchange_->GetCookie();
        request_.after = page->servers.back().publicAddress;
        exchange_.emplace(master_, request_);
    } else {
        exchange_.reset();
    }
    for (ListedServer& server : page->servers) {
        // A server that reaches the master over loopback runs on the master's machine, not on ours.
        if (IsLoopback(server.publicAddress.address) && !IsLoopback(master_.address)) {
            server.publicAddress.address = master_.address;
        }
    }
    return std::move(page->servers);
}

bool MasterSearch::Continues(const ListPage& page) const {
    NetworkAddress last = request_.after;
    for (const ListedServer& server : page.servers) {
        if (server.publicAddress <= last) {
            return false;
        }
        last = server.publicAddress;
    }
    return !page.more || !page.servers.empty();
}

SearchState MasterSearch::Send(const Socket& socket, Time now) {
    if (!exchange_) {
        return SearchState::kDone;
    }
    return exchange_->Send(socket, now) ? SearchState::kRunning : SearchState::kFailed;
}

} // namespace C4::matchmaking

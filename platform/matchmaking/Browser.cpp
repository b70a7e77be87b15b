#include "platform/matchmaking/Browser.h"

#include "platform/matchmaking/Filter.h"

#include <algorithm>
#include <utility>

namespace C4::matchmaking {

namespace {

/// More at once would crowd the line, and spoil the pings.
constexpr size_t kMaxRunningQueries = 32;

size_t GetKeySize(const Key& key) {
    return sizeof key + key.name.size() + key.value.size();
}

} // namespace

std::string_view Describe(BrowseError error) {
    switch (error) {
    case BrowseError::kMasterNotFound:
        return "The master server's address was not found";
    case BrowseError::kMasterSilent:
        return "The master server does not answer";
    case BrowseError::kBadFilter:
        return "The filter is malformed or too long";
    case BrowseError::kTooManyFields:
        return "There are too many query fields";
    }
    return {};
}

size_t Browser::GetKeysSize(const Keys& keys) {
    size_t size = 0;
    for (const Key& key : keys) {
        size += GetKeySize(key);
    }
    return size;
}

std::unique_ptr<Browser> Browser::Open(Service service) {
    std::unique_ptr<Browser> browser(new Browser(std::move(service)));
    return browser->socket_.Bind({browser->service_.GetBindAddress()}) ? std::move(browser) : nullptr;
}

void Browser::BrowseLan(uint16_t basePort) {
    Array<uint32_t> hosts = service_.loopbackOnly ? Array<uint32_t>() : socket_.EnableBroadcast();
    hosts.insert(hosts.begin(), NetworkAddress::kLoopback);
    BeginSearch(std::make_unique<LanSearch>(service_.game, std::move(hosts), basePort));
}

std::optional<BrowseError> Browser::BrowseInternet(Array<String> fields, std::string_view filter) {
    if (!Filter::Parse(filter) || filter.find('\0') != std::string_view::npos) {
        return BrowseError::kBadFilter;
    }
    ListRequest request{{service_.game}, {}, String(filter), std::move(fields)};
    if (request.fields.size() > kMaxListFields || Encode({0, request}).size() > kMaxPacketSize) {
        return BrowseError::kTooManyFields;
    }
    const std::optional<NetworkAddress> master = service_.ResolveMaster();
    if (!master) {
        return BrowseError::kMasterNotFound;
    }
    BeginSearch(std::make_unique<MasterSearch>(*master, std::move(request)));
    return std::nullopt;
}

void Browser::BeginSearch(std::unique_ptr<Search> search) {
    search_ = std::move(search);
    browsing_ = true;
}

bool Browser::Update(std::string_view host, int port) {
    if (port == 0 || !std::in_range<uint16_t>(port)) {
        return false;
    }
    const std::optional<uint32_t> address = service_.ResolveHost(host);
    return address && Add({{*address, static_cast<uint16_t>(port)}});
}

bool Browser::Update(const Server& server) {
    if (!servers_.contains(server.address)) {
        return false;
    }
    pending_.insert(server.address);
    return true;
}

void Browser::Halt() {
    search_.reset();
    browsing_ = false;
    pending_.clear();
    queries_.clear();
    std::erase_if(events_, [](const BrowserEvent& event) { return !event.server; });
}

void Browser::Think(Time now) {
    // Reading comes first, so that a long frame of ours is not taken for the silence of others.
    for (const auto& [from, bytes] : socket_.Receive()) {
        std::optional<Packet> packet = Decode(bytes);
        if (!packet) {
            continue;
        }
        ReceiveReport(from, *packet, now);
        if (search_) {
            for (ListedServer& listed : search_->Receive(from, *packet)) {
                Add(std::move(listed));
            }
        }
    }
    AdvanceSearch(now);
    AdvanceQueries(now);
    if (browsing_ && !search_ && pending_.empty()) {
        browsing_ = false;
        events_.push_back({BrowserReason::kComplete});
    }
}

std::optional<BrowserEvent> Browser::TakeEvent() {
    if (events_.empty()) {
        return std::nullopt;
    }
    BrowserEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void Browser::AdvanceSearch(Time now) {
    const SearchState state = search_ ? search_->Send(socket_, now) : SearchState::kDone;
    if (state != SearchState::kRunning) {
        search_.reset();
    }
    if (state == SearchState::kFailed) {
        browsing_ = false;
        events_.push_back({BrowserReason::kFailed});
    }
}

bool Browser::Add(ListedServer listed) {
    const NetworkAddress address = listed.privateAddress.address != 0 ? listed.privateAddress : listed.publicAddress;
    if (!servers_.contains(address)) {
        if (servers_.size() == kMaxServers) {
            NoteLeftOut();
            return false;
        }
        Server& server = *(servers_[address] = std::make_unique<Server>());
        server.publicAddress = listed.publicAddress;
        server.address = address;
        server.keys = std::move(listed.keys);
        events_.push_back({BrowserReason::kServerAdded, &server});
        if (!server.keys.empty()) {
            events_.push_back({BrowserReason::kServerUpdated, &server});
        }
    }
    pending_.insert(address);
    return true;
}

bool Browser::RunningQuery::Add(ReportPart part) {
    if (part.index >= part.count || part.count > kMaxReportParts) {
        return false;
    }
    if (std::exchange(serial, part.serial) != part.serial) {
        parts.clear(); // They were of the answer to an earlier try.
        size = 0;
    }
    Keys& kept = parts[part.index];
    size -= GetKeysSize(kept); // A part that comes again replaces the first.
    kept.clear();
    for (Key& key : part.keys) {
        if (size + GetKeySize(key) > kMaxKeysSize) {
            leftOut = true;
            break;
        }
        size += GetKeySize(key);
        kept.push_back(std::move(key));
    }
    return parts.size() == part.count;
}

void Browser::ReceiveReport(const NetworkAddress& from, Packet& packet, Time now) {
    const auto entry = queries_.find(from);
    if (entry == queries_.end()) {
        return;
    }
    RunningQuery& query = entry->second;
    auto* part = std::get_if<ReportPart>(&packet.body);
    if (!query.exchange.Accept(from, packet) || !part || !query.Add(std::move(*part))) {
        return;
    }
    Server& server = *servers_.at(from);
    server.keys.clear();
    for (auto& [index, keys] : query.parts) {
        std::ranges::move(keys, std::back_inserter(server.keys));
    }
    server.keys.shrink_to_fit();
    if (query.leftOut) {
        NoteLeftOut();
    }
    server.hasFullKeys = true;
    server.ping = std::chrono::ceil<Duration>(now - query.exchange.GetLastSendTime());
    server.failureCount = 0;
    events_.push_back({BrowserReason::kServerUpdated, &server});
    pending_.erase(from);
    queries_.erase(entry);
}

void Browser::AdvanceQueries(Time now) {
    for (auto next = pending_.begin(); next != pending_.end() && queries_.size() < kMaxRunningQueries; ++next) {
        if (!queries_.contains(*next)) {
            queries_.emplace(*next, RunningQuery{Exchange(*next, Query{{service_.game}})});
        }
    }
    for (auto query = queries_.begin(); query != queries_.end();) {
        if (query->second.exchange.Send(socket_, now)) {
            ++query;
        } else {
            FailUpdate(query->first);
            query = queries_.erase(query);
        }
    }
}

void Browser::NoteLeftOut() {
    if (!std::exchange(leftOut_, true)) {
        events_.push_back({BrowserReason::kLeftOut});
    }
}

void Browser::FailUpdate(const NetworkAddress& address) {
    pending_.erase(address);
    Server& server = *servers_.at(address);
    server.ping.reset();
    events_.push_back({BrowserReason::kUpdateFailed, &server});
    if (++server.failureCount == kMaxFailureCount) {
        events_.push_back({BrowserReason::kServerDeleted, &server, std::move(servers_.extract(address).mapped())});
    }
}

} // namespace C4::matchmaking

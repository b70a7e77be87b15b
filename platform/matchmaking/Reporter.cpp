#include "platform/matchmaking/Reporter.h"

#include <algorithm>
#include <utility>

namespace C4::matchmaking {

namespace {

void CollectKeys(ReportSource& source, KeyKind kind, Keys& keys) {
    const int count = kind == KeyKind::kServer ? 1 : std::min(source.GetCount(kind), Reporter::kMaxCount);
    const Array<std::pair<int, String>> announced = source.GetKeys(kind);
    for (int index = 0; index < count; ++index) {
        for (const auto& [id, name] : announced) {
            if (std::optional<String> value = source.GetValue(kind, id, index)) {
                keys.push_back({GetIndexedName(kind, name, index), std::move(*value)});
            }
        }
    }
}

Keys CollectServerKeys(ReportSource& source) {
    Keys keys;
    CollectKeys(source, KeyKind::kServer, keys);
    std::ranges::stable_partition(keys, IsEssential);
    return keys;
}

/// All keys, a packet's worth to a part.
Array<Keys> CollectReport(ReportSource& source) {
    Keys keys = CollectServerKeys(source);
    CollectKeys(source, KeyKind::kPlayer, keys);
    CollectKeys(source, KeyKind::kTeam, keys);
    Array<Keys> parts = SplitKeys(keys);
    parts.resize(std::min(parts.size(), kMaxReportParts));
    return parts;
}

} // namespace

Reporter::~Reporter() {
    if (standing_ == Standing::kListed) {
        socket_.Send(*master_, Encode({0, Goodbye{{service_.game, masterCookie_}}}));
    }
}

std::optional<ReportError> Reporter::Open(int basePort, bool isPublic) {
    if (!socket_.IsOpen()) {
        return ReportError::kNoSocket;
    }
    if (!BindQueryPort(basePort)) {
        return ReportError::kNoPort;
    }
    if (isPublic) {
        master_ = service_.ResolveMaster();
        if (!master_) {
            return ReportError::kMasterNotFound;
        }
    }
    return std::nullopt;
}

bool Reporter::BindQueryPort(int basePort) {
    for (int port = basePort; std::in_range<uint16_t>(port) && port <= basePort + kQueryPortRange; ++port) {
        if (socket_.Bind({service_.GetBindAddress(), static_cast<uint16_t>(port)})) {
            return true;
        }
    }
    return false;
}

void Reporter::Think(ReportSource& source, Time now) {
    Array<Keys> report; // Collected once a frame at most, however many ask.
    for (const auto& [from, bytes] : socket_.Receive()) {
        std::optional<Packet> packet = Decode(bytes);
        if (!packet) {
            continue;
        }
        if (packet->Is<FindServer, Query>() && packet->GetRequest()->game == service_.game) {
            if (!challenger_.IsProof(packet->GetRequest()->cookie, from, now)) {
                socket_.Send(from, Encode({packet->ticket, challenger_.MakeChallenge(from, now)}));
                continue;
            }
            if (report.empty()) {
                report = CollectReport(source);
                ++reportSerial_;
            }
            SendReport(from, packet->ticket, report);
        } else if (heartbeat_ && heartbeat_->Accept(from, *packet) && packet->Is<HeartbeatReply>()) {
            const auto& reply = std::get<HeartbeatReply>(packet->body);
            masterCookie_ = reply.cookie;
            EndHeartbeat(source, reply.listed ? std::nullopt : std::optional("The master does not list the server"));
        }
    }
    if (master_) {
        KeepListed(source, now);
    }
}

void Reporter::SendReport(const NetworkAddress& to, Ticket ticket, const Array<Keys>& report) {
    const auto count = static_cast<uint8_t>(report.size());
    for (uint8_t index = 0; index < count; ++index) {
        socket_.Send(to, Encode({ticket, ReportPart{reportSerial_, index, count, report[index]}}));
    }
}

void Reporter::KeepListed(ReportSource& source, Time now) {
    const auto interval = stateChanged_ ? kMinHeartbeatInterval : kHeartbeatInterval;
    if (!heartbeat_ && (!lastHeartbeat_ || now - *lastHeartbeat_ >= interval)) {
        stateChanged_ = false;
        lastHeartbeat_ = now;
        heartbeat_.emplace(*master_, Heartbeat{{service_.game, masterCookie_},
                                               {GetLocalAddressFor(*master_), GetPort()},
                                               SplitKeys(CollectServerKeys(source)).front()});
    }
    if (heartbeat_ && !heartbeat_->Send(socket_, now)) {
        EndHeartbeat(source, "No answer to the heartbeat");
    }
}

void Reporter::EndHeartbeat(ReportSource& source, std::optional<std::string_view> failure) {
    heartbeat_.reset();
    const Standing standing = failure ? Standing::kFailed : Standing::kListed;
    if (std::exchange(standing_, standing) == standing) {
        return;
    }
    if (failure) {
        source.OnError(ReportError::kMasterFailed, *failure);
    } else {
        source.OnListed();
    }
}

} // namespace C4::matchmaking

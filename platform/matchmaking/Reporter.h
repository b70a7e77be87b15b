#pragma once

#include "platform/matchmaking/Exchange.h"
#include "platform/matchmaking/Proof.h"
#include "platform/matchmaking/Service.h"

namespace C4::matchmaking {

enum class ReportError { kNoSocket, kNoPort, kMasterNotFound, kMasterFailed };

/// The game behind a `Reporter`. It is called only from within `Reporter::Think`.
class ReportSource {
public:
    /// The ids and names of the keys of one kind.
    virtual Array<std::pair<int, String>> GetKeys(KeyKind kind) = 0;
    /// The number of players or of teams.
    virtual int GetCount(KeyKind kind) = 0;
    /// None leaves the key out. `index` is that of the player or team.
    virtual std::optional<String> GetValue(KeyKind kind, int id, int index) = 0;

    /// The master lists the server: for the first time, or again after an error.
    virtual void OnListed() = 0;
    /// Told once for each outage; the reporter keeps trying.
    virtual void OnError(ReportError error, std::string_view detail) = 0;

protected:
    ~ReportSource() = default;
};

/// A server's side of matchmaking: answers clients' searches and queries, and keeps a public server on the master's
/// list for as long as it lives.
class Reporter {
public:
    static constexpr std::chrono::seconds kHeartbeatInterval{30};
    /// However often the state changes, heartbeats are this far apart.
    static constexpr std::chrono::seconds kMinHeartbeatInterval{1};
    /// Of players, and of teams.
    static constexpr int kMaxCount = 256;

    explicit Reporter(Service service) : service_(std::move(service)) {}
    ~Reporter();

    /// Takes the first free query port from `basePort` on. Only a public server talks to the master.
    std::optional<ReportError> Open(int basePort, bool isPublic);
    uint16_t GetPort() const { return socket_.GetAddress().port; }

    /// The work of one frame. The reporter must outlive the call, whatever `source` does.
    void Think(ReportSource& source, Time now);

    /// Brings the next heartbeat forward.
    void NoteStateChanged() { stateChanged_ = true; }

private:
    enum class Standing { kUnknown, kListed, kFailed };

    bool BindQueryPort(int basePort);
    void SendReport(const NetworkAddress& to, Ticket ticket, const Array<Keys>& report);
    void KeepListed(ReportSource& source, Time now);
    void EndHeartbeat(ReportSource& source, std::optional<std::string_view> failure);

    Service service_;
    Socket socket_;
    Challenger challenger_;
    uint8_t reportSerial_ = 0;

    std::optional<NetworkAddress> master_;
    std::optional<Exchange> heartbeat_;
    std::optional<Time> lastHeartbeat_;
    Cookie masterCookie_ = 0;
    Standing standing_ = Standing::kUnknown;
    bool stateChanged_ = false;
};

} // namespace C4::matchmaking

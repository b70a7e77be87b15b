#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/matchmaking/Search.h"
#include "platform/matchmaking/Service.h"

#include <deque>
#include <memory>

namespace C4::matchmaking {

/// What a browser knows of one server.
struct Server : LinkTarget {
    NetworkAddress publicAddress; ///< Its query address as the master or the local network sees it.
    NetworkAddress address;       ///< Its query address from here: the private one when behind the same router.
    Keys keys;
    bool hasFullKeys = false; ///< The server itself has answered; until then the keys are those of the master's list.
    std::optional<Duration> ping;
    int failureCount = 0; ///< Of the last updates in a row.
};

enum class BrowserReason {
    kServerAdded,
    kServerUpdated,
    kUpdateFailed,
    kServerDeleted,
    kComplete,
    kFailed,
    kLeftOut, ///< Servers or keys beyond the browser's bounds have come, and were left out. Once for each browser.
};

struct BrowserEvent {
    BrowserReason reason;
    Link<Server> server;             ///< Null for the end of a browse.
    std::unique_ptr<Server> remains; ///< Keeps a deleted server readable for as long as its event lives.
};

enum class BrowseError { kMasterNotFound, kMasterSilent, kBadFilter, kTooManyFields };

std::string_view Describe(BrowseError error);

/// A client's side of matchmaking: finds servers and asks each for its keys. It never calls back: its owner takes
/// events after each `Think`, and may do anything between two of them, even destroy the browser.
class Browser {
public:
    /// A server that fails this many updates in a row is deleted.
    static constexpr int kMaxFailureCount = 2;
    /// Far more than any game lists. With the keys of each, that keeps the browser below 100 MB, whatever a master or
    /// a server sends.
    static constexpr size_t kMaxServers = 1024;
    /// Of a server's keys, as `GetKeysSize` counts them: far more than any real server reports.
    static constexpr size_t kMaxKeysSize = 48 << 10;

    /// The memory that keys take, near enough.
    static size_t GetKeysSize(const Keys& keys);

    /// Null when there is no socket to be had.
    static std::unique_ptr<Browser> Open(Service service);

    /// Looks for servers on this machine and its networks, at the query ports from `basePort` on.
    void BrowseLan(uint16_t basePort);
    /// Asks the master for the servers that pass `filter`, with the keys named in `fields`.
    std::optional<BrowseError> BrowseInternet(Array<String> fields, std::string_view filter);

    /// Asks the server with that query port for its keys, adding it if it is new. False for a bad address.
    bool Update(std::string_view host, int port);
    /// False when the server has been deleted.
    bool Update(const Server& server);

    /// Ends the browse and the updates without an event. The servers stay.
    void Halt();

    void Think(Time now);
    std::optional<BrowserEvent> TakeEvent();

    int GetServerCount() const { return static_cast<int>(servers_.size()); }
    /// The servers whose keys have been asked for, or are about to be.
    int GetPendingCount() const { return static_cast<int>(pending_.size()); }

private:
    /// The query of one server, and its report as far as it has come.
    struct RunningQuery {
        /// Whether the report is whole with this part. It keeps keys only as far as `kMaxKeysSize`, so that a real
        /// report, which is far smaller, loses none, whatever the order of its parts.
        bool Add(ReportPart part);

        Exchange exchange;
        uint8_t serial = 0;
        std::map<uint8_t, Keys> parts;
        size_t size = 0; ///< Of their keys.
        bool leftOut = false;
    };

    explicit Browser(Service service) : service_(std::move(service)) {}

    void BeginSearch(std::unique_ptr<Search> search);
    void AdvanceSearch(Time now);
    bool Add(ListedServer listed);
    void ReceiveReport(const NetworkAddress& from, Packet& packet, Time now);
    void AdvanceQueries(Time now);
    void FailUpdate(const NetworkAddress& address);
    void NoteLeftOut();

    Service service_;
    Socket socket_;
    std::unique_ptr<Search> search_;
    bool browsing_ = false; ///< Until the search has ended and nothing is pending.

    // All by `Server::address`. Every running query is pending, and every pending address has its server.
    std::map<NetworkAddress, std::unique_ptr<Server>> servers_;
    std::set<NetworkAddress> pending_;
    std::map<NetworkAddress, RunningQuery> queries_;

    std::deque<BrowserEvent> events_;
    bool leftOut_ = false;
};

} // namespace C4::matchmaking

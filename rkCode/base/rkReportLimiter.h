#pragma once

#include "platform/engine/base/ScopedValue.h"
#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/network/NetworkAddress.h"
#include "rkCode/base/rkLog.h"

#include <chrono>
#include <map>
#include <optional>
#include <utility>

namespace C4 {

class ReportLimiter;
extern ReportLimiter* TheReportLimiter;

/// Decides which reports about other machines' messages are written. Those machines choose how many messages arrive,
/// so what they can make the log say is bounded, and what is left out is counted:
///
/// - A text about one source is written once in `kSpan`. At the end of that span, a line says how often it came again.
/// - The reports about the sources of one address have a budget: `kBurst` at once, and then `kReportsPerSecond`. Those
///   beyond it are counted alike, and so are the repeats of a text whose counting line finds the budget spent. Senders
///   without a connection share one budget, and the connections of one address another, so that a stranger gains
///   nothing by changing its port or by connecting anew.
///
/// A flood of any kind then costs the log a few lines a second, and this limiter a bounded amount of memory. The game
/// owns it, and writes the counts once a frame.
class ReportLimiter : public Singleton<ReportLimiter> {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds kSpan{10};
    static constexpr int kBurst = 32;
    static constexpr int kReportsPerSecond = 5;

    /// Where a reported message came from.
    struct Source {
        NetworkAddress address;
        bool joined = false; ///< It came over a connection.
    };

    /// Writes a line as one class of report.
    using Writer = void (*)(std::string_view line);

    /// A line that tells of reports left out, and how to write it: as those reports were, if they were of one class.
    struct Summary {
        String line;
        Writer write;
    };

    ReportLimiter() : Singleton(TheReportLimiter) {}

    /// Whether to write the report `text`, of the class that `write` writes, now. If not, it has been counted.
    bool Admit(const Source& source, std::string_view text, Clock::time_point now, Writer write);

    /// The lines that tell of the reports left out in the spans that have ended by `now`, or in all of them.
    Array<Summary> TakeSummaries(Clock::time_point now, bool all = false);

    /// While another machine's arrival, departure, chat or new name is handled: that machine. The scripts' reports are
    /// then about it, since it chooses how often they come.
    const std::optional<Source>& GetEventSource() const { return eventSource_; }

    /// Sets the event's source for as long as it lives.
    class EventScope : ScopedValue<std::optional<Source>> {
    public:
        EventScope(ReportLimiter& limiter, const std::optional<Source>& source)
            : ScopedValue(limiter.eventSource_, source) {}
    };

private:
    /// Reports left out since a time.
    struct Count {
        Clock::time_point since;
        int64_t count = 0;
    };

    /// A text written in its span, and how often it came again.
    struct Written {
        Count repeats;
        Writer write;
        NetworkAddress budget; ///< The one that it spent.
    };

    struct Budget {
        Clock::time_point spentUntil; ///< The budget is whole again then; each report spends a share of a second.
        Count withheld;
    };

    static NetworkAddress BudgetOf(const Source& source) {
        return source.joined ? NetworkAddress{source.address.address, 0} : NetworkAddress();
    }
    /// Whether `budget` has room for one more line now; if not, it counts `reports` as left out.
    static bool Spend(Budget& budget, Clock::time_point now, int64_t reports);

    /// The texts written in their span, by source.
    std::map<std::pair<NetworkAddress, String>, Written> written_;
    std::map<NetworkAddress, Budget> budgets_;
    std::optional<Source> eventSource_;
};

/// A `ReportLimiter::Writer` for the reports of `ReportClass`.
template <class ReportClass>
void WriteAs(std::string_view line) {
    const ReportClass report(line);
}

/// A report of the class `Base` about what another machine sent, written only if the game's limiter lets it. Without a
/// source, or without a limiter, it is written like any other.
///
///     LimitedReport<LogNetworkInfo>(ReportLimiter::Source{address}, "Query received from ^") << peer;
template <class Base>
class LimitedReport : public Base {
public:
    template <class... Arguments>
    explicit LimitedReport(const std::optional<ReportLimiter::Source>& source, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), source_(source) {}

    ~LimitedReport() {
        if (source_ && TheReportLimiter &&
            !TheReportLimiter->Admit(*source_, this->GetText(), ReportLimiter::Clock::now(), &WriteAs<Base>)) {
            this->Discard();
        }
    }

    LimitedReport(const LimitedReport&) = delete;
    LimitedReport& operator=(const LimitedReport&) = delete;

private:
    std::optional<ReportLimiter::Source> source_;
};

} // namespace C4

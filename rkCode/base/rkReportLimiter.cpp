#include "rkCode/base/rkReportLimiter.h"

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/base/rkLog.h"

namespace C4 {

ReportLimiter* TheReportLimiter = nullptr;

namespace {

/// What one report spends of a budget.
constexpr auto kShare = std::chrono::duration_cast<ReportLimiter::Clock::duration>(std::chrono::seconds(1)) /
                        ReportLimiter::kReportsPerSecond;

/// Fills `form` with the count, the source and the seconds since the count began.
String FillCount(std::string_view form, int64_t count, std::string_view source, std::chrono::seconds elapsed) {
    return String((TextFormatter(form) << count << source << elapsed.count()).GetText());
}

String Describe(const NetworkAddress& address) {
    return address == NetworkAddress() ? String("from senders without a connection")
                                       : "from " + MessageMgr::AddressToString(address, address.port != 0);
}

} // namespace

bool ReportLimiter::Admit(const Source& source, std::string_view text, Clock::time_point now, Writer write) {
    if (const auto found = written_.find({source.address, String(text)}); found != written_.end()) {
        ++found->second.repeats.count;
        return false;
    }
    if (!Spend(budgets_[BudgetOf(source)], now, 1)) {
        return false;
    }
    written_.emplace(std::pair(source.address, String(text)), Written{{now}, write, BudgetOf(source)});
    return true;
}

bool ReportLimiter::Spend(Budget& budget, Clock::time_point now, int64_t reports) {
    budget.spentUntil = std::max(budget.spentUntil, now);
    if (budget.spentUntil + kShare > now + kShare * kBurst) {
        if (budget.withheld.count == 0) {
            budget.withheld.since = now;
        }
        budget.withheld.count += reports;
        return false;
    }
    budget.spentUntil += kShare;
    return true;
}

Array<ReportLimiter::Summary> ReportLimiter::TakeSummaries(Clock::time_point now, bool all) {
    Array<Summary> lines;
    const auto ended = [&](const Count& count) { return all || now - count.since >= kSpan; };
    const auto elapsed = [&](const Count& count) {
        return std::chrono::floor<std::chrono::seconds>(now - count.since);
    };
    std::erase_if(written_, [&](const auto& entry) {
        const auto& [key, written] = entry;
        const Count& repeats = written.repeats;
        // The line that counts repeats spends the budget too, or its count joins those left out.
        if (repeats.count > 0 && ended(repeats) && Spend(budgets_[written.budget], now, repeats.count)) {
            const String tail =
                FillCount(" (^ more ^ in the last ^ s)", repeats.count, Describe(key.first), elapsed(repeats));
            lines.push_back({key.second.substr(0, kMaxReportLength - std::min(tail.size(), kMaxReportLength)) + tail,
                             written.write});
        }
        return ended(repeats);
    });
    for (auto entry = budgets_.begin(); entry != budgets_.end();) {
        auto& [address, budget] = *entry;
        if (budget.withheld.count > 0 && ended(budget.withheld)) {
            // Of reports of any class.
            lines.push_back({FillCount("^ more reports ^ were left out in the last ^ s.", budget.withheld.count,
                                       Describe(address), elapsed(budget.withheld)),
                             &WriteAs<LogNetworkError>});
            budget.withheld.count = 0;
        }
        const bool idle = budget.withheld.count == 0 && (all || budget.spentUntil <= now);
        entry = idle ? budgets_.erase(entry) : std::next(entry);
    }
    return lines;
}

} // namespace C4

#include "rkCode/net/rkMessageReports.h"

#include "platform/engine/network/MessageMgr.h"

namespace C4 {

std::optional<ReportLimiter::Source> GetReportSource() {
    const auto source = TheMessageMgr ? TheMessageMgr->GetMessageSource() : std::nullopt;
    return source ? std::optional<ReportLimiter::Source>({source->address, source->sender != kPlayerNone})
                  : std::nullopt;
}

} // namespace C4

#include "platform/os/WakeSource.h"

#include "platform/engine/base/Types.h"

#include <poll.h>

#include <algorithm>
#include <mutex>

namespace C4 {

namespace {

using namespace std::chrono;

// Sockets may be made on other threads than the engine's.
std::mutex sourcesLock;
Array<pollfd> sources;

} // namespace

WakeSource::WakeSource(int descriptor) : descriptor_(descriptor) {
    if (descriptor_ >= 0) {
        const std::scoped_lock lock(sourcesLock);
        sources.push_back({descriptor_, POLLIN, 0});
    }
}

WakeSource::~WakeSource() {
    if (descriptor_ >= 0) {
        const std::scoped_lock lock(sourcesLock);
        sources.erase(std::ranges::find(sources, descriptor_, &pollfd::fd));
    }
}

void WakeSource::WaitUntil(steady_clock::time_point deadline) {
    Array<pollfd> waited;
    {
        const std::scoped_lock lock(sourcesLock);
        waited = sources;
    }
    const nanoseconds patience = std::max(deadline - steady_clock::now(), nanoseconds::zero());
    const seconds whole = duration_cast<seconds>(patience);
    const timespec timeout{whole.count(), (patience - whole).count()};
    ppoll(waited.data(), waited.size(), &timeout, nullptr);
}

} // namespace C4

#include "platform/os/StopSignal.h"

#include <csignal>

namespace C4::StopSignal {

namespace {

volatile std::sig_atomic_t received = 0;

void Receive(int /*signal*/) {
    received = 1;
}

} // namespace

void Install() {
    std::signal(SIGINT, Receive);
    std::signal(SIGTERM, Receive);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTTIN, SIG_IGN);
}

bool WasReceived() {
    return received != 0;
}

} // namespace C4::StopSignal

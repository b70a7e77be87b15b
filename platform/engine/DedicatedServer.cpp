#include "platform/engine/DedicatedServer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"

#include <poll.h>
#include <unistd.h>

namespace C4 {

DedicatedServer* TheDedicatedServer = nullptr;

namespace {

constexpr size_t kInputPerFrame = 4096;

} // namespace

DedicatedServer::DedicatedServer(bool running, ConsoleStreams streams)
    : Singleton(TheDedicatedServer), running_(running), streams_(streams) {
    if (running_ && streams_.input) {
        inputWake_.emplace(fileno(streams_.input));
    }
}

void DedicatedServer::Print(std::string_view line) const {
    if (running_) {
        std::fprintf(streams_.output, "%s\n", String(line).c_str());
        std::fflush(streams_.output);
    }
}

void DedicatedServer::ConsoleTask() {
    if (!running_ || !streams_.input) {
        return;
    }
    ReadInput();
    for (size_t end = typed_.find('\n'); end != String::npos; end = typed_.find('\n')) {
        const String line = typed_.substr(0, end);
        typed_.erase(0, end + 1);
        HandleLine(Text::Trim(line));
    }
}

void DedicatedServer::ReadInput() {
    pollfd input{fileno(streams_.input), POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) {
        return;
    }
    char buffer[kInputPerFrame];
    const ssize_t size = read(input.fd, buffer, sizeof buffer);
    if (size > 0) {
        typed_.append(buffer, size);
    } else {
        typed_ += '\n';
        streams_.input = nullptr;
        inputWake_.reset();
    }
}

void DedicatedServer::HandleLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    TheEngine->ExecuteCommand(line);
    for (CommandCallback& callback : callbacks_) {
        callback.Execute(line);
    }
}

} // namespace C4

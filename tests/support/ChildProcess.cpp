#include "tests/support/ChildProcess.h"

#include "platform/engine/base/File.h"
#include "tests/support/TestEngine.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace C4::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSignalStatusBase = 128;
constexpr auto kPollInterval = 5ms;

struct Pipe {
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        readEnd = ends[0];
        writeEnd = ends[1];
    }

    int readEnd;
    int writeEnd;
};

} // namespace

ChildProcess::ChildProcess(const Array<String>& arguments) {
    UseHeadlessDevices();
    std::signal(SIGPIPE, SIG_IGN);
    Array<char*> argv;
    for (const String& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const Pipe input;
    const Pipe output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.readEnd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd, STDERR_FILENO);
    const int error = posix_spawnp(&id_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input.readEnd);
    close(output.writeEnd);
    input_ = input.writeEnd;
    outputPipe_ = output.readEnd;
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    Wait();
    CloseInput();
    close(outputPipe_);
}

void ChildProcess::Type(std::string_view line) const {
    dprintf(input_, "%s\n", String(line).c_str());
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) {
        close(std::exchange(input_, -1));
    }
}

void ChildProcess::Signal(int signal) const {
    if (!status_) {
        kill(id_, signal);
    }
}

const String& ChildProcess::Output() {
    ReadOutput(0ms);
    return output_;
}

bool ChildProcess::WaitFor(std::string_view text, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (output_.find(text) == String::npos && ReadOutput(kPollInterval) && Clock::now() < deadline) {
    }
    return output_.find(text) != String::npos;
}

int ChildProcess::Wait(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (!status_ && Clock::now() < deadline) {
        ReadOutput(0ms);
        if (int status = 0; waitpid(id_, &status, WNOHANG) == id_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    return status_.value_or(-1);
}

bool ChildProcess::ReadOutput(std::chrono::milliseconds patience) {
    pollfd pipe{outputPipe_, POLLIN, 0};
    for (int wait = static_cast<int>(patience.count()); poll(&pipe, 1, wait) > 0; wait = 0) {
        char buffer[4096];
        const ssize_t size = read(outputPipe_, buffer, sizeof buffer);
        if (size <= 0) {
            return false;
        }
        output_.append(buffer, size);
    }
    return true;
}

String ProgramPath(std::string_view name) {
    return FileMgr::GetInstallFolder() + "/bin/" + String(name);
}

double ChildProcess::GetProcessorSeconds() const {
    double nanoseconds = 0.0;
    std::ifstream(GetProcessFile("schedstat")) >> nanoseconds;
    return nanoseconds * 1e-9;
}

double ChildProcess::GetPeakMegabytes() const {
    constexpr double kKilobyte = 1024.0;
    std::ifstream status(GetProcessFile("status"));
    String word;
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0.0;
    status >> kilobytes;
    return kilobytes / kKilobyte;
}

String ChildProcess::GetProcessFile(std::string_view name) const {
    return "/proc/" + std::to_string(id_) + '/' + String(name);
}

} // namespace C4::test

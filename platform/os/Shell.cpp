#include "platform/os/Shell.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace C4::os {

namespace {

constexpr int kHighPriority = -5;

} // namespace

bool StartProcess(const Array<String>& arguments) {
    Array<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const String& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // A browser that inherited the game's sockets would keep its ports taken.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

bool OpenDocument(std::string_view name) {
    const String notAnOption = name.starts_with('-') ? "./" : "";
    return !name.empty() && StartProcess({String(kDesktopOpener), notAnOption + String(name)});
}

void RaiseProcessPriority() {
    setpriority(PRIO_PROCESS, 0, kHighPriority);
}

} // namespace C4::os

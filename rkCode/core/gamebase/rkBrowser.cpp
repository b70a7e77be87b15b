#include "rkCode/core/gamebase/rkBrowser.h"

#include "platform/engine/base/Text.h"
#include "platform/os/Shell.h"

namespace C4 {

namespace {

using Root = os::Registry::Root;

constexpr size_t kMaxCommandLength = 259;
constexpr size_t kQuotesAndBlank = 3;
constexpr int kFirstVersionWithUserChoice = 6;

/// The program in the command that opens links of `kind`, without quotes and arguments.
std::optional<String> ReadHandler(const os::Registry& registry, const String& kind) {
    constexpr std::string_view kProgramEnding = ".exe";
    String command = Text::ToLower(registry.ReadValue(Root::kClasses, kind + R"(\shell\open\command)").value_or(""));
    if (command.empty()) {
        return std::nullopt;
    }
    command.erase(0, command.find_first_of("abcdefghijklmnopqrstuvwxyz"));
    if (const size_t ending = command.find(kProgramEnding); ending != String::npos) {
        command.resize(ending + kProgramEnding.size());
    }
    return command;
}

std::optional<String> ReadBrowserFromUserChoice(const os::Registry& registry) {
    constexpr std::string_view kKey =
        R"(Software\Microsoft\Windows\Shell\Associations\UrlAssociations\http\UserChoice)";
    const String choice = registry.ReadValue(Root::kCurrentUser, kKey, "Progid").value_or("");
    return choice.empty() || choice.size() > kMaxCommandLength ? std::nullopt : ReadHandler(registry, choice);
}

std::optional<String> ReadBrowserFromClassesRoot(const os::Registry& registry) {
    return ReadHandler(registry, "http");
}

bool IsWebAddress(std::string_view url) {
    const String lower = Text::ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

} // namespace

String FindBrowserCommand(const os::Registry& registry) {
    std::optional<String> found;
    if (registry.systemMajorVersion >= kFirstVersionWithUserChoice) {
        found = ReadBrowserFromUserChoice(registry);
    }
    if (!found) {
        found = ReadBrowserFromClassesRoot(registry);
    }
    const String browser = found.value_or(registry.systemFolder + "\\Explorer.exe");
    return browser.size() <= kMaxCommandLength ? browser : "";
}

bool OpenUrlInBrowser(std::string_view url) {
    static const String browser = FindBrowserCommand(os::Registry::OfThisSystem());
    const bool fits = browser.size() + kQuotesAndBlank + url.size() <= kMaxCommandLength;
    if (browser.empty() || url.empty() || url.starts_with('-') || !fits) {
        return false;
    }
    // The desktop opener would open any file, so it gets nothing but web addresses, as a browser or in place of one.
    if (browser != os::kDesktopOpener && os::StartProcess({browser, String(url)})) {
        return true;
    }
    return IsWebAddress(url) && os::OpenDocument(url);
}

} // namespace C4

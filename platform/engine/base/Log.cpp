#include "platform/engine/base/Log.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"
#include "platform/os/Latin1.h"

#include <cerrno>
#include <cstring>

namespace C4 {

HtmlLog* TheHtmlLog = nullptr;

namespace {

constexpr std::string_view kPrologue =
    "<!DOCTYPE html><meta charset=\"utf-8\"><title>Log</title>"
    "<body style=\"background: #181818; color: #CCCCCC; font-family: monospace; white-space: pre-wrap;\">\n";

} // namespace

HtmlLog::HtmlLog(const String& folder) : Singleton(TheHtmlLog), file_(nullptr, std::fclose) {
    const String path = folder + "/Log.html";
    FileMgr::CreateFolders(folder);
    // A new file rather than an emptied one: another process with the same home may still write to the old.
    std::remove(path.c_str());
    file_.reset(std::fopen(path.c_str(), "we"));
    if (!file_) {
        throw StartupError("Cannot write to the home folder " + folder + ": " + std::strerror(errno) + ".");
    }
    Append(kPrologue);
}

void HtmlLog::Append(std::string_view markup) {
    const String bytes = os::Latin1ToUtf8(markup);
    std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
    std::fflush(file_.get());
}

void ReportProblem(std::string_view text) {
    std::fprintf(stderr, "%s\n", String(text).c_str());
    if (TheHtmlLog) {
        TheHtmlLog->Append(Text::EscapeHtml(text) + "</br>\n");
    }
}

} // namespace C4

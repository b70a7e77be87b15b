#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace C4 {

/// Why the engine cannot start, in one line for the user. Only constructors that run at start throw it.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file Log.html, begun anew each run. Every entry is on disk when its call returns. The engine's text is Latin-1,
/// and the file says that it holds UTF-8, which it does.
class HtmlLog : public Singleton<HtmlLog> {
public:
    /// Throws a `StartupError` when it cannot write into `folder`.
    explicit HtmlLog(const String& folder);

    void Append(std::string_view markup);

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

extern HtmlLog* TheHtmlLog;

/// Tells the user, in one line on standard error and in the log, of something that the platform works around: a
/// broken file, a missing texture.
void ReportProblem(std::string_view text);

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"

#include <array>

// A report is one statement. Its '^' placeholders are filled in order, and it is written when it dies:
//
//     LogNetworkInfo("Client (^) connection opened") << address;

namespace C4 {

enum LogLevel { kLogInfo, kLogWarning, kLogError };

enum LogCategory {
    kCategoryNone,
    kCategoryScript,
    kCategoryGui,
    kCategoryGame,
    kCategoryBackend,
    kCategoryComponent,
    kCategoryLobbyClient,
    kCategoryNetwork,
    kCategoryPhysX,
    kCategoryMod,
    kCategoryModClient,
};

enum LogOutput : uint32_t {
    kOutputHtmlLog = 1 << 0,
    kOutputConsole = 1 << 1,          ///< The console window of a client.
    kOutputDialog = 1 << 2,           ///< A dialog on a client's screen.
    kOutputDedicatedConsole = 1 << 3, ///< A dedicated server's standard output.
    kOutputMessageBox = 1 << 4,       ///< A message box of the desktop.
};

using LogMask = Flags<LogOutput>;

constexpr LogMask kMaskSilent;
constexpr LogMask kMaskDefault{kOutputHtmlLog, kOutputDedicatedConsole};
constexpr LogMask kMaskWithConsole = kMaskDefault | kOutputConsole;
constexpr LogMask kMaskWithDialog = kMaskWithConsole | kOutputDialog;

/// Where one of the system's reports says that it was written: "(in file, function::line)". These are part of the
/// report's text, as fixed as its words, and do not follow this code's files, functions or lines. Each is named once,
/// beside the report that gives it. A report whose place the system does not fix gives its own, with `__LINE__`.
struct ReportPlace {
    int line;
    std::string_view function;
    std::string_view file;
};

/// What all report classes share. The text lives in the subclass, and whatever does not fit there is cut.
class LogMessage {
public:
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;

    /// Fills the first '^', even one that an earlier value brought. Without one the value is dropped.
    LogMessage& operator<<(std::string_view value);
    LogMessage& operator<<(float value);
    LogMessage& operator<<(std::integral auto value) { return *this << std::string_view(std::to_string(value)); }

    /// Writes the report now, unless it has been written or discarded.
    void Finish();
    void Discard() { finished_ = true; }

    std::string_view GetText() const { return {buffer_.data(), length_}; }

protected:
    LogMessage(LogCategory category, LogLevel level, const LogMask& mask, std::span<char> buffer)
        : category_(category), level_(level), mask_(mask), buffer_(buffer) {}
    ~LogMessage() = default;

    void Append(std::string_view text) { ReplaceText(length_, text, 0); }
    void AppendPlace(const ReportPlace& place);

private:
    void ReplaceText(size_t position, std::string_view value, size_t count);
    void Emit() const;

    LogCategory category_;
    LogLevel level_;
    const LogMask& mask_;
    std::span<char> buffer_;
    size_t length_ = 0;
    bool finished_ = false;
};

constexpr size_t kMaxReportLength = 255;
constexpr size_t kMaxScriptErrorLength = 2047;

/// A report class: a category and a level, with one output mask for all its reports.
template <LogCategory Category, LogLevel Level, size_t MaxLength = kMaxReportLength>
class Report : private std::array<char, MaxLength>, public LogMessage {
public:
    explicit Report(std::string_view text) : LogMessage(Category, Level, mask_, {this->data(), MaxLength}) {
        Append(text);
    }

    /// The text is followed by "(in file, function::line)".
    Report(std::string_view text, const ReportPlace& place) : Report(text) { AppendPlace(place); }

    ~Report() { Finish(); }

    static void SetMask(LogMask mask) { mask_ = mask; }

private:
    static inline LogMask mask_ = kMaskDefault;
};

using LogScriptInfo = Report<kCategoryScript, kLogInfo>;
using LogScriptWarning = Report<kCategoryScript, kLogWarning>;
using LogScriptError = Report<kCategoryScript, kLogError, kMaxScriptErrorLength>;
using LogGuiWarning = Report<kCategoryGui, kLogWarning>;
using LogGuiError = Report<kCategoryGui, kLogError>;
using LogGameInfo = Report<kCategoryGame, kLogInfo>;
using LogGameWarning = Report<kCategoryGame, kLogWarning>;
using LogGameError = Report<kCategoryGame, kLogError>;
using LogBackendInfo = Report<kCategoryBackend, kLogInfo>;
using LogBackendWarning = Report<kCategoryBackend, kLogWarning>;
using LogBackendError = Report<kCategoryBackend, kLogError>;
using LogComponentInfo = Report<kCategoryComponent, kLogInfo>;
using LogComponentWarning = Report<kCategoryComponent, kLogWarning>;
using LogComponentError = Report<kCategoryComponent, kLogError>;
using LogNetworkInfo = Report<kCategoryNetwork, kLogInfo>;
using LogNetworkWarning = Report<kCategoryNetwork, kLogWarning>;
using LogNetworkError = Report<kCategoryNetwork, kLogError>;
using LogPhysXInfo = Report<kCategoryPhysX, kLogInfo>;
using LogPhysXWarning = Report<kCategoryPhysX, kLogWarning>;
using LogPhysXError = Report<kCategoryPhysX, kLogError>;
using LogModInfo = Report<kCategoryMod, kLogInfo>;
using LogModWarning = Report<kCategoryMod, kLogWarning>;
using LogModError = Report<kCategoryMod, kLogError>;
using LogModClientInfo = Report<kCategoryModClient, kLogInfo>;
using LogModClientWarning = Report<kCategoryModClient, kLogWarning>;
using LogModClientError = Report<kCategoryModClient, kLogError>;

/// Fills placeholders for a text that is read back with `GetText` and never written.
class TextFormatter : public Report<kCategoryNone, kLogInfo> {
public:
    explicit TextFormatter(std::string_view text) : Report(text) { Discard(); }
};

} // namespace C4

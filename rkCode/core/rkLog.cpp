#include "rkCode/core/rkLog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace C4 {

namespace {

constexpr std::string_view kCategoryNames[] = {
    "",         "Script ", "Gui ", "Game ",       "Backend ", "Component ", "Lobby Client ",
    "Network ", "PhysX ",  "Mod ", "Mod Client ",
};

struct LevelStyle {
    const char* caption;
    const char* consoleColor;
    const char* htmlColor;
    const char* icon;
};

constexpr LevelStyle kLevelStyles[] = {
    {"^Info ^/^", "[#0F0]", "#00BB00", "Icons/LogInfo"},
    {"^Warning ^/^", "[#FF0]", "#CCCC00", "Icons/LogWarning"},
    {"^Error ^/^", "[#F00]", "#CC0000", "Icons/LogError"},
};

String MakeCaption(LogCategory category, const LevelStyle& style) {
    const DateTimeStrings now = TimeMgr::GetDateTimeStrings();
    return String((TextFormatter(style.caption) << kCategoryNames[category] << now.time << now.date).GetText());
}

} // namespace

LogMessage& LogMessage::operator<<(std::string_view value) {
    if (const size_t placeholder = GetText().find('^'); placeholder != std::string_view::npos) {
        ReplaceText(placeholder, value, 1);
    }
    return *this;
}

LogMessage& LogMessage::operator<<(float value) {
    return *this << Text::FloatToString(value);
}

void LogMessage::Finish() {
    if (!std::exchange(finished_, true) && mask_ != kMaskSilent && TheEngine) {
        Emit();
    }
}

void LogMessage::AppendLocation(int line, std::string_view function, std::string_view file) {
    const String number = Text::IntegerToString(line);
    for (std::string_view piece :
         std::initializer_list<std::string_view>{"(in ", file, ", ", function, "::", number, ")"}) {
        Append(piece);
    }
}

void LogMessage::ReplaceText(size_t position, std::string_view value, size_t count) {
    const size_t room = buffer_.size() - position;
    const size_t valueLength = std::min(value.size(), room);
    const size_t tailLength = std::min(length_ - position - count, room - valueLength);
    char* place = buffer_.data() + position;
    std::memmove(place + valueLength, place + count, tailLength);
    value.copy(place, valueLength);
    length_ = position + valueLength + tailLength;
}

void LogMessage::Emit() const {
    const LevelStyle& style = kLevelStyles[level_];
    const String caption = MakeCaption(category_, style);
    const String header = '[' + caption + "] ";
    const String text(GetText());

    if (mask_.Has(kOutputDedicatedConsole) && TheEngine->IsDedicated()) {
        TheEngine->ExecuteCommand("printded " + header + text);
    }
    if (mask_.Has(kOutputHtmlLog)) {
        TheEngine->Report(String("<span style=\"color: ") + style.htmlColor + ";\"><b>" + header + "</b>" +
                          Text::EscapeHtml(text) + "</span></br>\n");
    }
}

} // namespace C4

#include "rkCode/base/rkLog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/ImageElement.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/PushButtonElement.h"
#include "platform/engine/interface/TextElement.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/WindowServices.h"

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

void ShowDialog(std::string_view title, std::string_view text, std::string_view icon) {
    constexpr float kWidth = 542.0f;
    constexpr float kButtonRowHeight = 40.0f;
    constexpr float kButtonWidth = 80.0f;
    constexpr Vector2D kButtonShift{10.0f, 0.0f};
    constexpr Point2D kIconPosition{12.0f, 12.0f};
    constexpr Vector2D kIconSize{64.0f, 64.0f};
    constexpr Point2D kTextPosition{88.0f, 16.0f};
    constexpr float kTextWidth = 442.0f;
    constexpr float kMinTextHeight = 80.0f;
    constexpr int kDisplayMargin = 80;

    const std::shared_ptr<Font> font = Font::Get("font/Gui");
    const float neededHeight =
        font ? static_cast<float>(WrapText(*font, text, kTextWidth).size()) * font->GetHeight() : 0.0f;
    const auto roomHeight = static_cast<float>(TheDisplayMgr->GetDisplayHeight() - kDisplayMargin);
    const float textHeight = std::min(std::max(neededHeight, kMinTextHeight), roomHeight);

    auto dialog = std::make_unique<Dialog>(Vector2D(kWidth, textHeight + kButtonRowHeight), title, "OK");
    PushButtonElement& button = dialog->GetOkayButton();
    button.SetElementSize({kButtonWidth, button.GetElementSize().y});
    button.SetElementPosition(button.GetElementPosition() + kButtonShift);

    dialog->AddChild<ImageElement>(kIconPosition, kIconSize, icon);
    TextElement& label = dialog->AddChild<TextElement>(kTextPosition, text, font);
    label.SetElementSize({kTextWidth, textHeight});
    label.SplitLines();
    TheInterfaceMgr->AddElement(std::move(dialog));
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

void LogMessage::AppendPlace(const ReportPlace& place) {
    const String number = Text::IntegerToString(place.line);
    for (std::string_view piece :
         std::initializer_list<std::string_view>{"(in ", place.file, ", ", place.function, "::", number, ")"}) {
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

    if (mask_.Has(kOutputConsole) && !TheEngine->IsDedicated()) {
        TheConsoleWindow->AddText(String(style.consoleColor) + ' ' + header + text);
    }
    if (mask_.Has(kOutputDedicatedConsole) && TheEngine->IsDedicated()) {
        TheEngine->ExecuteCommand("printded " + header + text);
    }
    if (mask_.Has(kOutputMessageBox)) {
        os::ShowMessageBox(caption, text);
    }
    if (mask_.Has(kOutputDialog) && !TheEngine->IsDedicated()) {
        ShowDialog(caption, text, style.icon);
    }
    if (mask_.Has(kOutputHtmlLog)) {
        TheEngine->Report(String("<span style=\"color: ") + style.htmlColor + ";\"><b>" + header + "</b>" +
                          Text::EscapeHtml(text) + "</span></br>\n");
    }
}

} // namespace C4

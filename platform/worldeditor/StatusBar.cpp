#include "platform/worldeditor/StatusBar.h"

#include "platform/engine/base/Log.h"
#include "platform/os/Latin1.h"
#include "platform/worldeditor/EditorDocument.h"
#include "platform/worldeditor/EditorStyle.h"

namespace C4 {
namespace {

constexpr Vector2D kFileOffset{6.0f, 4.0f};
constexpr Vector2D kMessageOffset{6.0f, 21.0f};

} // namespace

StatusBar::StatusBar(float width, const EditorDocument& document)
    : Element({width, kHeight}), document_(document), font_(Font::Get("font/Gui")) {}

void StatusBar::ShowMessage(std::string_view text) {
    message_ = os::Utf8ToLatin1(text);
    problem_ = false;
}

void StatusBar::ShowProblem(std::string_view text) {
    ReportProblem(text);
    ShowMessage(text);
    problem_ = true;
}

void StatusBar::Draw(Canvas& canvas, Point2D origin) {
    canvas.Fill(origin, GetElementSize(), palette::kField);
    if (font_) {
        const String file = os::Utf8ToLatin1(document_.GetPath()) + (document_.IsModified() ? " (modified)" : "");
        canvas.DrawText(origin + kFileOffset, file, *font_, palette::kText);
        canvas.DrawText(origin + kMessageOffset, message_, *font_, problem_ ? kWarningColor : palette::kDimText);
    }
}

} // namespace C4

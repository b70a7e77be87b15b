#include "platform/worldeditor/EditorPage.h"

#include "platform/engine/interface/ImageElement.h"
#include "platform/engine/interface/TextElement.h"

namespace C4 {
namespace {

constexpr float kTitleTop = 2.0f;
constexpr Vector2D kButtonSize{30.0f};
constexpr Vector2D kIconSize{24.0f};

} // namespace

EditorPage::EditorPage(Type type, float height, std::string_view title)
    : Element({kWidth, height}), type_(type), title_(title) {
    AddChild<TextElement>({kMargin, kTitleTop}, title, Font::Get("font/Heading"));
}

void EditorPage::BuildIconButtons(std::span<const EditorToolData> tools, Array<PushButtonElement*>& buttons,
                                  const std::function<void(PushButtonElement&)>& callback, float offset) {
    Point2D position(kMargin, kTitleHeight + kMargin + offset);
    for (const EditorToolData& tool : tools) {
        const auto action = [callback, index = GetChildren().size(), this] {
            callback(static_cast<PushButtonElement&>(*GetChildren()[index]));
        };
        auto& button = AddChild<PushButtonElement>(position, kButtonSize, "", nullptr, action);
        button.AddChild<ImageElement>((kButtonSize - kIconSize) / 2.0f, kIconSize, tool.iconName);
        buttons.push_back(&button);
        position.x += kButtonSize.x + kMargin;
    }
}

void EditorPage::Draw(Canvas& canvas, Point2D origin) {
    canvas.Fill(origin, {kWidth, kTitleHeight}, palette::kControl);
}

} // namespace C4

#include "platform/worldeditor/EditorManipulator.h"

#include "platform/engine/interface/Canvas.h"

namespace C4 {
namespace {

constexpr ColorRGBA kSelectedColor{1.0f, 0.82f, 0.2f, 1.0f};
constexpr float kDirectionLength = 48.0f; // Pixels, for an axis that lies across the view.
constexpr int kDirectionDots = 8;
constexpr Vector2D kDotSize{2.0f};

List<ManipulatorConstructor> constructorList;

} // namespace

void EditorManipulator::Preprocess() {
    icon_ = Texture::GetOrSubstitute(iconName_);
}

void EditorManipulator::Draw(Canvas& canvas, Point2D center, const Matrix3D& worldToView, bool selected) const {
    const ColorRGBA& color = selected ? kSelectedColor : palette::kText;
    if (flags_.Has(ManipulatorFlag::kShowDirection)) {
        const Vector2D axis = worldToView * NormalizeOr(node_.GetWorldTransform().GetColumn(0), Vector3D(0.0f));
        for (int dot = 1; dot <= kDirectionDots; ++dot) {
            const Point2D place = center + axis * (kDirectionLength * static_cast<float>(dot) / kDirectionDots);
            canvas.Box(glm::round(place - kDotSize / 2.0f), kDotSize, color, palette::kField);
        }
    }
    const Vector2D size(kIconSize);
    const Point2D corner = glm::round(center - size / 2.0f);
    if (selected) {
        canvas.Box(corner, size, palette::kAccent, color);
    }
    canvas.DrawImage(corner, size, icon_);
}

ManipulatorConstructor::ManipulatorConstructor(Function function) : function_(std::move(function)) {
    constructorList.Append(this);
}

void ManipulatorConstructor::Install(Node& node) {
    for (const ManipulatorConstructor& constructor : constructorList) {
        if (std::unique_ptr<EditorManipulator> manipulator = constructor.function_(node)) {
            manipulator->Preprocess();
            node.SetManipulator(std::move(manipulator));
            return;
        }
    }
}

} // namespace C4

#include "rkCode/gui/widget/window/rkFramedWindow.h"

#include "rkCode/gui/element/rkGuiImage.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

constexpr float kDragBarHeight = 30.0f;
constexpr float kDragBarInset = 30.0f; ///< What it leaves of the window's width, at the right.

constexpr float kCloseButtonSize = 18.0f;
constexpr Point2D kCloseButtonPosition{10.0f, 34.0f};
constexpr ColorRGBA kCloseButtonColor{0.75f, 0.75f, 0.75f, 1.0f};

constexpr int kMaxTilesPerSide = 16384; ///< More than any display has pixels.

/// A piece of the frame, at the size of its texture.
std::unique_ptr<GuiElement> MakePiece(std::string_view textureName) {
    if (textureName.empty()) {
        return std::make_unique<GuiElement>();
    }
    auto image = std::make_unique<GuiClickImage>(0.0f, 0.0f, textureName, false);
    const Vector2D size(image->GetTexture().GetWidth(), image->GetTexture().GetHeight());
    image->SetElementSize(size.x, size.y);
    return image;
}

int CountTiles(float length, float tileSize) {
    return TruncateToRange(DivideOrZero(length, tileSize), kMaxTilesPerSide);
}

} // namespace

void FrameDragBar::HandleMouseEvent(EventType type, GuiPart, Point2D) {
    if (GuiWindow* window = GetOwningWindow(); window && type == EventType::kMouseMoved) {
        window->DragBy(TheGuiInterfaceMgr->GetDragDelta());
    }
}

FramedWindow::FramedWindow(const FrameSetup* setup, float width, float height)
    : GuiWindow(width, height, "", {kGuiWindowPlain, kGuiWindowNoBackground}), setup_(setup),
      tileSize_(GetFrameSetup().GetHorizontal().tileSize, GetFrameSetup().GetVertical().tileSize),
      closeButton_(kCloseButtonSize, kCloseButtonSize, atlas::kCloseBox) {
    const FrameSetup::Textures& textures = GetFrameSetup().GetTextures();
    background_ = MakePiece(textures.background);
    topLeft_ = MakePiece(textures.topLeft);
    topRight_ = MakePiece(textures.topRight);
    bottomRight_ = MakePiece(textures.bottomRight);
    bottomLeft_ = MakePiece(textures.bottomLeft);
    AppendChild(&client_);
}

const FrameSetup& FramedWindow::GetFrameSetup() const {
    static const FrameSetup empty;
    return setup_ ? *setup_ : empty;
}

void FramedWindow::BuildFrame() {
    background_->SetElementSize(GetWidth(), GetHeight());
    for (const auto* piece : {&background_, &topLeft_, &topRight_, &bottomRight_, &bottomLeft_}) {
        AppendChild(piece->get());
    }

    const FrameSetup& setup = GetFrameSetup();
    const Point2D origin = -Vector2D(setup.GetHorizontal().nearOffset, setup.GetVertical().nearOffset);
    const float right = GetWidth() - static_cast<float>(setup.GetHorizontal().farOffset);
    topLeft_->SetElementPosition(origin);
    topRight_->SetElementPosition({right, origin.y});
    const float bottom = LaySideTiles();
    bottomRight_->SetElementPosition({right, bottom});
    bottomLeft_->SetElementPosition({origin.x, bottom});
    LayTopAndBottomTiles();

    AppendChild(&client_);
}

float FramedWindow::LaySideTiles() {
    const FrameSetup& setup = GetFrameSetup();
    const float left = topLeft_->GetElementPosition().x;
    const float right = topRight_->GetElementPosition().x + topRight_->GetWidth();
    const float end = GetHeight() - static_cast<float>(setup.GetVertical().farOffset);
    float y = topLeft_->GetElementPosition().y + topLeft_->GetHeight();
    for (int count = CountTiles(end - y, tileSize_.y); count > 0; --count) {
        LayTile(setup.GetTextures().left, {left, y}, {0.0f, 0.0f});
        LayTile(setup.GetTextures().right, {right, y}, {1.0f, 0.0f});
        y += tileSize_.y;
    }
    return y;
}

void FramedWindow::LayTopAndBottomTiles() {
    const FrameSetup& setup = GetFrameSetup();
    const float top = topLeft_->GetElementPosition().y;
    const float bottom = bottomLeft_->GetElementPosition().y + bottomLeft_->GetHeight();
    float x = topLeft_->GetElementPosition().x + static_cast<float>(setup.GetHorizontal().cornerSize);
    for (int count = CountTiles(topRight_->GetElementPosition().x - x, tileSize_.x); count > 0; --count) {
        LayTile(setup.GetTextures().top, {x, top}, {0.0f, 0.0f});
        LayTile(setup.GetTextures().bottom, {x, bottom}, {0.0f, 1.0f});
        x += tileSize_.x;
    }
}

void FramedWindow::LayTile(std::string_view textureName, Point2D position, Vector2D anchor) {
    GuiElement& tile = *tiles_.emplace_back(MakePiece(textureName));
    tile.SetElementPosition(position - anchor * Vector2D(tile.GetWidth(), tile.GetHeight()));
    AppendChild(&tile);
}

void FramedWindow::BuildDragBar() {
    dragBar_.SetElementSize(GetWidth() - kDragBarInset, kDragBarHeight);
    dragBar_.SetElementPosition({0.0f, -kDragBarHeight});
    AppendChild(&dragBar_);
}

void FramedWindow::BuildCloseButton() {
    closeButton_.SetColor(kCloseButtonColor);
    closeButton_.SetElementPosition(kCloseButtonPosition);
    closeButton_.SetTriggerProc([this](GuiElement&) { Close(); });
    topRight_->AppendChild(&closeButton_);
}

} // namespace C4

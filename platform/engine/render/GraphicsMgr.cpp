#include "platform/engine/render/GraphicsMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/render/Batcher.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/FrameBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace C4 {

GraphicsMgr* TheGraphicsMgr = nullptr;

namespace {

constexpr int kMaxTextureDetailLevel = 4;
constexpr int kMaxAnisotropy = 16;
constexpr ColorRGBA kBlack{0.0f, 0.0f, 0.0f, 1.0f};

constexpr std::pair<RenderOption, std::string_view> kOptionVariables[] = {
    {RenderOption::kNormalizeBumps, "renderNormalizeBumps"}, {RenderOption::kParallaxMapping, "renderParallaxMapping"},
    {RenderOption::kHorizonMapping, "renderHorizonMapping"}, {RenderOption::kGlowEffects, "postGlowEffects"},
    {RenderOption::kMotionBlur, "postMotionBlur"},           {RenderOption::kDistortion, "postDistortion"},
};

} // namespace

GraphicsMgr::GraphicsMgr()
    : Singleton(TheGraphicsMgr), brightness_(TheEngine->InitVariable("postBrightness", "1.0")),
      textureDetailLevel_(TheEngine->InitVariable("textureDetailLevel", "0")),
      textureAnisotropy_(TheEngine->InitVariable("textureAnisotropy", "1")) {
    for (const auto& [option, name] : kOptionVariables) {
        options_.emplace_back(option, TheEngine->InitVariable(name, "0"));
    }
    Recreate();
}

GraphicsMgr::~GraphicsMgr() {
    ReleaseDevice();
}

void GraphicsMgr::ReleaseDevice() {
    for (Texture& texture : uploadedTextures_) {
        texture.Unload();
    }
    batcher_.reset();
    frameBuffer_.reset();
}

void GraphicsMgr::Recreate() {
    ReleaseDevice();
    const Point size(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight());
    if (TheDisplayMgr->GetWindow()) {
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
        frameBuffer_ = std::make_unique<FrameBuffer>(size, std::min(TheDisplayMgr->GetDisplaySamples(), maxSamples_));
        batcher_ = std::make_unique<Batcher>();
    }
    SetCamera(CameraView::Pixels(size.x, size.y));
}

float GraphicsMgr::GetBrightness() const {
    return brightness_->GetFloatValue();
}

int GraphicsMgr::GetTextureDetailLevel() const {
    return std::clamp(textureDetailLevel_->GetIntegerValue(), 0, kMaxTextureDetailLevel);
}

int GraphicsMgr::GetTextureAnisotropy() const {
    return std::clamp(textureAnisotropy_->GetIntegerValue(), 0, kMaxAnisotropy);
}

Flags<RenderOption> GraphicsMgr::GetRenderOptions() const {
    Flags<RenderOption> flags;
    for (const auto& [option, variable] : options_) {
        flags.Set(option, variable->GetIntegerValue() != 0);
    }
    return flags;
}

void GraphicsMgr::BeginFrame() {
    textures_.Age(TheTimeMgr->GetDeltaTime());
    srgbTextures_.Age(TheTimeMgr->GetDeltaTime());
    fonts_.Age(TheTimeMgr->GetDeltaTime());
    drawCallCount_ = 0;
    SetCamera(CameraView::Pixels(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()));
    Clear(kBlack);
}

void GraphicsMgr::EndFrame() {
    if (TheDisplayMgr->IsOnDesktop()) {
        frameBuffer_->CopyToWindow(TheDisplayMgr->GetPresentationRect());
        TheDisplayMgr->Present();
    } else if (HasDevice()) {
        glFinish();
    }
}

void GraphicsMgr::SetCamera(const CameraView& camera) {
    camera_ = camera;
    if (HasDevice()) {
        const Rect& rect = camera.viewport;
        const int bottom = frameBuffer_->GetSize().y - rect.bottom;
        const Point size = glm::max(Point(rect.Width(), rect.Height()), 0);
        glViewport(rect.left, bottom, size.x, size.y);
        glScissor(rect.left, bottom, size.x, size.y);
    }
}

void GraphicsMgr::Clear(const ColorRGBA& color) {
    if (HasDevice()) {
        glDepthMask(GL_TRUE);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_DEPTH_BUFFER_BIT | (color.a > 0.0f ? GL_COLOR_BUFFER_BIT : 0));
    }
}

void GraphicsMgr::DrawRenderList(const RenderList& list) {
    if (HasDevice()) {
        drawCallCount_ += batcher_->Draw(list, camera_.WorldToClip());
    }
}

void GraphicsMgr::ReadImageBuffer(const Rect& rect, std::span<Pixel> pixels) {
    std::ranges::fill(pixels, Pixel{0, 0, 0, 255});
    if (HasDevice() && rect.Width() > 0 && rect.Height() > 0 &&
        pixels.size() >= static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height())) {
        frameBuffer_->Read(rect, pixels);
    }
}

} // namespace C4

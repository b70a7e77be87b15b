#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/Renderable.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resource/ResourceCache.h"

#include <memory>

namespace C4 {

class Batcher;
class FrameBuffer;
class Variable;

class GraphicsMgr;
extern GraphicsMgr* TheGraphicsMgr;

/// Each follows an engine variable. They are kept for the settings menu; the renderer draws none of them.
enum class RenderOption : unsigned {
    kNormalizeBumps = 1 << 0,
    kParallaxMapping = 1 << 1,
    kHorizonMapping = 1 << 2,
    kGlowEffects = 1 << 4,
    kMotionBlur = 1 << 5,
    kDistortion = 1 << 6,
};

/// Draws into the frame buffer, which has the display's size and a depth buffer. Without a window it has no device,
/// and draws nothing.
class GraphicsMgr : public Singleton<GraphicsMgr> {
public:
    GraphicsMgr();
    ~GraphicsMgr();

    bool HasDevice() const { return frameBuffer_ != nullptr; }
    /// Builds the device anew for the display's mode and the texture variables. Textures and fonts stay valid.
    void Recreate();

    /// What a world's colours are multiplied by.
    float GetBrightness() const;
    int GetMaxSamples() const { return maxSamples_; }
    /// How many of a texture's largest mipmaps are left out.
    int GetTextureDetailLevel() const;
    int GetTextureAnisotropy() const;
    Flags<RenderOption> GetRenderOptions() const;

    /// Starts with a black frame and the display's pixel camera.
    void BeginFrame();
    void EndFrame();

    /// Everything from now on is drawn through this camera, and stays inside its viewport.
    void SetCamera(const CameraView& camera);
    /// Copy it to restore it later.
    const CameraView& GetCamera() const { return camera_; }
    bool SphereVisible(const Point3D& center, float radius) const { return camera_.SphereVisible(center, radius); }

    /// Clears the viewport's depth, and its colour too unless `color` is fully transparent.
    void Clear(const ColorRGBA& color);
    /// Draws at once, with one draw call for each run of renderables that have the same textures and state. It sets
    /// all the OpenGL state that it needs, so that other code may draw in between with programs of its own.
    void DrawRenderList(const RenderList& list);
    /// The draw calls that DrawRenderList has made since BeginFrame.
    int GetDrawCallCount() const { return drawCallCount_; }

    /// The frame last drawn, opaque, bottom row first; `rect` counts from the bottom-left corner. `pixels` holds
    /// rect's width x height, and becomes black where there is no frame.
    void ReadImageBuffer(const Rect& rect, std::span<Pixel> pixels);

private:
    friend class Font;
    friend class Texture;

    void ReleaseDevice();
    ResourceCache<Texture>& GetTextureCache(TexelEncoding encoding) {
        return encoding == TexelEncoding::kSrgb ? srgbTextures_ : textures_;
    }

    Variable* brightness_;
    Variable* textureDetailLevel_;
    Variable* textureAnisotropy_;
    Array<std::pair<RenderOption, Variable*>> options_;

    List<Texture> uploadedTextures_;
    ResourceCache<Texture> textures_{"Texture"};
    ResourceCache<Texture> srgbTextures_{"Texture"}; ///< The same files, for a world's surfaces.
    ResourceCache<Font> fonts_{"Font"};
    std::shared_ptr<Texture> substitute_;

    std::unique_ptr<FrameBuffer> frameBuffer_;
    std::unique_ptr<Batcher> batcher_;
    CameraView camera_;
    int maxSamples_ = 1;
    int drawCallCount_ = 0;
};

} // namespace C4

#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <AL/alc.h>

#include <memory>

namespace C4 {

/// A sound output with the one OpenAL context.
class SoundDevice {
public:
    /// Null when it cannot be opened. The empty name is the system's default output.
    static std::unique_ptr<SoundDevice> Open(const String& name);
    /// A device that mixes only when it is asked to render.
    static std::unique_ptr<SoundDevice> OpenLoopback(int sampleRate);

    SoundDevice(ALCdevice* device, ALCcontext* context, bool loopback);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// The velocity is per second.
    static void SetListener(const Transform4D& transform, const Vector3D& velocity);
    /// Does nothing unless this is the loopback device.
    void Render(std::span<float> stereoSamples);

private:
    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
};

} // namespace C4

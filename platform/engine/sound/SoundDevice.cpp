#include "platform/engine/sound/SoundDevice.h"

#include "platform/os/DeviceLibraries.h"

namespace C4 {
namespace {

std::unique_ptr<SoundDevice> Start(ALCdevice* device, const ALCint* attributes, bool loopback) {
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = OpenAl().alcCreateContext(device, attributes);
    if (!context) {
        OpenAl().alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<SoundDevice>(device, context, loopback);
}

} // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(const String& name) {
    return Start(OpenAl().alcOpenDevice(name.empty() ? nullptr : name.c_str()), nullptr, false);
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback(int sampleRate) {
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return Start(OpenAl().alcLoopbackOpenDeviceSOFT(nullptr), attributes, true);
}

SoundDevice::SoundDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
    OpenAl().alcMakeContextCurrent(context_);
    OpenAl().alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
}

SoundDevice::~SoundDevice() {
    OpenAl().alcMakeContextCurrent(nullptr);
    OpenAl().alcDestroyContext(context_);
    OpenAl().alcCloseDevice(device_);
}

void SoundDevice::SetListener(const Transform4D& transform, const Vector3D& velocity) {
    const Point3D position = transform.GetTranslation();
    const Vector3D forward = transform.GetColumn(1);
    const Vector3D up = transform.GetColumn(2);
    const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    OpenAl().alListener3f(AL_POSITION, position.x, position.y, position.z);
    OpenAl().alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    OpenAl().alListenerfv(AL_ORIENTATION, orientation);
}

void SoundDevice::Render(std::span<float> stereoSamples) {
    if (loopback_) {
        OpenAl().alcRenderSamplesSOFT(device_, stereoSamples.data(), static_cast<ALCsizei>(stereoSamples.size() / 2));
    }
}

} // namespace C4

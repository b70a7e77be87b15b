#include "platform/engine/sound/WaveStreamer.h"

#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/sound/SoundMgr.h"
#include "platform/os/DeviceLibraries.h"

#include <algorithm>

namespace C4 {

/// Lets libsndfile read a file that lies in memory.
class WaveStreamer::Decoder {
public:
    explicit Decoder(ByteArray bytes) : bytes_(std::move(bytes)) {
        SF_VIRTUAL_IO callbacks{GetLength, Seek, Read, nullptr, Tell};
        file = SndFile().sf_open_virtual(&callbacks, SFM_READ, &info, this);
    }
    ~Decoder() {
        if (file) {
            SndFile().sf_close(file);
        }
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    SF_INFO info{};
    SNDFILE* file = nullptr; ///< Null when the bytes are no sound.

private:
    static Decoder& Self(void* decoder) { return *static_cast<Decoder*>(decoder); }
    static sf_count_t GetLength(void* decoder) { return std::ssize(Self(decoder).bytes_); }
    static sf_count_t Tell(void* decoder) { return Self(decoder).position_; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* decoder) {
        const sf_count_t length = GetLength(decoder);
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(decoder) : length;
        return Self(decoder).position_ = origin + std::clamp(offset, -origin, length - origin);
    }

    static sf_count_t Read(void* destination, sf_count_t count, void* decoder) {
        Decoder& self = Self(decoder);
        count = std::clamp<sf_count_t>(count, 0, GetLength(decoder) - self.position_);
        std::copy_n(self.bytes_.begin() + self.position_, count, static_cast<uint8_t*>(destination));
        self.position_ += count;
        return count;
    }

    ByteArray bytes_;
    sf_count_t position_ = 0;
};

WaveStreamer::WaveStreamer() = default;
WaveStreamer::~WaveStreamer() = default;

bool WaveStreamer::AddComponent(std::string_view name) {
    std::optional<ByteArray> bytes = TheResourceMgr->GetFirstResource(name, {"wav", "ogg", "flac"});
    if (!bytes) {
        return false;
    }
    auto decoder = std::make_unique<Decoder>(std::move(*bytes));
    const SF_INFO& info = decoder->info;
    if (!decoder->file || info.frames < 1 || info.samplerate < 1 || info.channels < 1 || info.channels > 2) {
        TheSoundMgr->clips_.ReportFailure(name, "is corrupt, empty, or neither mono nor stereo");
        return false;
    }
    channelCount_ = info.channels;
    sampleRate_ = info.samplerate;
    duration_ = static_cast<float>(info.frames) / static_cast<float>(info.samplerate);
    decoder_ = std::move(decoder);
    return true;
}

size_t WaveStreamer::Read(std::span<float> samples) {
    if (!decoder_) {
        return 0;
    }
    const sf_count_t frames =
        SndFile().sf_readf_float(decoder_->file, samples.data(), std::ssize(samples) / channelCount_);
    return static_cast<size_t>(frames * channelCount_);
}

void WaveStreamer::Rewind() {
    if (decoder_) {
        SndFile().sf_seek(decoder_->file, 0, SEEK_SET);
    }
}

} // namespace C4

#pragma once

#include "platform/engine/base/container/Link.h"
#include "rkCode/net/rkMessages.h"

namespace C4 {

/// What a script says about this machine's copy of a map. Only maps of one major version can be played together.
class MapInfo : public LinkTarget {
public:
    bool IsValid() const { return valid_; }
    void SetValid(bool valid) { valid_ = valid; }

    int32_t GetMajorVersion() const { return majorVersion_; }
    void SetMajorVersion(int32_t version) { majorVersion_ = version; }
    int32_t GetMinorVersion() const { return minorVersion_; }
    void SetMinorVersion(int32_t version) { minorVersion_ = version; }

    /// Where a player who lacks the map can get it.
    const String& GetUrl() const { return url_; }
    void SetUrl(std::string_view url) { url_ = url.substr(0, GameInfoMessage::kMaxUrlLength); }

private:
    bool valid_ = false;
    int32_t majorVersion_ = 1;
    int32_t minorVersion_ = 0;
    String url_;
};

} // namespace C4

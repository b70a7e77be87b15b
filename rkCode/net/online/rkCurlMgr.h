#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/net/online/rkHttpClient.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// The scripts' line to a web backend. Owned by its script instance.
class CurlMgrBase : public ScriptObject, public Singleton<CurlMgrBase> {
public:
    explicit CurlMgrBase(std::string_view name);

    /// Posts `request`, holds the frame until the answer is there, and fires "DataCallback" with it and `userData`.
    void SendRequest(const String& url, std::string_view request, const SquirrelObject& userData);

private:
    void BindEvents() override;
    void UnbindEvents() override;

    HttpClient http_;
    ScriptCallback dataCallback_;
};

extern CurlMgrBase* TheCurlMgr;

} // namespace C4

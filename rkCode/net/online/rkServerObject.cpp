#include "rkCode/net/online/rkServerObject.h"

#include "platform/engine/base/Text.h"
#include "rkCode/net/rkNetwork.h"

namespace C4 {

Milliseconds ServerObject::GetPing() const {
    return server_ && server_->ping ? static_cast<Milliseconds>(server_->ping->count()) : 0;
}

int ServerObject::GetInteger(std::string_view key) const {
    return key == "ping" ? GetPing() : Text::StringToInteger(FindValue(key).value_or(""));
}

String ServerObject::GetString(std::string_view key) const {
    return String(FindValue(key).value_or("<error>"));
}

bool ServerObject::NoteUpdate() {
    if (updated_) {
        return false;
    }
    updated_ = true;
    MakeEntry();
    return true;
}

void ServerObject::NoteFailure() {
    if (!entry_) {
        MakeEntry();
    }
}

std::optional<std::string_view> ServerObject::FindValue(std::string_view key) const {
    return server_ ? matchmaking::FindValue(server_->keys, key) : std::nullopt;
}

void ServerObject::MakeEntry() {
    if (TheNetworkManager && server_) {
        const NetworkAddress address{server_->address.address,
                                     static_cast<uint16_t>(GetInteger(matchmaking::kHostPortKey))};
        entry_ = TheNetworkManager->AddServer(address, lan_, server_->publicAddress.port,
                                              FindValue(matchmaking::kHostNameKey).value_or(""));
    }
}

} // namespace C4

#include "rkCode/net/online/rkCurlMgr.h"

#include "rkCode/net/online/rkBackendReply.h"

namespace C4 {

CurlMgrBase* TheCurlMgr = nullptr;

namespace {

SquirrelObject ToTable(const BackendReply& reply) {
    const SquirrelObject data = ScriptVM::CreateTable();
    for (const auto& item : reply.items) {
        std::visit([&](const auto& value) { data.SetValue(item.first, value); }, item.second);
    }
    SquirrelObject table = ScriptVM::CreateTable();
    table.SetValue("type", reply.type);
    table.SetValue("status", reply.status);
    table.SetValue("data", data);
    return table;
}

} // namespace

CurlMgrBase::CurlMgrBase(std::string_view name) : ScriptObject(name), Singleton(TheCurlMgr) {}

void CurlMgrBase::BindEvents() {
    FindScriptCallback(*this, dataCallback_, "DataCallback");
}

void CurlMgrBase::UnbindEvents() {
    dataCallback_.Reset();
}

void CurlMgrBase::SendRequest(const String& url, std::string_view request, const SquirrelObject& userData) {
    // Without the HTTP library a request fails as one that cannot connect does.
    const std::optional<String> answer = http_.Post(url, "REQUEST", request, BackendReply::kMaxLength);
    const std::optional<BackendReply> reply = answer ? BackendReply::Parse(*answer) : std::nullopt;
    dataCallback_.Fire(reply.has_value(), reply ? ToTable(*reply) : ScriptVM::CreateTable(), userData);
}

} // namespace C4

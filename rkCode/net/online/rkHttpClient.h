#pragma once

#include "platform/engine/base/Types.h"

#include <chrono>
#include <optional>

struct curl_slist;

namespace C4 {

/// Posts forms over HTTP and HTTPS, and waits for the answers. Certificates are checked against the system's.
class HttpClient {
public:
    static constexpr std::chrono::seconds kConnectTimeout{4};
    static constexpr std::chrono::seconds kTransferTimeout{30};

    explicit HttpClient(std::chrono::milliseconds transferTimeout = kTransferTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// False when the HTTP library could not start.
    bool IsReady() const { return handle_ != nullptr; }

    /// Posts a multipart form of one field. The first `maxLength` bytes of the answer, whatever its status code; none
    /// when the transfer fails.
    std::optional<String> Post(const String& url, const char* field, std::string_view value, size_t maxLength);

private:
    bool libraryStarted_;
    void* handle_;
    curl_slist* headers_ = nullptr;
};

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"

#include <chrono>
#include <optional>

struct curl_slist;

namespace C4 {

struct CurlLibrary;

/// Posts forms over HTTP and HTTPS, and waits for the answers. Certificates are checked against the system's.
///
/// The HTTP library, and with it TLS, is loaded at the first request, so that a game that makes none never maps them.
class HttpClient {
public:
    static constexpr std::chrono::seconds kConnectTimeout{4};
    static constexpr std::chrono::seconds kTransferTimeout{30};

    explicit HttpClient(std::chrono::milliseconds transferTimeout = kTransferTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Posts a multipart form of one field. The first `maxLength` bytes of the answer, whatever its status code; none
    /// when the transfer fails, or when the HTTP library cannot be had, which the first request of the process reports.
    std::optional<String> Post(const String& url, const char* field, std::string_view value, size_t maxLength);

private:
    /// Starts the HTTP library unless it has started. False when it cannot.
    bool IsReady();

    std::chrono::milliseconds transferTimeout_;
    const CurlLibrary* curl_ = nullptr;
    void* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
};

} // namespace C4

#pragma once

#include "platform/engine/base/Types.h"

#include <thread>

namespace C4::test {

/// A web server on a free loopback port that answers one request, on a thread of its own.
class HttpServer {
public:
    enum class Security { kPlain, kUntrustedTls };

    /// The answer has the status 500. With `missingBytes` it stalls, that far short of its end.
    explicit HttpServer(String body, Security security = Security::kPlain, size_t missingBytes = 0);
    ~HttpServer();

    const String& GetUrl() const { return url_; }

    /// Waits for the connection to end. The request as it came; of a TLS handshake that failed, the reason.
    const String& GetRequest();

private:
    void Serve(const String& answer, Security security);

    int listener_;
    String url_;
    String request_;
    std::thread thread_;
};

} // namespace C4::test

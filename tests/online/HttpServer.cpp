#include "tests/online/HttpServer.h"

#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <memory>

namespace C4::test {

namespace {

/// Shakes hands under a certificate that has signed itself. Why that failed.
String OfferUntrustedCertificate(int connection) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("127.0.0.1").data(), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    const std::unique_ptr<SSL, decltype(&SSL_free)> session(SSL_new(context.get()), SSL_free);
    SSL_use_certificate(session.get(), certificate.get());
    SSL_use_PrivateKey(session.get(), key.get());
    SSL_set_fd(session.get(), connection);
    const char* reason = SSL_accept(session.get()) == 1 ? nullptr : ERR_reason_error_string(ERR_get_error());
    return reason ? reason : "";
}

} // namespace

HttpServer::HttpServer(String body, Security security, size_t missingBytes)
    : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    setenv("no_proxy", "*", 1);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(listener_, 1) == 0) {
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    }
    url_ =
        (security == Security::kPlain ? "http" : "https") + ("://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    const String head =
        "HTTP/1.1 500 Oops\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size() + missingBytes);
    thread_ = std::thread(&HttpServer::Serve, this, head + "\r\n\r\n" + body, security);
}

HttpServer::~HttpServer() {
    shutdown(listener_, SHUT_RDWR);
    GetRequest();
    close(listener_);
}

const String& HttpServer::GetRequest() {
    if (thread_.joinable()) {
        thread_.join();
    }
    return request_;
}

void HttpServer::Serve(const String& answer, Security security) {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) {
        return;
    }
    if (security == Security::kUntrustedTls) {
        request_ = OfferUntrustedCertificate(connection);
    } else {
        char buffer[4096];
        for (ssize_t size = 0; (size = read(connection, buffer, sizeof buffer)) > 0;) {
            if (request_.append(buffer, static_cast<size_t>(size))
                    .ends_with("--\r\n")) { // The end of a multipart form.
                send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
    }
    close(connection);
}

} // namespace C4::test

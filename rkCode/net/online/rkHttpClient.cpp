#include "rkCode/net/online/rkHttpClient.h"

#include <curl/curl.h>

namespace C4 {

namespace {

struct Answer {
    size_t maxLength;
    String text;
};

size_t ReceiveChunk(char* bytes, size_t size, size_t count, void* target) {
    Answer& answer = *static_cast<Answer*>(target);
    answer.text.append(bytes, std::min(size * count, answer.maxLength - answer.text.size()));
    return size * count;
}

} // namespace

HttpClient::HttpClient(std::chrono::milliseconds transferTimeout)
    : libraryStarted_(curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK),
      handle_(libraryStarted_ ? curl_easy_init() : nullptr) {
    if (!handle_) {
        return;
    }
    // A header without a value is not sent at all.
    headers_ = curl_slist_append(curl_slist_append(nullptr, "Expect:"), "User-Agent:");
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kConnectTimeout.count()));
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(transferTimeout.count()));
    // A URL may come from a peer, so "file:" must not work.
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &ReceiveChunk);
}

HttpClient::~HttpClient() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
    if (libraryStarted_) {
        curl_global_cleanup();
    }
}

std::optional<String> HttpClient::Post(const String& url, const char* field, std::string_view value, size_t maxLength) {
    curl_mime* form = curl_mime_init(handle_);
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, field);
    curl_mime_data(part, value.data(), value.size());

    Answer answer{maxLength};
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &answer);
    const CURLcode result = curl_easy_perform(handle_);
    curl_mime_free(form);
    return result == CURLE_OK ? std::optional(std::move(answer.text)) : std::nullopt;
}

} // namespace C4

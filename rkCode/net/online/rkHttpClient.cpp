#include "rkCode/net/online/rkHttpClient.h"

#include "platform/os/SharedLibrary.h"
#include "rkCode/base/rkLog.h"

#include <curl/curl.h>

namespace C4 {

/// The functions of libcurl that the client calls. It is initialised once, and stays for as long as the process.
struct CurlLibrary {
    static constexpr const char* kFileName = "libcurl.so.4";

    /// Null when the library is missing, lacks a function or cannot start, which the first call reports.
    static const CurlLibrary* Get();

    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetOption;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) listAppend;
    decltype(&curl_slist_free_all) listFree;
    decltype(&curl_mime_init) mimeInit;
    decltype(&curl_mime_addpart) mimeAddPart;
    decltype(&curl_mime_name) mimeName;
    decltype(&curl_mime_data) mimeData;
    decltype(&curl_mime_free) mimeFree;
};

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

template <typename Function>
bool Find(SharedLibrary& library, Function& function, const char* name) {
    function = library.GetFunction<Function>(name);
    return function != nullptr;
}

std::optional<CurlLibrary> LoadCurl(String& reason) {
    SharedLibrary library(CurlLibrary::kFileName);
    CurlLibrary curl{};
    const bool complete =
        Find(library, curl.globalInit, "curl_global_init") && Find(library, curl.easyInit, "curl_easy_init") &&
        Find(library, curl.easySetOption, "curl_easy_setopt") && Find(library, curl.easyPerform, "curl_easy_perform") &&
        Find(library, curl.easyCleanup, "curl_easy_cleanup") && Find(library, curl.listAppend, "curl_slist_append") &&
        Find(library, curl.listFree, "curl_slist_free_all") && Find(library, curl.mimeInit, "curl_mime_init") &&
        Find(library, curl.mimeAddPart, "curl_mime_addpart") && Find(library, curl.mimeName, "curl_mime_name") &&
        Find(library, curl.mimeData, "curl_mime_data") && Find(library, curl.mimeFree, "curl_mime_free");
    if (!complete) {
        reason = library.GetError();
        return std::nullopt;
    }
    if (const CURLcode result = curl.globalInit(CURL_GLOBAL_ALL); result != CURLE_OK) {
        reason = "curl_global_init failed with code " + std::to_string(result);
        return std::nullopt;
    }
    return curl;
}

std::optional<CurlLibrary> LoadCurlOrReport() {
    String reason;
    std::optional<CurlLibrary> curl = LoadCurl(reason);
    if (!curl) {
        LogBackendWarning("Web requests cannot be made: ^") << reason;
    }
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const std::optional<CurlLibrary> loaded = LoadCurlOrReport();
    return loaded ? &*loaded : nullptr;
}

HttpClient::HttpClient(std::chrono::milliseconds transferTimeout) : transferTimeout_(transferTimeout) {}

HttpClient::~HttpClient() {
    if (curl_) {
        curl_->easyCleanup(handle_);
        curl_->listFree(headers_);
    }
}

bool HttpClient::IsReady() {
    if (handle_) {
        return true;
    }
    curl_ = CurlLibrary::Get();
    handle_ = curl_ ? curl_->easyInit() : nullptr;
    if (!handle_) {
        return false;
    }
    // A header without a value is not sent at all.
    headers_ = curl_->listAppend(curl_->listAppend(nullptr, "Expect:"), "User-Agent:");
    curl_->easySetOption(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_->easySetOption(handle_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kConnectTimeout.count()));
    curl_->easySetOption(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(transferTimeout_.count()));
    // A URL may come from a peer, so "file:" must not work.
    curl_->easySetOption(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetOption(handle_, CURLOPT_WRITEFUNCTION, &ReceiveChunk);
    return true;
}

std::optional<String> HttpClient::Post(const String& url, const char* field, std::string_view value, size_t maxLength) {
    if (!IsReady()) {
        return std::nullopt;
    }
    curl_mime* form = curl_->mimeInit(handle_);
    curl_mimepart* part = curl_->mimeAddPart(form);
    curl_->mimeName(part, field);
    curl_->mimeData(part, value.data(), value.size());

    Answer answer{maxLength};
    curl_->easySetOption(handle_, CURLOPT_URL, url.c_str());
    curl_->easySetOption(handle_, CURLOPT_MIMEPOST, form);
    curl_->easySetOption(handle_, CURLOPT_WRITEDATA, &answer);
    const CURLcode result = curl_->easyPerform(handle_);
    curl_->mimeFree(form);
    return result == CURLE_OK ? std::optional(std::move(answer.text)) : std::nullopt;
}

} // namespace C4

#include "platform/engine/resource/EngineModMgr.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"

#include <nettle/sha2.h>

#include <algorithm>

namespace C4 {

EngineModMgr* TheEngineModMgr = nullptr;

namespace {

constexpr std::string_view kCertificateList = "/CertifiedPacks.txt";

String Sha256Text(ByteSpan bytes) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_ctx hash;
    sha256_init(&hash);
    sha256_update(&hash, bytes.size(), bytes.data());
    sha256_digest(&hash, sizeof digest, digest);
    String text;
    for (uint8_t byte : digest) {
        text += {kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
    }
    return text;
}

bool FileHasLine(const String& path, std::string_view line) {
    const ByteArray bytes = File::Read(path).value_or(ByteArray());
    return std::ranges::count(Text::Split(AsText(bytes), '\n'), line, Text::Trim) > 0;
}

} // namespace

EngineModMgr::EngineModMgr(Array<String> dataFolders, bool developer)
    : Singleton(TheEngineModMgr), dataFolders_(std::move(dataFolders)), developer_(developer) {}

bool EngineModMgr::CertifyPackFile(const PackFile& pack) const {
    const std::optional<ByteArray> contents = File::Read(pack.path);
    if (!contents) {
        return false;
    }
    const String line = Sha256Text(*contents) + "  " + pack.name + ".pak";
    return std::ranges::any_of(
        dataFolders_, [&](const String& folder) { return FileHasLine(folder + String(kCertificateList), line); });
}

Heap& EngineModMgr::GetSquirrelHeap() {
    static Heap heap;
    return heap;
}

} // namespace C4

#include "platform/matchmaking/Proof.h"

#include "platform/engine/base/Bytes.h"

#include <openssl/hmac.h>

#include <random>

namespace C4::matchmaking {

namespace {

uint64_t Sign(const void* key, size_t keySize, ByteSpan message) {
    uint8_t digest[EVP_MAX_MD_SIZE] = {};
    HMAC(EVP_sha256(), key, static_cast<int>(keySize), message.data(), message.size(), digest, nullptr);
    return ByteReader(digest).Get<uint64_t>();
}

} // namespace

GameId MakeGameId(std::string_view gameName, std::string_view secretKey) {
    const String key(secretKey); // Never a null pointer, even when empty.
    return Sign(key.data(), key.size(), AsBytes(gameName));
}

uint64_t MakeRandomToken() {
    std::random_device device;
    return std::uniform_int_distribution<uint64_t>()(device);
}

Cookie Challenger::MakeCookie(const NetworkAddress& address, Time now) const {
    ByteWriter message;
    message(address.address, address.port, now.time_since_epoch() / kCookiePeriod);
    return Sign(secret_.data(), sizeof secret_, message.GetBytes());
}

bool Challenger::IsProof(Cookie cookie, const NetworkAddress& address, Time now) const {
    return cookie == MakeCookie(address, now) || cookie == MakeCookie(address, now - kCookiePeriod);
}

} // namespace C4::matchmaking

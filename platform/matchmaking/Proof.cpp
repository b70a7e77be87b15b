#include "platform/matchmaking/Proof.h"

#include "platform/engine/base/Bytes.h"

#include <nettle/hmac.h>

#include <random>

namespace C4::matchmaking {

namespace {

uint64_t Sign(const void* key, size_t keySize, ByteSpan message) {
    uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_ctx hash;
    hmac_sha256_set_key(&hash, keySize, static_cast<const uint8_t*>(key));
    hmac_sha256_update(&hash, message.size(), message.data());
    hmac_sha256_digest(&hash, sizeof digest, digest);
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

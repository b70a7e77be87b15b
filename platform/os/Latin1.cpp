#include "platform/os/Latin1.h"

namespace C4::os {
namespace {

constexpr unsigned kContinuation = 0x80; // 10xxxxxx
constexpr unsigned kLead = 0xC0;         // 110xxxxx, and above
constexpr unsigned kPayloadBits = 6;
constexpr unsigned kPayloadMask = 0x3F;

} // namespace

String Utf8ToLatin1(std::string_view text) {
    String result;
    unsigned previous = 0;
    for (const unsigned char byte : text) {
        if (byte < kContinuation) {
            result += static_cast<char>(byte);
        } else if (byte >= kLead) {
            result += '?';
        } else if (previous == (kLead | 2) || previous == (kLead | 3)) {
            result.back() = static_cast<char>(previous << kPayloadBits | (byte & kPayloadMask));
        }
        previous = byte;
    }
    return result;
}

String Latin1ToUtf8(std::string_view text) {
    String result;
    for (const unsigned char code : text) {
        if (code < kContinuation) {
            result += static_cast<char>(code);
        } else {
            result += static_cast<char>(kLead | code >> kPayloadBits);
            result += static_cast<char>(kContinuation | (code & kPayloadMask));
        }
    }
    return result;
}

} // namespace C4::os

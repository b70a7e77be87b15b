#include "rkCode/base/rkBase64.h"

namespace C4 {

void Base64Decode(std::string_view text, String& output) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int kBitsPerDigit = 6;
    constexpr int kBitsPerByte = 8;

    size_t bits = 0;
    int bitCount = 0;
    for (char character : text) {
        const size_t digit = kAlphabet.find(character);
        if (digit == std::string_view::npos) {
            continue;
        }
        bits = bits << kBitsPerDigit | digit;
        bitCount += kBitsPerDigit;
        if (bitCount >= kBitsPerByte) {
            bitCount -= kBitsPerByte;
            output += static_cast<char>(bits >> bitCount);
        }
    }
}

} // namespace C4

#pragma once

namespace C4 {

/// Virtual-key codes name keys and mouse buttons as Windows does. Those of the letters and digits are 'A' to 'Z' and
/// '0' to '9'.
enum VirtualKey : int {
    kVirtualKeyLeftButton = 0x01,
    kVirtualKeyRightButton = 0x02,
    kVirtualKeyMiddleButton = 0x04,
    kVirtualKeyExtraButton1 = 0x05,
    kVirtualKeyExtraButton2 = 0x06,
    kVirtualKeyBackspace = 0x08,
    kVirtualKeyTab = 0x09,
    kVirtualKeyEnter = 0x0D,
    kVirtualKeyShift = 0x10, ///< Either of the two, as for Control and Alt.
    kVirtualKeyControl = 0x11,
    kVirtualKeyAlt = 0x12,
    kVirtualKeyPause = 0x13,
    kVirtualKeyCapsLock = 0x14,
    kVirtualKeyEscape = 0x1B,
    kVirtualKeySpace = 0x20,
    kVirtualKeyPageUp = 0x21,
    kVirtualKeyPageDown = 0x22,
    kVirtualKeyEnd = 0x23,
    kVirtualKeyHome = 0x24,
    kVirtualKeyLeft = 0x25,
    kVirtualKeyUp = 0x26,
    kVirtualKeyRight = 0x27,
    kVirtualKeyDown = 0x28,
    kVirtualKeyPrintScreen = 0x2C,
    kVirtualKeyInsert = 0x2D,
    kVirtualKeyDelete = 0x2E,
    kVirtualKeyLeftSystem = 0x5B,
    kVirtualKeyRightSystem = 0x5C,
    kVirtualKeyMenu = 0x5D,
    kVirtualKeyKeypad0 = 0x60, ///< 1 to 9 follow.
    kVirtualKeyMultiply = 0x6A,
    kVirtualKeyAdd = 0x6B,
    kVirtualKeySubtract = 0x6D,
    kVirtualKeyDecimal = 0x6E,
    kVirtualKeyDivide = 0x6F,
    kVirtualKeyF1 = 0x70, ///< F2 to F12 follow.
    kVirtualKeyNumLock = 0x90,
    kVirtualKeyScrollLock = 0x91,
    kVirtualKeyLeftShift = 0xA0,
    kVirtualKeyRightShift = 0xA1,
    kVirtualKeyLeftControl = 0xA2,
    kVirtualKeyRightControl = 0xA3,
    kVirtualKeyLeftAlt = 0xA4,
    kVirtualKeyRightAlt = 0xA5,
    kVirtualKeySemicolon = 0xBA, ///< From here on, named after what the key types on a US keyboard.
    kVirtualKeyEquals = 0xBB,
    kVirtualKeyComma = 0xBC,
    kVirtualKeyMinus = 0xBD,
    kVirtualKeyPeriod = 0xBE,
    kVirtualKeySlash = 0xBF,
    kVirtualKeyGrave = 0xC0,
    kVirtualKeyLeftBracket = 0xDB,
    kVirtualKeyBackslash = 0xDC,
    kVirtualKeyRightBracket = 0xDD,
    kVirtualKeyApostrophe = 0xDE,
    kVirtualKeyIsoBackslash = 0xE2,
};

constexpr int kVirtualKeyCount = 256;

} // namespace C4

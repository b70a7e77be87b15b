#pragma once

#include "tests/support/RawPeer.h"
#include "tests/support/ScriptTest.h"

namespace C4::test {

/// The hash of the scripts' global `definition`, in hex.
inline String TypeOf(std::string_view definition) {
    ByteWriter hash;
    hash(EvalInt(String(definition) + ".GetTypeId()"));
    return Hex(hash.GetBytes());
}

/// The creation of an entity of the definition `hero` at (0, 0, 1), up to the count of indices.
inline String HeroUpToIndices(std::string_view time, std::string_view playerKey) {
    return "FE " + String(time) + " 00000000 00000000 3F800000  00000000 00000000 3F800000 " + String(playerKey) +
           TypeOf("hero");
}

/// One of every message, whole and well formed, whoever may send it. Controller 0 is any entity, 1 a pick-up.
inline Array<ByteArray> EveryMessage() {
    Array<ByteArray> messages = {Bytes(HeroUpToIndices("00000000", "00000001") + "01 0040")};
    for (const char* hex : {
             "11 00000001 00000000",
             "12 00000001 00000002",
             "13 00000001 00000002",
             "14",
             "15 00000000",
             "16 0001 0002 'a' 'b' 00000003 00000004 01",
             "17",
             "18 'TestLevel' 00000000 01 'u' 00000000 00000001",
             "1C",
             "1D 00000000",
             "1E 'a' 'b'",
             "1F 'a' 'b'",
             "20 00000000 00",
             "21 00000000 00",
             "22 00000000 00000000",
             "23 00000000 00000000",
             "24 01 3F800000 02",
             "25 00000000 00000000 00000000",
             "FF 0D 00 0001 00000000",
             "FF 0D 03 0001",
             "00 F9 0000",
             "00 FA 0000",
             "05 00000009 'a'",
             "06 00000002 00",
             "0B 00000001 'a'",
             "0C 00000001 'a'",
         }) {
        messages.push_back(Bytes(hex));
    }
    return messages;
}

} // namespace C4::test

#pragma once

#include "platform/engine/base/Bytes.h"

// The stored form of controllers, properties and nodes: big-endian fields, or a list of chunks. A chunk is a
// four-character code, a 32-bit size and that many bytes; a zero code ends the list.

namespace C4 {

constexpr Type kTerminatorChunk = 0;

class Packer : public ByteWriter {
public:
    void WriteChunk(Type type, const auto&... fields) {
        ByteWriter body;
        body(fields...);
        (*this)(type, static_cast<uint32_t>(body.GetSize()));
        WriteBytes(body.GetBytes());
    }

    void WriteTerminator() { Write(kTerminatorChunk); }
};

class Unpacker : public ByteReader {
public:
    using ByteReader::ByteReader;

    /// Calls `readChunk(Type, ByteReader& body)` for each chunk before the terminator. What it leaves unread is
    /// skipped; reading past a chunk's end fails the unpacker.
    void ReadChunks(const auto& readChunk) {
        for (auto type = Get<Type>(); type != kTerminatorChunk; type = Get<Type>()) {
            ByteReader body(ReadBytes(Get<uint32_t>()));
            if (Ok()) {
                readChunk(type, body);
            }
            if (!body.Ok()) {
                Fail();
            }
        }
    }
};

} // namespace C4

#include "platform/engine/base/Bytes.h"

#include <algorithm>
#include <cmath>

namespace C4 {

namespace {

constexpr int kMatrixSize = 4;

} // namespace

void ByteWriter::Write(const Transform4D& transform) {
    for (int index = 0; index < kMatrixSize; ++index) {
        const Vector4D& column = transform.GetMatrix()[index];
        (*this)(column.x, column.y, column.z, column.w);
    }
}

void ByteWriter::WriteText(std::string_view text, size_t maxLength) {
    WriteBytes(AsBytes(text.substr(0, std::min(maxLength, text.find('\0')))));
    bytes_.push_back(0);
}

void ByteWriter::WriteInteger(uint64_t value, size_t size) {
    while (size-- > 0) {
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * size)));
    }
}

void ByteReader::Read(float& value) {
    const auto number = std::bit_cast<float>(Get<uint32_t>());
    if (ok_ && std::isfinite(number)) {
        value = number;
    } else {
        Fail();
    }
}

void ByteReader::Read(Vector3D& vector) {
    if (Vector3D read; (*this)(read.x, read.y, read.z)) {
        vector = read;
    }
}

void ByteReader::Read(Transform4D& transform) {
    Matrix4D matrix;
    for (int index = 0; index < kMatrixSize; ++index) {
        Vector4D& column = matrix[index];
        (*this)(column.x, column.y, column.z, column.w);
    }
    if (ok_) {
        transform = Transform4D(matrix);
    }
}

void ByteReader::Read(BoundedText<String> field) {
    if (std::string_view text; (*this)(BoundedText{text, field.maxLength})) {
        field.text = text;
    }
}

void ByteReader::Read(BoundedText<std::string_view> field) {
    const size_t length = std::min({AsText(rest_).find('\0'), field.maxLength, rest_.size()});
    const ByteSpan bytes = ReadBytes(length + 1);
    if (ok_) {
        field.text = AsText(bytes.first(length));
    }
}

ByteSpan ByteReader::ReadBytes(size_t size) {
    if (size > rest_.size()) {
        Fail();
        return {};
    }
    const ByteSpan bytes = rest_.first(size);
    rest_ = rest_.subspan(size);
    return bytes;
}

void ByteReader::Fail() {
    ok_ = false;
    rest_ = {};
}

bool ByteReader::ReadInteger(uint64_t& value, size_t size) {
    for (uint8_t byte : ReadBytes(size)) {
        value = value << 8 | byte;
    }
    return ok_;
}

} // namespace C4

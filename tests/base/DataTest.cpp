#include "platform/engine/base/Packer.h"
#include "platform/engine/base/Text.h"

#include <gmock/gmock.h>

namespace C4 {
namespace {

using testing::ElementsAre;

struct Record {
    int16_t number = 0;
    float value = 0.0f;
    String name;
    bool flag = false;

    void Fields(auto& stream) { stream(number, value, BoundedText{name, 3}, flag); }
};

TEST(Bytes, FieldsAreBigEndianAndEveryCutFails) {
    ByteWriter writer;
    Record{-2, 0.25f, "abcdef", true}.Fields(writer);
    EXPECT_THAT(writer.GetBytes(), ElementsAre(0xFF, 0xFE, 0x3E, 0x80, 0, 0, 'a', 'b', 'c', 0, 1));

    for (size_t size = 0; size <= writer.GetSize(); ++size) {
        ByteReader reader(ByteSpan(writer.GetBytes()).first(size));
        Record record;
        record.Fields(reader);
        EXPECT_EQ(reader.Ok(), size == writer.GetSize());
        EXPECT_EQ(record.number, size >= 2 ? -2 : 0);
        EXPECT_EQ(record.name, size >= 10 ? "abc" : "");
    }
}

TEST(Bytes, NonFiniteFloatFailsTheReader) {
    const uint8_t notANumber[] = {0x7F, 0xC0, 0, 0};
    float value = 1.0f;
    EXPECT_FALSE(ByteReader(notANumber)(value));
    EXPECT_EQ(value, 1.0f);
}

TEST(Packer, UnknownChunksAreSkippedAndSizesNotTrusted) {
    Packer packer;
    packer.WriteChunk(FourCC("what"), 1.0f, 2.0f);
    packer.WriteChunk(FourCC("size"), int32_t{7});
    packer.WriteTerminator();

    for (size_t size = 0; size <= packer.GetSize(); ++size) {
        Unpacker unpacker(ByteSpan(packer.GetBytes()).first(size));
        int32_t value = 0;
        unpacker.ReadChunks([&](Type type, ByteReader& body) { type == FourCC("size") && body(value); });
        EXPECT_EQ(unpacker.Ok(), size == packer.GetSize());
        EXPECT_EQ(value, size + sizeof(Type) >= packer.GetSize() ? 7 : 0);
    }
}

TEST(Text, NumbersConvertLeniently) {
    EXPECT_EQ(Text::StringToInteger(" +12abc"), 12);
    EXPECT_EQ(Text::StringToInteger("abc"), 0);
    EXPECT_EQ(Text::StringToInteger("-99999999999"), INT32_MIN);
    EXPECT_EQ(Text::StringToFloat("nan"), 0.0f);
    EXPECT_EQ(Text::FloatToString(2.0f), "2.0");
    EXPECT_EQ(Text::StringToFloat(Text::FloatToString(-1.17549435e-38f)), -1.17549435e-38f);
}

TEST(Transform, EulerAnglesRoundTripAndKeepThePosition) {
    Transform4D transform = Transform4D::Translation({1, 2, 3});
    transform.SetEulerAngles(0, 0, K::pi_over_2);
    EXPECT_LT(glm::distance(transform.TransformPoint(K::x_unit), Point3D(1, 3, 3)), 1e-6f);

    const Vector3D angles(0.3f, -0.7f, 2.0f);
    transform.SetEulerAngles(angles.x, angles.y, angles.z);
    EXPECT_LT(glm::distance(transform.GetEulerAngles(), angles), 1e-5f);
    EXPECT_LT(glm::length(Inverse(transform).TransformPoint({1, 2, 3})), 1e-5f);
}

} // namespace
} // namespace C4

#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/scene/gltf/SourceFile.h"

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace C4::gltf {

using Json = nlohmann::ordered_json;

/// The parser's index for what the file leaves out.
constexpr int kAbsent = -1;

/// glTF has +y up and the engine +z.
inline Vector3D ToEngineAxes(const Vector3D& v) {
    return {v.x, -v.z, v.y};
}
glm::mat4 ToEngineAxes(const glm::mat4& transform);
glm::mat4 ToFileAxes(const glm::mat4& transform);

/// Numbers of a file as a vector; `fallback` when they are too few or too many. Those beyond a float's range are cut.
template <class Vector>
Vector ToVector(std::span<const double> numbers, Vector fallback) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (numbers.size() == static_cast<size_t>(Vector::length())) {
        for (int i = 0; i < Vector::length(); ++i) {
            fallback[i] = static_cast<float>(std::clamp(numbers[static_cast<size_t>(i)], -kLargest, kLargest));
        }
    }
    return fallback;
}

/// The member of an object; JSON's null when there is none, or `object` is no object.
const Json& Member(const Json& object, std::string_view key);

/// One parsed glTF file. Nothing in it is trusted: whoever follows an index does so through `At`, and whoever finds a
/// fault calls `Fail` and carries on harmlessly. The first fault is the one that is reported.
class Document {
public:
    explicit Document(const SourceFile& file);

    const Json& GetJson() const { return json_; }
    const tinygltf::Model& GetModel() const { return model_; }
    /// The bytes of a file of this one's kind, with this one's binary data and that JSON, laid out as this one is.
    String Serialize(const Json& json) const;

    bool Failed() const { return !error_.empty(); }
    /// The file's name and the reason, on one short line.
    const String& GetError() const { return error_; }
    void Fail(std::string_view reason);
    /// Notes something that the file is loaded in spite of.
    void Warn(std::string_view text);
    /// Notes a line about another file, such as a model that this one places, to be reported with this one's.
    void Relay(String line) { warnings_.push_back(std::move(line)); }
    /// Each line names its file.
    const Array<String>& GetWarnings() const { return warnings_; }
    /// Unless the file is refused.
    void ReportWarnings() const;

    /// Null, and a failure, when the index is out of range.
    template <class T>
    const T* At(const std::vector<T>& items, int index, std::string_view what) {
        if (index < 0 || static_cast<size_t>(index) >= items.size()) {
            Fail(String(what) + " " + std::to_string(index) + " does not exist");
            return nullptr;
        }
        return &items[static_cast<size_t>(index)];
    }

    /// The name in the data folders of what a URI of this file refers to. Empty, and a failure, if it leaves them.
    String ResolveUri(std::string_view uri);
    std::span<const uint8_t> ReadBufferView(int index);
    /// All components of all elements, which must have `width` each. Every number is finite, also as a float.
    Array<double> ReadAccessor(int index, int width);
    /// An accessor's elements as GLM vectors of floats.
    template <class Vector>
    Array<Vector> ReadVectors(int index) {
        constexpr size_t kWidth = Vector::length();
        const Array<double> numbers = ReadAccessor(index, kWidth);
        Array<Vector> vectors(numbers.size() / kWidth);
        for (size_t i = 0; i < numbers.size(); ++i) {
            vectors[i / kWidth][static_cast<int>(i % kWidth)] = static_cast<float>(numbers[i]);
        }
        return vectors;
    }
    /// How many components the elements of an accessor have.
    int GetAccessorWidth(int index);

private:
    std::string_view SplitBinary(std::string_view bytes);
    void ParseJson(std::string_view text);
    void ParseModel(std::string_view bytes);
    void NoteWhatIsLeftOut();
    Array<double> ReadNumbers(int view, size_t offset, int componentType, size_t count, size_t width);
    void ApplySparse(const tinygltf::Accessor& accessor, size_t width, Array<double>& numbers);

    String fileName_;
    bool binary_;
    String binaryChunks_;
    String jsonText_;
    Json json_;
    tinygltf::Model model_;
    size_t numbersRead_ = 0;
    String error_;
    Array<String> warnings_;
};

} // namespace C4::gltf

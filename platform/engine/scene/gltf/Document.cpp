#include "platform/engine/scene/gltf/Document.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/scene/gltf/JsonText.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace C4::gltf {
namespace {

static_assert(std::endian::native == std::endian::little, "glTF's numbers are read in place");

constexpr std::string_view kBinaryMagic = "glTF";
constexpr std::string_view kJsonChunk = "JSON";
constexpr uint32_t kBinaryVersion = 2;
constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kChunkAlignment = 4;

/// The parsers recurse.
constexpr int kMaxJsonDepth = 64;
/// Accessors can share data or have none, so a small file could ask for any amount of memory.
constexpr size_t kMaxNumbers = size_t{1} << 25;
/// A reason fits on one line of a console, after the file's name.
constexpr size_t kMaxReasonLength = 160;
constexpr std::string_view kEllipsis = "...";
/// Files of an older major version are laid out otherwise.
constexpr int kFirstMajorVersion = 2;

/// What the engine reads of each; every other extension that a file uses is named as left out.
constexpr std::string_view kKnownExtensions[] = {
    "KHR_lights_punctual",   "KHR_materials_emissive_strength", "KHR_materials_unlit",
    "KHR_mesh_quantization", "KHR_texture_transform",
};

const glm::mat4 kFileToEngine(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);

template <class T>
T Load(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void AppendWord(String& bytes, size_t value) {
    const auto word = std::bit_cast<std::array<char, 4>>(static_cast<uint32_t>(value));
    bytes.append(word.data(), word.size());
}

bool IsNestedTooDeeply(std::string_view json) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size() && depth <= kMaxJsonDepth; ++i) {
        const char c = json[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            i += c == '\\';
        } else {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        }
    }
    return depth > kMaxJsonDepth;
}

String ToOneLine(std::string_view text) {
    String line(text.substr(0, text.find_last_not_of(" \n") + 1));
    std::ranges::replace(line, '\n', ' ');
    return line;
}

/// A reason may quote the parser, which quotes the file; it is cut to a length that a console shows whole.
String ToShortLine(std::string_view text) {
    String line = ToOneLine(text);
    if (line.size() > kMaxReasonLength) {
        line.resize(kMaxReasonLength - kEllipsis.size());
        line += kEllipsis;
    }
    return line;
}

/// "a", "a and b", "a, b and c".
String JoinAsList(const Array<String>& items) {
    String list;
    for (size_t i = 0; i < items.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return list;
}

/// The parser's message without the text at which it stopped, which may be a kilobyte of base64.
String DescribeSyntaxError(std::string_view message) {
    constexpr std::string_view kLastRead = "; last read: '";
    constexpr std::string_view kExpected = "'; expected ";
    String reason(message.substr(message.find(' ') + 1)); // Without the library's own code for the error.
    if (const size_t start = reason.find(kLastRead); start != String::npos) {
        const size_t expected = reason.rfind(kExpected);
        const String rest = expected != String::npos && expected >= start ? reason.substr(expected + 1) : String();
        reason = reason.substr(0, start) + rest;
    }
    return reason;
}

/// Whether the file names a major version before the first that this reader knows. A missing one is left to the parser.
bool IsOlderVersion(const Json& version) {
    const auto* text = version.get_ptr<const String*>();
    int major = 0;
    return text && std::from_chars(text->data(), text->data() + text->size(), major).ec == std::errc() &&
           major < kFirstMajorVersion;
}

bool IsKnownExtension(std::string_view name) {
    return std::ranges::find(kKnownExtensions, name) != std::end(kKnownExtensions);
}

String DecodePercents(std::string_view uri) {
    String text;
    for (size_t i = 0; i < uri.size(); ++i) {
        uint8_t code = 0;
        if (uri[i] == '%' && i + 2 < uri.size() &&
            std::from_chars(&uri[i + 1], &uri[i + 1] + 2, code, 16).ptr == &uri[i + 1] + 2) {
            text += static_cast<char>(code);
            i += 2;
        } else {
            text += uri[i];
        }
    }
    return text;
}

struct ComponentType {
    int code;
    size_t size;
    double full; ///< What a normalized component is divided by.
    double (*load)(const uint8_t*);
};

template <class T>
constexpr ComponentType MakeComponentType(int code) {
    return {code, sizeof(T), std::is_integral_v<T> ? static_cast<double>(std::numeric_limits<T>::max()) : 1.0,
            [](const uint8_t* bytes) { return static_cast<double>(Load<T>(bytes)); }};
}

const ComponentType* FindComponentType(int code) {
    static constexpr ComponentType kTypes[] = {
        MakeComponentType<int8_t>(TINYGLTF_COMPONENT_TYPE_BYTE),
        MakeComponentType<uint8_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE),
        MakeComponentType<int16_t>(TINYGLTF_COMPONENT_TYPE_SHORT),
        MakeComponentType<uint16_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT),
        MakeComponentType<uint32_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT),
        MakeComponentType<float>(TINYGLTF_COMPONENT_TYPE_FLOAT),
    };
    const auto* type = std::ranges::find(kTypes, code, &ComponentType::code);
    return type != std::end(kTypes) ? type : nullptr;
}

/// The parser's view of the disk: the document's buffers in the data folders, and nothing else, pictures included.
struct BufferFiles {
    tinygltf::FsCallbacks GetCallbacks() {
        return {[](const String&, void* self) { return !static_cast<BufferFiles*>(self)->IsDone(); },
                [](const String& path, void*) { return path; },
                [](Array<uint8_t>* bytes, String*, const String&, void* self) {
                    return static_cast<BufferFiles*>(self)->ReadNext(*bytes);
                },
                [](String*, const String&, const Array<uint8_t>&, void*) { return false; }, this};
    }

    bool IsDone() const { return next == names.size(); }

    bool ReadNext(Array<uint8_t>& bytes) {
        auto file = TheResourceMgr->GetResource(names[next++], "");
        if (file) {
            bytes = std::move(*file);
        }
        return file.has_value();
    }

    /// In the order of the file's buffers, which the parser reads before any picture.
    Array<String> names;
    size_t next = 0;
};

/// Keeps a picture that came in a data URI as it is. One in a buffer view is fetched later, with its bounds checked.
bool KeepImageEncoded(tinygltf::Image* image, int, String*, String*, int, int, const uint8_t* bytes, int size, void*) {
    if (image->bufferView < 0) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

} // namespace

glm::mat4 ToEngineAxes(const glm::mat4& transform) {
    return kFileToEngine * transform * glm::transpose(kFileToEngine);
}

glm::mat4 ToFileAxes(const glm::mat4& transform) {
    return glm::transpose(kFileToEngine) * transform * kFileToEngine;
}

const Json& Member(const Json& object, std::string_view key) {
    static const Json kNone;
    const auto member = object.find(String(key));
    return member != object.end() ? *member : kNone;
}

Document::Document(const SourceFile& file) : fileName_(file.name), binary_(file.bytes.starts_with(kBinaryMagic)) {
    const std::string_view text = binary_ ? SplitBinary(file.bytes) : file.bytes;
    if (!Failed()) {
        ParseJson(text);
        jsonText_ = text;
    }
    if (!Failed()) {
        ParseModel(file.bytes);
    }
}

void Document::Fail(std::string_view reason) {
    if (!Failed()) {
        error_ = fileName_ + ": " + ToShortLine(reason);
    }
}

void Document::Warn(std::string_view text) {
    warnings_.push_back(fileName_ + ": " + ToOneLine(text) + '.');
}

void Document::ReportWarnings() const {
    if (Failed()) {
        return; // The refusal says all.
    }
    std::ranges::for_each(warnings_, ReportProblem);
}

/// Checks every chunk's size, keeps the chunks after the first, and gives the first, which is the JSON.
std::string_view Document::SplitBinary(std::string_view bytes) {
    const size_t length = bytes.size() >= kFileHeaderSize ? Load<uint32_t>(&bytes[kFileHeaderSize - 4]) : 0;
    size_t end = kFileHeaderSize;
    size_t jsonEnd = 0;
    while (length <= bytes.size() && end + kChunkHeaderSize <= length) {
        end += kChunkHeaderSize + Load<uint32_t>(&bytes[end]);
        jsonEnd = jsonEnd != 0 ? jsonEnd : end;
    }
    if (end != length || jsonEnd == 0) {
        Fail("the file is cut short, or its chunks have the wrong sizes");
        return {};
    }
    binaryChunks_ = bytes.substr(jsonEnd, length - jsonEnd);
    return bytes.substr(0, jsonEnd).substr(kFileHeaderSize + kChunkHeaderSize);
}

void Document::ParseJson(std::string_view text) {
    if (IsNestedTooDeeply(text)) {
        Fail("the JSON is nested too deeply");
        return;
    }
    try {
        json_ = Json::parse(text);
    } catch (const Json::exception& exception) {
        Fail(DescribeSyntaxError(exception.what()));
        return;
    }
    if (const Json& version = Member(Member(json_, "asset"), "version"); IsOlderVersion(version)) {
        Fail("it is glTF " + version.get<String>() + ", and only glTF 2.0 can be read");
    }
}

void Document::ParseModel(std::string_view bytes) {
    // Before the parser, which stumbles over what such an extension leaves out, such as a compressed mesh's data.
    for (const Json& extension : Member(json_, "extensionsRequired")) {
        if (const auto* name = extension.get_ptr<const String*>(); name && !IsKnownExtension(*name)) {
            Fail("it needs the extension " + *name + ", which is not supported");
            return;
        }
    }
    BufferFiles files;
    for (const Json& buffer : Member(json_, "buffers")) {
        const auto* uri = Member(buffer, "uri").get_ptr<const String*>();
        if (uri && !uri->empty() && !tinygltf::IsDataURI(*uri)) {
            files.names.push_back(ResolveUri(*uri));
        }
    }
    if (Failed()) {
        return;
    }

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(files.GetCallbacks());
    parser.SetImageLoader(&KeepImageEncoded, nullptr);
    String error;
    String warning;
    const char* text = bytes.data();
    const auto size = static_cast<unsigned>(bytes.size());
    try {
        if (!(binary_ ? parser.LoadBinaryFromMemory(&model_, &error, &warning, AsBytes(bytes).data(), size)
                      : parser.LoadASCIIFromString(&model_, &error, &warning, text, size, ""))) {
            Fail("it is not valid glTF: " + error);
        }
    } catch (const std::exception& exception) {
        Fail(String("it is not valid glTF: ") + exception.what());
    }

    if (!Failed()) {
        NoteWhatIsLeftOut();
    }
}

/// One line for the whole file, so that a user learns what is missing without a line for each mesh.
void Document::NoteWhatIsLeftOut() {
    Array<String> parts;
    if (!model_.cameras.empty()) {
        parts.emplace_back("its cameras");
    }
    const auto meshesHave = [&](auto test) {
        return std::ranges::any_of(
            model_.meshes, [&](const tinygltf::Mesh& mesh) { return std::ranges::any_of(mesh.primitives, test); });
    };
    if (meshesHave([](const tinygltf::Primitive& primitive) { return !primitive.targets.empty(); })) {
        parts.emplace_back("its morph targets");
    }
    if (meshesHave([](const tinygltf::Primitive& primitive) { return primitive.mode < TINYGLTF_MODE_TRIANGLES; })) {
        parts.emplace_back("its points and lines");
    }
    Array<String> extensions;
    for (const String& extension : model_.extensionsUsed) {
        if (!IsKnownExtension(extension) && std::ranges::find(extensions, extension) == extensions.end()) {
            extensions.push_back(extension);
        }
    }
    if (!extensions.empty()) {
        parts.push_back((extensions.size() == 1 ? "the extension " : "the extensions ") + JoinAsList(extensions));
    }
    if (!parts.empty()) {
        const bool one = parts.size() == 1 && extensions.size() == 1;
        Warn(JoinAsList(parts) + (one ? " is left out" : " are left out"));
    }
}

String Document::Serialize(const Json& json) const {
    const JsonText layout(jsonText_, json_);
    String text = layout.Write(json);
    if (!binary_) {
        return text + layout.GetEnding();
    }
    text.append((kChunkAlignment - text.size() % kChunkAlignment) % kChunkAlignment, ' ');
    String bytes(kBinaryMagic);
    AppendWord(bytes, kBinaryVersion);
    AppendWord(bytes, kFileHeaderSize + kChunkHeaderSize + text.size() + binaryChunks_.size());
    AppendWord(bytes, text.size());
    return bytes.append(kJsonChunk).append(text).append(binaryChunks_);
}

String Document::ResolveUri(std::string_view uri) {
    const std::filesystem::path file = File::WithForwardSlashes(fileName_);
    const String path = File::WithForwardSlashes(DecodePercents(uri));
    String resolved = (file.parent_path() / path).lexically_normal();
    if (path.find(':') != String::npos || !File::StaysInFolder(resolved)) {
        Fail("the URI \"" + String(uri) + "\" leaves the data folders");
        return {};
    }
    return resolved;
}

std::span<const uint8_t> Document::ReadBufferView(int index) {
    const auto* view = At(model_.bufferViews, index, "buffer view");
    const auto* buffer = view ? At(model_.buffers, view->buffer, "buffer") : nullptr;
    if (!buffer) {
        return {};
    }
    if (view->byteOffset > buffer->data.size() || view->byteLength > buffer->data.size() - view->byteOffset) {
        Fail("buffer view " + std::to_string(index) + " lies outside its buffer");
        return {};
    }
    return std::span(buffer->data).subspan(view->byteOffset, view->byteLength);
}

int Document::GetAccessorWidth(int index) {
    const auto* accessor = At(model_.accessors, index, "accessor");
    return accessor ? tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor->type)) : 0;
}

Array<double> Document::ReadAccessor(int index, int width) {
    const auto fail = [&](std::string_view reason) {
        Fail("accessor " + std::to_string(index) + " " + String(reason));
        return Array<double>();
    };
    if (GetAccessorWidth(index) != width || Failed()) {
        return fail("has the wrong type");
    }
    const tinygltf::Accessor& accessor = model_.accessors[static_cast<size_t>(index)];
    const auto columns = static_cast<size_t>(width);
    const ComponentType* type = FindComponentType(accessor.componentType);
    if (!type) {
        return fail("has an unknown component type");
    }
    if (accessor.count > (kMaxNumbers - numbersRead_) / columns) {
        return fail("is too large");
    }
    numbersRead_ += accessor.count * columns;

    Array<double> numbers = accessor.bufferView < 0 ? Array<double>(accessor.count * columns)
                                                    : ReadNumbers(accessor.bufferView, accessor.byteOffset,
                                                                  accessor.componentType, accessor.count, columns);
    if (accessor.sparse.isSparse) {
        ApplySparse(accessor, columns, numbers);
    }
    for (double& number : numbers) {
        if (!std::isfinite(number)) {
            return fail("holds a number that is not finite");
        }
        number = accessor.normalized ? std::max(number / type->full, -1.0) : number;
    }
    return Failed() ? Array<double>() : numbers;
}

Array<double> Document::ReadNumbers(int view, size_t offset, int componentType, size_t count, size_t width) {
    const std::span<const uint8_t> bytes = ReadBufferView(view);
    const ComponentType* type = FindComponentType(componentType);
    if (!type) {
        Fail("an accessor has an unknown component type");
    }
    if (Failed() || count == 0) {
        return {};
    }
    const size_t elementSize = type->size * width;
    const size_t stride = std::max(model_.bufferViews[static_cast<size_t>(view)].byteStride, elementSize);
    if (offset > bytes.size() || elementSize > bytes.size() - offset ||
        count - 1 > (bytes.size() - offset - elementSize) / stride) {
        Fail("an accessor reaches beyond buffer view " + std::to_string(view));
        return {};
    }
    Array<double> numbers(count * width);
    for (size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = type->load(&bytes[offset + i / width * stride + i % width * type->size]);
    }
    return numbers;
}

void Document::ApplySparse(const tinygltf::Accessor& accessor, size_t width, Array<double>& numbers) {
    const auto& sparse = accessor.sparse;
    const auto count = static_cast<size_t>(sparse.count);
    const Array<double> indices = ReadNumbers(sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset),
                                              sparse.indices.componentType, count, 1);
    const Array<double> values = ReadNumbers(sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset),
                                             accessor.componentType, count, width);
    for (size_t i = 0; i < count && !Failed(); ++i) {
        if (indices[i] >= 0.0 && indices[i] < static_cast<double>(accessor.count)) {
            std::copy_n(&values[i * width], width, &numbers[static_cast<size_t>(indices[i]) * width]);
        } else {
            Fail("an index of a sparse accessor is out of range");
        }
    }
}

} // namespace C4::gltf

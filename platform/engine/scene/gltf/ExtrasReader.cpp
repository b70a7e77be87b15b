#include "platform/engine/base/Packer.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/scene/gltf/Extras.h"

#include <nettle/base64.h>

#include <charconv>
#include <numeric>
#include <utility>

namespace C4::gltf {
namespace {

constexpr size_t kBase64Group = 4;

/// Authoring tools often have only 0 and 1 for these.
std::optional<bool> ParseBool(const Json& json) {
    if (json.is_boolean() || json == 0 || json == 1) {
        return json == true || json == 1;
    }
    return std::nullopt;
}

std::optional<float> ParseFloat(const Json& json) {
    if (json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max()) {
        return json.get<float>();
    }
    return std::nullopt;
}

std::optional<int> ParseInt(const Json& json) {
    if (json.is_number_integer() && std::in_range<int>(json.get<int64_t>())) {
        return json.get<int>();
    }
    return std::nullopt;
}

std::optional<String> ParseString(const Json& json) {
    return json.is_string() ? std::optional(json.get<String>()) : std::nullopt;
}

template <class T>
std::optional<Array<T>> ParseList(const Json& json, const auto& parseItem) {
    if (!json.is_array()) {
        return std::nullopt;
    }
    Array<T> items;
    for (const Json& element : json) {
        const std::optional<T> item = parseItem(element);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(*item);
    }
    return items;
}

std::optional<Vector3D> ParseVector(const Json& json) {
    const auto n = ParseList<float>(json, ParseFloat).value_or(Array<float>());
    return n.size() == 3 ? std::optional(Vector3D(n[0], n[1], n[2])) : std::nullopt;
}

std::optional<ColorRGBA> ParseColor(const Json& json) {
    auto n = ParseList<float>(json, ParseFloat).value_or(Array<float>());
    if (n.size() == 3) {
        n.push_back(1.0f);
    }
    return n.size() == 4 ? std::optional(ColorRGBA(n[0], n[1], n[2], n[3])) : std::nullopt;
}

std::optional<uint32_t> ParseWord(const Json& json, std::span<const FieldWord> words) {
    const auto word = std::ranges::find(words, ParseString(json).value_or(""), &FieldWord::word);
    return word != words.end() ? std::optional(word->value) : std::nullopt;
}

std::optional<uint32_t> ParseMask(const Json& json, std::span<const FieldWord> words) {
    if (json.is_number_unsigned() && std::in_range<uint32_t>(json.get<uint64_t>())) {
        return json.get<uint32_t>();
    }
    const auto bits = ParseList<uint32_t>(json, [=](const Json& item) { return ParseWord(item, words); });
    return bits ? std::accumulate(bits->begin(), bits->end(), 0u, std::bit_or()) : ParseWord(json, words);
}

String ListWords(std::span<const FieldWord> words) {
    String list;
    for (const FieldWord& word : words) {
        list += (list.empty() ? "\"" : ", \"") + String(word.word) + '"';
    }
    return list;
}

std::optional<ByteArray> ParseBase64(const Json& json) {
    const std::optional<String> text = ParseString(json);
    if (!text || text->size() % kBase64Group != 0) {
        return std::nullopt;
    }
    ByteArray bytes(BASE64_DECODE_LENGTH(text->size()));
    size_t size = bytes.size();
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    if (!base64_decode_update(&decoder, &size, bytes.data(), text->size(), text->data()) ||
        !base64_decode_final(&decoder)) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool PassesFilter(const String& text, TextFilter filter) {
    if (filter == TextFilter::kFloat) {
        float number = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
    }
    return filter == TextFilter::kAny || Text::ParseInteger(text);
}

/// False when the setting cannot take the value.
bool Assign(Setting& setting, const Json& json) {
    if (auto* boolean = setting.As<BooleanSetting>()) {
        const std::optional<bool> value = ParseBool(json);
        boolean->SetValue(value.value_or(false));
        return value.has_value();
    }
    if (auto* number = setting.As<FloatSetting>()) {
        const std::optional<float> value = ParseFloat(json);
        number->SetValue(value.value_or(0.0f));
        return value && *value >= number->GetMinimum() && *value <= number->GetMaximum();
    }
    auto* text = setting.As<TextSetting>();
    if (!text || !(json.is_string() || json.is_number())) {
        return false;
    }
    const String value = json.is_string() ? json.get<String>() : json.dump();
    text->SetText(value);
    return text->GetText() == value && PassesFilter(value, text->GetFilter());
}

/// A setting goes by its identifier, as a code or as a number, or by its title.
std::unique_ptr<Setting> FindSetting(const Configurable& part, const String& key) {
    for (int index = 0; index < part.GetSettingCount(); ++index) {
        std::unique_ptr<Setting> setting = part.GetSetting(index);
        if (setting && (key == Text::TypeToString(setting->GetIdentifier()) ||
                        key == Text::IntegerToString(setting->GetIdentifier()) || key == setting->GetTitle())) {
            return setting;
        }
    }
    return nullptr;
}

} // namespace

void ExtrasReader::Require(bool condition, std::string_view reason) {
    if (!condition) {
        document_.Fail(label_ + ": " + String(reason));
    }
}

void ExtrasReader::Warn(std::string_view text) const {
    document_.Warn(label_ + ": " + String(text));
}

template <class T, class Parser>
void ExtrasReader::Parse(std::string_view key, T& value, std::string_view form, Parser parse) {
    const Json& json = Member(extras_, key);
    if (json.is_null()) {
        return;
    }
    if (auto parsed = parse(json)) {
        value = std::move(*parsed);
    } else {
        Require(false, '"' + String(key) + "\" must be " + String(form));
    }
}

void ExtrasReader::Field(std::string_view key, bool& value) {
    Parse(key, value, "true or false", ParseBool);
}

void ExtrasReader::Field(std::string_view key, int& value) {
    Parse(key, value, "a whole number", ParseInt);
}

void ExtrasReader::Field(std::string_view key, float& value) {
    Parse(key, value, "a number", ParseFloat);
}

void ExtrasReader::Field(std::string_view key, String& value) {
    Parse(key, value, "a text", ParseString);
}

void ExtrasReader::Field(std::string_view key, Vector3D& value) {
    Parse(key, value, "three numbers", ParseVector);
}

void ExtrasReader::Field(std::string_view key, ColorRGBA& value) {
    Parse(key, value, "three or four numbers", ParseColor);
}

void ExtrasReader::Field(std::string_view key, Array<Point3D>& value) {
    Parse(key, value, "a list of points", [](const Json& json) { return ParseList<Point3D>(json, ParseVector); });
}

void ExtrasReader::Choice(std::string_view key, uint32_t& value, std::span<const FieldWord> words) {
    Parse(key, value, "one of " + ListWords(words), [=](const Json& json) { return ParseWord(json, words); });
}

void ExtrasReader::Mask(std::string_view key, uint32_t& value, std::span<const FieldWord> words) {
    Parse(key, value, "a list of " + ListWords(words), [=](const Json& json) { return ParseMask(json, words); });
}

void ExtrasReader::Read(Node& node) {
    node.VisitFields(*this);
    if (const Json& controller = Member(extras_, kControllerKey); !controller.is_null()) {
        node.SetController(ReadPart<Controller>(controller, node, "controller"));
    }
    const Json& properties = Member(extras_, kPropertiesKey);
    Require(properties.is_null() || properties.is_array(), "\"properties\" must be a list");
    for (const Json& property : properties) {
        node.AddProperty(ReadPart<Property>(property, node, "property"));
    }
}

void ExtrasReader::ReadConnectors(Node& node, const std::function<Node*(const String& name)>& findNode) {
    const Json& connectors = Member(extras_, kConnectorsKey);
    if (!connectors.is_object()) {
        Require(connectors.is_null(), "\"connectors\" must be an object");
        return;
    }
    for (const auto& [key, name] : connectors.items()) {
        Node* target = findNode(ParseString(name).value_or(""));
        Require(target, "the connector " + key + " leads to " + name.dump() + ", which is no node's name");
        node.SetConnectedNode(ReadCode(key), target);
    }
}

Type ExtrasReader::ReadCode(std::string_view text) {
    Require(!text.empty() && text.size() <= sizeof(Type), '"' + String(text) + "\" is no code of 1 to 4 characters");
    return FourCC(text);
}

template <class Product>
std::unique_ptr<Product> ExtrasReader::ReadPart(const Json& part, const Node& node, const String& what) {
    const std::optional<String> code = ParseString(Member(part, kTypeKey));
    Require(code.has_value(), "a " + what + " has no \"type\"");
    const auto* registration = Registration<Product>::Find(ReadCode(code.value_or("")));
    if (document_.Failed()) {
        return nullptr;
    }
    const String title = "the " + what + " " + *code;
    if (!registration) {
        Warn(title + " is not known, and does nothing");
        return nullptr;
    }
    Require(registration->ValidNode(node), title + " does not go on this kind of node");

    std::unique_ptr<Product> product = registration->Construct();
    if (const Json& packed = Member(part, kPackedKey); !packed.is_null()) {
        const std::optional<ByteArray> bytes = ParseBase64(packed);
        Unpacker unpacker(bytes ? ByteSpan(*bytes) : ByteSpan());
        product->Unpack(unpacker);
        Require(bytes && unpacker.Ok(), "the packed data of " + title + " is damaged");
    }
    ReadSettings(Member(part, "settings"), *product, title);
    return product;
}

void ExtrasReader::ReadSettings(const Json& settings, Configurable& part, const String& what) {
    if (!settings.is_object()) {
        Require(settings.is_null(), "the settings of " + what + " must be an object");
        return;
    }
    for (const auto& [key, value] : settings.items()) {
        const std::unique_ptr<Setting> setting = FindSetting(part, key);
        Require(setting != nullptr, String(what).append(" has no setting ").append(key));
        if (setting && Assign(*setting, value)) {
            part.SetSetting(*setting);
        } else {
            const String name = "the setting " + key + " of ";
            Require(false, name + what + " cannot be " + value.dump());
        }
    }
}

} // namespace C4::gltf

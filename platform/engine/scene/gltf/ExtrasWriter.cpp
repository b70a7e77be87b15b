#include "platform/engine/base/Packer.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/scene/gltf/Extras.h"
#include "platform/engine/scene/node/Model.h"

#include <glm/gtc/type_ptr.hpp>
#include <nettle/base64.h>

namespace C4::gltf {
namespace {

template <class Vector>
Json VectorToJson(const Vector& vector) {
    return ToJson(std::span(glm::value_ptr(vector), Vector::length()));
}

class ExtrasWriter final : public FieldVisitor {
public:
    explicit ExtrasWriter(Json& extras) : extras_(extras) {}

    void Field(std::string_view key, bool& value) override { Put(key, value); }
    void Field(std::string_view key, int& value) override { Put(key, value); }
    void Field(std::string_view key, float& value) override { Put(key, ToJson(value)); }
    void Field(std::string_view key, String& value) override { Put(key, value); }
    void Field(std::string_view key, Vector3D& value) override { Put(key, VectorToJson(value)); }
    void Field(std::string_view key, ColorRGBA& value) override { Put(key, VectorToJson(value)); }

    void Field(std::string_view key, Array<Point3D>& value) override {
        Json points = Json::array();
        for (const Point3D& point : value) {
            points.push_back(VectorToJson(point));
        }
        Put(key, std::move(points));
    }

    void Choice(std::string_view key, uint32_t& value, std::span<const FieldWord> words) override {
        if (const auto word = std::ranges::find(words, value, &FieldWord::value); word != words.end()) {
            Put(key, word->word);
        }
    }

    void Mask(std::string_view key, uint32_t& value, std::span<const FieldWord>) override { Put(key, value); }
    void Require(bool, std::string_view) override {}

private:
    void Put(std::string_view key, Json value) { extras_[String(key)] = std::move(value); }

    Json& extras_;
};

Json DescribePart(Type type, const auto& part) {
    Packer packer;
    part.Pack(packer);
    String text(BASE64_ENCODE_RAW_LENGTH(packer.GetSize()), '=');
    base64_encode_raw(text.data(), packer.GetSize(), packer.GetBytes().data());
    return {{kTypeKey, Text::TypeToString(type)}, {kPackedKey, text}};
}

} // namespace

Json ToJson(float number) {
    const Json json = Json::parse(Text::FloatToString(number), nullptr, false);
    return json.is_number() ? json : Json(0);
}

Json ToJson(std::span<const float> numbers) {
    Json list = Json::array();
    for (const float number : numbers) {
        list.push_back(ToJson(number));
    }
    return list;
}

Json DescribeNode(Node& node) {
    Json extras = Json::object();
    if (const auto* model = node.As<Model>()) {
        extras[kModelKey] = model->GetModelType();
    }
    ExtrasWriter writer(extras);
    node.VisitFields(writer);

    const Controller* controller = node.GetController();
    if (controller && ControllerRegistration::Find(controller->GetControllerType())) {
        extras[kControllerKey] = DescribePart(controller->GetControllerType(), *controller);
    }
    for (const auto& property : node.GetProperties()) {
        if (PropertyRegistration::Find(property->GetPropertyType())) {
            extras[kPropertiesKey].push_back(DescribePart(property->GetPropertyType(), *property));
        }
    }
    for (const auto& [key, target] : node.GetConnectors()) {
        if (target && !target->GetNodeName().empty()) {
            extras[kConnectorsKey][Text::TypeToString(key)] = target->GetNodeName();
        }
    }
    return extras;
}

} // namespace C4::gltf

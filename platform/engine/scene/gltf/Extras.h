#pragma once

#include "platform/engine/scene/gltf/Document.h"
#include "platform/engine/scene/node/FieldVisitor.h"
#include "platform/engine/scene/node/Node.h"

// The engine's data in the `extras` of a glTF node or scene.

namespace C4::gltf {

constexpr const char* kModelKey = "model";
constexpr const char* kControllerKey = "controller";
constexpr const char* kPropertiesKey = "properties";
constexpr const char* kConnectorsKey = "connectors";
constexpr const char* kTypeKey = "type";
constexpr const char* kPackedKey = "packed";

/// Reads one node's extras into it.
class ExtrasReader final : public FieldVisitor {
public:
    /// `label` says in messages which node it is.
    ExtrasReader(Document& document, const Json& extras, String label)
        : document_(document), extras_(extras), label_(std::move(label)) {}

    /// The node's own values, its controller and its properties.
    void Read(Node& node);
    void ReadConnectors(Node& node, const std::function<Node*(const String& name)>& findNode);
    /// Notes something that the file is loaded in spite of.
    void Warn(std::string_view text) const;

    void Field(std::string_view key, bool& value) override;
    void Field(std::string_view key, int& value) override;
    void Field(std::string_view key, float& value) override;
    void Field(std::string_view key, String& value) override;
    void Field(std::string_view key, Vector3D& value) override;
    void Field(std::string_view key, ColorRGBA& value) override;
    void Field(std::string_view key, Array<Point3D>& value) override;
    void Choice(std::string_view key, uint32_t& value, std::span<const FieldWord> words) override;
    void Mask(std::string_view key, uint32_t& value, std::span<const FieldWord> words) override;
    void Require(bool condition, std::string_view reason) override;

private:
    template <class T, class Parser>
    void Parse(std::string_view key, T& value, std::string_view form, Parser parse);
    Type ReadCode(std::string_view text);
    template <class Product>
    std::unique_ptr<Product> ReadPart(const Json& part, const Node& node, const String& what);
    void ReadSettings(const Json& settings, Configurable& part, const String& what);

    Document& document_;
    const Json& extras_;
    String label_;
};

/// The extras that would make the node again as it is now.
Json DescribeNode(Node& node);

/// A float with no more digits than it takes to read it back.
Json ToJson(float number);
Json ToJson(std::span<const float> numbers);

} // namespace C4::gltf

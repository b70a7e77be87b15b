#include "platform/engine/scene/effect/EffectDefinition.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <set>

namespace C4::eff {

namespace {

using Json = nlohmann::json;

constexpr double kLargestNumber = 1e6;
constexpr float kShortestTime = 1.0f; // ms

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const String& reason) {
    if (!condition) {
        throw Fault(reason);
    }
}

// Each `Convert` tells whether the JSON has the form of the value.

bool Convert(const Json& json, bool& value) {
    value = json == true;
    return json.is_boolean();
}

bool Convert(const Json& json, String& value) {
    value = json.is_string() ? json.get<String>() : "";
    return json.is_string();
}

bool Convert(const Json& json, float& value) {
    const bool valid = json.is_number() && std::abs(json.get<double>()) <= kLargestNumber;
    value = valid ? json.get<float>() : 0.0f;
    return valid;
}

bool Convert(const Json& json, Interval& value) {
    if (json.is_array()) {
        return json.size() == 2 && Convert(json[0], value.first) && Convert(json[1], value.last);
    }
    return Convert(json, value.first) && Convert(json, value.last);
}

bool Convert(const Json& json, Vector3D& value) {
    return json.is_array() && json.size() == 3 && Convert(json[0], value.x) && Convert(json[1], value.y) &&
           Convert(json[2], value.z);
}

bool Convert(const Json& json, ColorRGBA& value) {
    String text;
    if (!Convert(json, text) || text.size() != std::string_view("#rrggbbaa").size() || text[0] != '#') {
        return false;
    }
    uint32_t code = 0;
    const char* end = text.data() + text.size();
    const bool valid = std::from_chars(text.data() + 1, end, code, 16).ptr == end;
    value = ColorRGBA(code >> 24, code >> 16 & 0xFF, code >> 8 & 0xFF, code & 0xFF) / 255.0f;
    return valid;
}

bool Convert(const Json& json, Emitter& emitter);

template <class T>
bool Convert(const Json& json, Array<T>& values) {
    values.assign(json.size(), {});
    for (size_t index = 0; json.is_array() && index < json.size(); ++index) {
        if (!Convert(json[index], values[index])) {
            return false;
        }
    }
    return json.is_array();
}

/// Reads the members of an object, and refuses those that nobody asks for: they are most likely misspelt.
class Members {
public:
    explicit Members(const Json& object) : object_(object) {
        Require(object.is_object(), "an object is expected, not " + String(object.type_name()));
    }

    const Json* Find(const String& key) {
        known_.insert(key);
        const auto member = object_.find(key);
        return member == object_.end() ? nullptr : &*member;
    }

    template <class T>
    Members& Read(const String& key, T& value) {
        const Json* member = Find(key);
        Require(!member || Convert(*member, value), '"' + key + "\" has the wrong form");
        return *this;
    }

    void Finish() const {
        for (const auto& member : object_.items()) {
            Require(known_.contains(member.key()), '"' + member.key() + "\" is not known");
        }
    }

private:
    const Json& object_;
    std::set<String> known_;
};

bool Convert(const Json& json, Emitter& emitter) {
    String blend = "add";
    Members(json)
        .Read("texture", emitter.textureName)
        .Read("blend", blend)
        .Read("attached", emitter.attached)
        .Read("beam", emitter.beam)
        .Read("burst", emitter.burst)
        .Read("rate", emitter.rate)
        .Read("life", emitter.life)
        .Read("offset", emitter.offset)
        .Read("radius", emitter.radius)
        .Read("direction", emitter.direction)
        .Read("spread", emitter.spread)
        .Read("speed", emitter.speed)
        .Read("gravity", emitter.gravity)
        .Read("drag", emitter.drag)
        .Read("streak", emitter.streak)
        .Read("size", emitter.size)
        .Read("colors", emitter.colors)
        .Finish();
    Require(blend == "add" || blend == "alpha", R"("blend" is neither "add" nor "alpha")");
    Require(std::min(emitter.life.first, emitter.life.last) >= kShortestTime, R"("life" is below 1 ms)");
    Require(std::min({emitter.burst, emitter.rate, emitter.drag}) >= 0.0f, R"("burst", "rate" or "drag" is negative)");
    Require(!emitter.colors.empty(), R"("colors" is empty)");
    emitter.additive = blend == "add";
    emitter.direction = NormalizeOr(emitter.direction, K::z_unit);
    return true;
}

EffectDefinition ReadEffect(const Json& json) {
    EffectDefinition effect;
    Members members(json);
    members.Read("emitters", effect.emitters).Read("loop", effect.loop);
    effect.duration = kShortestTime;
    for (const Emitter& emitter : effect.emitters) {
        effect.duration = std::max({effect.duration, emitter.life.first, emitter.life.last});
    }
    members.Read("duration", effect.duration);
    Require(effect.duration >= kShortestTime, R"("duration" is below 1 ms)");
    if (const Json* sound = members.Find("sound")) {
        Members(*sound).Read("name", effect.sound).Read("volume", effect.volume).Finish();
    }
    if (const Json* light = members.Find("light")) {
        Members(*light).Read("color", effect.lightColor).Read("range", effect.lightRange).Finish();
    }
    members.Finish();
    return effect;
}

} // namespace

std::optional<EffectDefinition> EffectDefinition::Parse(std::string_view text, String& error) {
    try {
        return ReadEffect(Json::parse(text));
    } catch (const Json::exception& fault) {
        error = fault.what();
    } catch (const Fault& fault) {
        error = fault.what();
    }
    return std::nullopt;
}

} // namespace C4::eff

#pragma once

#include "platform/engine/base/Types.h"

#include <memory>
#include <string_view>

namespace C4 {

/// One value of a controller or a property as a level designer sees it. A world file names it by its identifier.
class Setting {
public:
    enum class Kind { kHeading, kBoolean, kFloat, kText };

    virtual ~Setting() = default;

    Type GetIdentifier() const { return identifier_; }
    const String& GetTitle() const { return title_; }

    /// This setting as a `T`; null when it is of another kind.
    template <class T>
    const T* As() const {
        return kind_ == T::kKind ? static_cast<const T*>(this) : nullptr;
    }
    template <class T>
    T* As() {
        return kind_ == T::kKind ? static_cast<T*>(this) : nullptr;
    }

protected:
    Setting(Kind kind, Type identifier, std::string_view title) : kind_(kind), identifier_(identifier), title_(title) {}

private:
    Kind kind_;
    Type identifier_;
    String title_;
};

/// A title above a group of settings. It has no value.
class HeadingSetting : public Setting {
public:
    static constexpr Kind kKind = Kind::kHeading;

    HeadingSetting(Type identifier, std::string_view title) : Setting(kKind, identifier, title) {}
};

class BooleanSetting : public Setting {
public:
    static constexpr Kind kKind = Kind::kBoolean;

    BooleanSetting(Type identifier, bool value, std::string_view title)
        : Setting(kKind, identifier, title), value_(value) {}

    bool GetValue() const { return value_; }
    void SetValue(bool value) { value_ = value; }

private:
    bool value_;
};

class FloatSetting : public Setting {
public:
    static constexpr Kind kKind = Kind::kFloat;

    FloatSetting(Type identifier, float value, std::string_view title, float minimum, float maximum, float step)
        : Setting(kKind, identifier, title), value_(value), minimum_(minimum), maximum_(maximum), step_(step) {}

    float GetValue() const { return value_; }
    void SetValue(float value) { value_ = value; }
    float GetMinimum() const { return minimum_; }
    float GetMaximum() const { return maximum_; }
    float GetStep() const { return step_; }

private:
    float value_;
    float minimum_;
    float maximum_;
    float step_;
};

/// What a text setting may hold.
enum class TextFilter { kAny, kInteger, kFloat };

class TextSetting : public Setting {
public:
    static constexpr Kind kKind = Kind::kText;

    TextSetting(Type identifier, std::string_view text, std::string_view title, size_t maxLength,
                TextFilter filter = TextFilter::kAny)
        : Setting(kKind, identifier, title), text_(text.substr(0, maxLength)), maxLength_(maxLength), filter_(filter) {}

    const String& GetText() const { return text_; }
    /// Cuts the text to the setting's length.
    void SetText(std::string_view text) { text_ = text.substr(0, maxLength_); }
    TextFilter GetFilter() const { return filter_; }

private:
    String text_;
    size_t maxLength_;
    TextFilter filter_;
};

/// Something whose values can be listed and changed as settings.
class Configurable {
public:
    virtual ~Configurable() = default;

    virtual int GetSettingCount() const { return 0; }
    /// Null for an index that names no setting.
    virtual std::unique_ptr<Setting> GetSetting(int /*index*/) const { return nullptr; }
    /// A setting with a foreign identifier is ignored.
    virtual void SetSetting(const Setting& /*setting*/) {}
};

} // namespace C4

// Any JSON value, kept as read (numbers by their text, object members in their order), for
// the chart fields whose content the game does not interpret but writes back.
#pragma once

#include "chart/Decimal.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Beatclash::Json {

class AnyValue {
 public:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    // A number's JSON text, exactly as written.
    struct Number {
        std::string text;
        bool operator==(const Number&) const = default;
    };
    using Array = std::vector<AnyValue>;
    using Object = std::vector<std::pair<std::string, AnyValue>>;

    AnyValue() = default;
    explicit AnyValue(bool value) : value_(value) {}
    explicit AnyValue(Number value) : value_(std::move(value)) {}
    explicit AnyValue(std::string value) : value_(std::move(value)) {}
    explicit AnyValue(Array value) : value_(std::move(value)) {}
    explicit AnyValue(Object value) : value_(std::move(value)) {}

    using Variant = std::variant<Null, bool, Number, std::string, Array, Object>;
    const Variant& Get() const { return value_; }
    Variant& Get() { return value_; }

    bool operator==(const AnyValue&) const = default;

 private:
    Variant value_;
};

}  // namespace Beatclash::Json

// A tiny read-only view of a parsed JSON document; never throws.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue();  // a null value
    ~JsonValue();
    JsonValue(const JsonValue&);
    JsonValue& operator=(const JsonValue&);

    Type type() const;
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isNumber() const { return type() == Type::Number; }
    bool isBool() const { return type() == Type::Bool; }
    bool isString() const { return type() == Type::String; }

    // Element count of an array or object, 0 otherwise.
    std::size_t size() const;
    // The i-th element of an array; a null value when out of range or not an array.
    JsonValue at(std::size_t index) const;
    // A member of an object; nullopt when absent or not an object.
    std::optional<JsonValue> member(std::string_view name) const;

    // The value if it has that type, otherwise nullopt.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;
    std::optional<std::string> asString() const;

    struct Impl;

private:
    explicit JsonValue(std::shared_ptr<const Impl> impl);
    std::shared_ptr<const Impl> impl_;

    friend class JsonReader;
};

class JsonReader {
public:
    // Arrays and objects nest at most this deep. A reply cut off inside 65,000 levels (it still
    // passes the HTTP reply cap) took 4 ms of a frame step to refuse; now it stops at this depth.
    static constexpr std::size_t kMaxDepth = 64;

    // Parses the whole text; on failure (nesting past kMaxDepth included) returns nullopt and
    // sets `error` to the parser's message.
    static std::optional<JsonValue> parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine

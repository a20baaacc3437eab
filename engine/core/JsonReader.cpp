// The JSON reader over nlohmann-json, parsed without exceptions so none can reach game code.
#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A node of a parsed document; the document stays alive as long as any value points into it.
struct JsonValue::Impl {
    // Shared by every value taken from the document, so an element or member can outlive the
    // JsonValue it came from.
    std::shared_ptr<const nlohmann::json> document;
    // Points into the tree that document owns. It is set whenever an Impl is made, which is why
    // the accessors test only impl_ before following it.
    const nlohmann::json* node = nullptr;
};

namespace {

// The library's own tree builder, keeping the parser's message instead of throwing it, and
// stopping the parse at a nesting deeper than the reader accepts.
class MessageKeepingSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    // The false turns the library's exceptions off: the base then marks itself errored and returns
    // false where it would have thrown.
    explicit MessageKeepingSax(nlohmann::json& root) : Base(root, false) {}

    // These hide the base's methods rather than override them; they take effect because sax_parse
    // is a template that calls the handler by its own type. The depth is tested before the base
    // builds the container.
    bool start_object(std::size_t elements) { return deeper() && Base::start_object(elements); }
    bool start_array(std::size_t elements) { return deeper() && Base::start_array(elements); }
    bool end_object()
    {
        // Leaving a container gives its level back, so only open ones count: [[],[]] reaches depth
        // 2, not 3.
        --depth_;
        return Base::end_object();
    }
    bool end_array()
    {
        --depth_;
        return Base::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex)
    {
        // The text is kept here because the base, with exceptions off, drops the exception and
        // records only that there was an error.
        message = ex.what();
        return nlohmann::detail::json_sax_dom_parser<nlohmann::json>::parse_error(position,
                                                                                  lastToken, ex);
    }

    std::string message;

private:
    bool deeper()
    {
        // The 64th nested opening passes; the 65th raises depth_ to 65 and returns false, which
        // ends the parse. The parser does not call parse_error for such a stop, so the message is
        // set here.
        if (++depth_ <= JsonReader::kMaxDepth) {
            return true;
        }
        message = "nesting deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
        return false;
    }

    std::size_t depth_ = 0;
};

}  // namespace

JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue::JsonValue(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

JsonValue::Type JsonValue::type() const
{
    if (!impl_) {
        return Type::Null;
    }
    const nlohmann::json& node = *impl_->node;
    if (node.is_boolean()) {
        return Type::Bool;
    }
    if (node.is_number()) {
        return Type::Number;
    }
    if (node.is_string()) {
        return Type::String;
    }
    if (node.is_array()) {
        return Type::Array;
    }
    if (node.is_object()) {
        return Type::Object;
    }
    return Type::Null;
}

std::size_t JsonValue::size() const
{
    // The type test matters because the library reports size 1 for a number, string or boolean.
    if (!impl_ || !(impl_->node->is_array() || impl_->node->is_object())) {
        return 0;
    }
    return impl_->node->size();
}

JsonValue JsonValue::at(std::size_t index) const
{
    if (!impl_ || !impl_->node->is_array() || index >= impl_->node->size()) {
        return {};
    }
    const auto& array = impl_->node->get_ref<const nlohmann::json::array_t&>();
    // The new value copies the document pointer, not the element, so stepping into a large tree
    // stays cheap.
    return JsonValue(std::make_shared<const Impl>(Impl{impl_->document, &array[index]}));
}

std::optional<JsonValue> JsonValue::member(std::string_view name) const
{
    if (!impl_ || !impl_->node->is_object()) {
        return std::nullopt;
    }
    const auto& object = impl_->node->get_ref<const nlohmann::json::object_t&>();
    const auto it = object.find(std::string(name));
    // An absent name gives nullopt, while a member whose value is null gives a JsonValue of type
    // Null.
    if (it == object.end()) {
        return std::nullopt;
    }
    return JsonValue(std::make_shared<const Impl>(Impl{impl_->document, &it->second}));
}

std::optional<double> JsonValue::asNumber() const
{
    if (!impl_) {
        return std::nullopt;
    }
    const nlohmann::json& node = *impl_->node;
    // get_ptr returns null on a type mismatch instead of throwing. The library stores 3.0 as
    // float, 3 as unsigned and -3 as signed, so all three are tried; integers beyond 2^53 may be
    // rounded in the double.
    if (const auto* value = node.get_ptr<const nlohmann::json::number_float_t*>()) {
        return *value;
    }
    // Unsigned first: the library also hands out its signed pointer for an unsigned number.
    if (const auto* value = node.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
        return static_cast<double>(*value);
    }
    if (const auto* value = node.get_ptr<const nlohmann::json::number_integer_t*>()) {
        return static_cast<double>(*value);
    }
    return std::nullopt;
}

std::optional<bool> JsonValue::asBool() const
{
    if (!impl_) {
        return std::nullopt;
    }
    if (const auto* value = impl_->node->get_ptr<const nlohmann::json::boolean_t*>()) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> JsonValue::asString() const
{
    if (!impl_) {
        return std::nullopt;
    }
    if (const auto* value = impl_->node->get_ptr<const nlohmann::json::string_t*>()) {
        return *value;
    }
    return std::nullopt;
}

std::optional<JsonValue> JsonReader::parse(std::string_view text, std::string* error)
{
    auto document = std::make_shared<nlohmann::json>();
    MessageKeepingSax sax(*document);
    // The parse is strict by default, so anything but whitespace after the first value is an
    // error.
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    if (!parsed || sax.is_errored()) {
        if (error) {
            *error = sax.message.empty() ? "invalid JSON" : sax.message;
        }
        return std::nullopt;
    }
    // Taken before document is moved from below; moving the shared_ptr leaves the tree at the same
    // address, so root stays valid.
    const nlohmann::json* root = document.get();
    return JsonValue(
        std::make_shared<const JsonValue::Impl>(JsonValue::Impl{std::move(document), root}));
}

}  // namespace engine

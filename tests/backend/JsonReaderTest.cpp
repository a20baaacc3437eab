// The JSON reader: the shapes the notice reply uses, wrong types, and broken text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/JsonReader.h"

namespace engine {
namespace {

// Parses short JSON texts and checks what the reader hands back, for good input and bad.
// JsonReader::parse gives an optional root and can fill an error string; from the root, values are
// reached by member() and at() and read through typed accessors that give nothing on a mismatch.
// The tests go from well-formed documents to wrong types, lifetime, malformed text and nesting
// depth. They share no state, so their order does not matter.
TEST(JsonReader, ReadsAnArrayOfObjects)
{
    std::string error;
    const auto root = JsonReader::parse(R"([{"x": 37.9, "f0": true, "other": "s"},
                                            {"x": 100, "f0": false}])",
                                        &error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isArray());
    ASSERT_EQ(root->size(), 2u);

    const JsonValue first = root->at(0);
    ASSERT_TRUE(first.isObject());
    EXPECT_EQ(first.size(), 3u);
    EXPECT_DOUBLE_EQ(first.member("x")->asNumber().value(), 37.9);
    // The conversion to int drops the fraction: 37.9 becomes 37, not 38.
    EXPECT_EQ(static_cast<int>(*first.member("x")->asNumber()), 37);
    EXPECT_EQ(first.member("f0")->asBool(), true);
    EXPECT_EQ(first.member("other")->asString(), "s");

    const JsonValue second = root->at(1);
    EXPECT_DOUBLE_EQ(second.member("x")->asNumber().value(), 100.0);
    EXPECT_EQ(second.member("f0")->asBool(), false);
}

TEST(JsonReader, NumbersOfEveryForm)
{
    const auto root = JsonReader::parse("[0, -5, 18446744073709551615, 1e2, -0.5]");
    ASSERT_TRUE(root);
    // The optional itself is compared, and an empty one equals no number, so a zero that was read
    // is told apart from no number at all.
    EXPECT_EQ(root->at(0).asNumber(), 0.0);
    EXPECT_EQ(root->at(1).asNumber(), -5.0);
    // This is 2^64 - 1, which a double cannot hold exactly; the text and the literal both round to
    // 2^64, so they compare equal.
    EXPECT_EQ(root->at(2).asNumber(), 18446744073709551615.0);
    EXPECT_EQ(root->at(3).asNumber(), 100.0);
    EXPECT_EQ(root->at(4).asNumber(), -0.5);
}

TEST(JsonReader, WrongTypesAndMissingPartsGiveNothing)
{
    const auto root = JsonReader::parse(R"({"n": 1, "b": true, "s": "1", "z": null, "a": [1]})");
    ASSERT_TRUE(root);
    // There is no conversion between types: 1 is not true, and the string "1" further down is not
    // a number.
    EXPECT_FALSE(root->member("n")->asBool());
    EXPECT_FALSE(root->member("n")->asString());
    EXPECT_FALSE(root->member("b")->asNumber());
    EXPECT_FALSE(root->member("s")->asNumber());
    // A member written as null is present with type Null, while an absent one gives an empty
    // optional; callers can tell the two apart.
    EXPECT_EQ(root->member("z")->type(), JsonValue::Type::Null);
    EXPECT_FALSE(root->member("z")->asNumber());
    EXPECT_FALSE(root->member("absent"));

    // Array operations on an object and object operations on an array answer safely.
    EXPECT_EQ(root->at(0).type(), JsonValue::Type::Null);
    const JsonValue array = *root->member("a");
    EXPECT_FALSE(array.member("n"));
    EXPECT_EQ(array.at(1).type(), JsonValue::Type::Null);
    EXPECT_EQ(array.at(0).at(0).type(), JsonValue::Type::Null);
    EXPECT_EQ(root->member("n")->size(), 0u);

    const JsonValue empty;
    EXPECT_EQ(empty.type(), JsonValue::Type::Null);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(empty.member("x"));
}

TEST(JsonReader, ValuesOutliveTheirParent)
{
    // Declared outside the block so that it is read after the root it came from has been
    // destroyed.
    JsonValue element;
    {
        const auto root = JsonReader::parse(R"([{"x": 12}])");
        ASSERT_TRUE(root);
        element = root->at(0);
    }
    EXPECT_EQ(element.member("x")->asNumber(), 12.0);
}

TEST(JsonReader, InvalidTextIsAnErrorNotAThrow)
{
    for (const char* text : {"", "{not json", "[1, 2", "[1] trailing", "<html>404</html>",
                             "{\"x\": }", "\"\xff\xfe\"", "[1,]"}) {
        SCOPED_TRACE(text);
        std::string error;
        std::optional<JsonValue> root;
        EXPECT_NO_THROW(root = JsonReader::parse(text, &error));
        EXPECT_FALSE(root);
        EXPECT_FALSE(error.empty());
        // The error pointer may be left out; a failed parse must not need it.
        EXPECT_NO_THROW(JsonReader::parse(text));
    }
}

// Nesting stops at the reader's limit: within it the document reads, past it (a reply a notice
// server could send within the reply cap) the parse ends there with one message.
TEST(JsonReader, NestingPastTheLimitIsAnError)
{
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    std::string error;
    const std::optional<JsonValue> deepest = JsonReader::parse(nested(JsonReader::kMaxDepth));
    ASSERT_TRUE(deepest);
    EXPECT_TRUE(deepest->at(0).isArray());
    // Only the second text is closed properly past the limit among the very long ones; the last
    // two never close. All must give the depth message rather than a syntax error, so the parse
    // has to stop on the way down, before it reaches the end of the text.
    for (const std::string& text :
         {nested(JsonReader::kMaxDepth + 1), nested(32000), std::string(65000, '['),
          std::string(40000, '[') + "{\"x\":" + std::string(20000, '{')}) {
        SCOPED_TRACE(text.size());
        EXPECT_FALSE(JsonReader::parse(text, &error));
        EXPECT_EQ(error, "nesting deeper than 64 levels");
    }
}

}  // namespace
}  // namespace engine

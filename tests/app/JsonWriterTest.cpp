// The JSON writer: texts come out escaped so that any bytes make a valid document, numbers read
// back exactly, and the layout nests as written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "app/observers/JsonReader.h"
#include "app/observers/JsonWriter.h"

namespace {

// One case of the escaping tables. The quoted field holds the complete expected output, outer
// quotes included, and name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Escape {
    const char* name;
    std::string text;
    std::string quoted;
};

// googletest finds this overload through the type's namespace. Without it a failure or a test
// listing would show the struct as raw bytes.
void PrintTo(const Escape& escape, std::ostream* out) {
    *out << escape.name;
}

class Escapes : public testing::TestWithParam<Escape> {};

TEST_P(Escapes, QuoteTheTextAsValidJson) {
    EXPECT_EQ(JsonWriter::Quote(GetParam().text), GetParam().quoted);
}

TEST_P(Escapes, ReadBackAsTheTextWithBrokenBytesReplaced) {
    // The result is not compared with the input text, because a text with broken bytes cannot come
    // back unchanged: each such byte has become a replacement character by then.
    Result<JsonValue> value = JsonValue::Parse(JsonWriter::Quote(GetParam().text));
    ASSERT_TRUE(value.IsOk()) << value.GetFault().message;
    // What the reader gets back is the quoted form's own content, decoded.
    Result<JsonValue> expected = JsonValue::Parse(GetParam().quoted);
    ASSERT_TRUE(expected.IsOk()) << expected.GetFault().message;
    EXPECT_EQ(value->AsString(), expected->AsString());
}

// EF BF BD is the UTF-8 form of U+FFFD. For E2 82 z, the lead byte calls for two continuation
// bytes but z is none, so E2 and 82 each give one U+FFFD and z stays. The control character case
// passes a length of 3, since a plain C string would end at its leading zero byte. Byte 7F stays
// unescaped, as JSON only requires escapes below 20 hex.
INSTANTIATE_TEST_SUITE_P(
    JsonWriter, Escapes,
    testing::Values(Escape{"Plain", "Roll One", R"("Roll One")"}, Escape{"Empty", "", R"("")"},
                    Escape{"QuoteAndBackslash", R"(say "hi" \o/)", R"("say \"hi\" \\o/")"},
                    Escape{"ShortEscapes", "a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
                    Escape{"OtherControlCharacters", std::string("\x00\x01\x1f", 3) + "\x7f",
                           "\"\\u0000\\u0001\\u001f\x7f\""},
                    Escape{"Utf8KeptAsItIs", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2",
                           "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2\""},
                    Escape{"StrayContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
                    Escape{"CutSequenceKeepsWhatFollows", "\xE2\x82z",
                           "\"\xEF\xBF\xBD\xEF\xBF\xBDz\""},
                    Escape{"OverlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    Escape{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    Escape{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                           "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    Escape{"SequenceCutAtTheEnd", "ok\xF0\x9F", "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const testing::TestParamInfo<Escape>& test) { return test.param.name; });

TEST(JsonWriter, NestsObjectsAndArraysWithTwoSpacesALevel) {
    JsonWriter json;
    json.BeginObject();
    json.Key("scene");
    json.Int(2);
    json.Key("faces");
    json.BeginArray();
    json.Int(6);
    json.Int(-1);
    json.EndArray();
    json.Key("none");
    // An array closed with nothing in it stays on its key's line as [], while one with items puts
    // each item and the closing bracket on lines of their own.
    json.BeginArray();
    json.EndArray();
    json.Key("match");
    json.BeginObject();
    json.Key("inProgress");
    json.Bool(false);
    json.Key("selected");
    json.Null();
    json.EndObject();
    // Closing the outermost object also ends the document, which adds the final newline that the
    // expected text has.
    json.EndObject();
    EXPECT_EQ(json.GetText(),
              "{\n"
              "  \"scene\": 2,\n"
              "  \"faces\": [\n"
              "    6,\n"
              "    -1\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"match\": {\n"
              "    \"inProgress\": false,\n"
              "    \"selected\": null\n"
              "  }\n"
              "}\n");
}

TEST(JsonWriter, KeysAreEscapedLikeTexts) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a\"b\n");
    json.String("\x01");
    json.EndObject();
    EXPECT_EQ(json.GetText(), "{\n  \"a\\\"b\\n\": \"\\u0001\"\n}\n");
}

TEST(JsonWriter, DoublesReadBackExactlyAndNonFiniteOnesAreNull) {
    // The values cover a fraction without an exact binary form (1/60), a very large number and the
    // smallest positive double, 5e-324, where too few printed digits or a flush to zero would
    // show.
    const double values[] = {0.0, 1.0 / 60.0, 121.00000631064177, -2.5, 1e300, 5e-324};
    JsonWriter json;
    json.BeginArray();
    for (double value : values) {
        json.Double(value);
    }
    // JSON has no spelling for infinity or NaN, so both must come out as null and still take their
    // places in the array.
    json.Double(std::numeric_limits<double>::infinity());
    json.Double(std::nan(""));
    json.EndArray();

    Result<JsonValue> read = JsonValue::Parse(json.GetText());
    ASSERT_TRUE(read.IsOk()) << read.GetFault().message << "\n" << json.GetText();
    // Six values and two nulls make eight items. The check is fatal because the lines below index
    // up to item 7.
    ASSERT_EQ(read->Size(), std::size(values) + 2);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Exact equality is meant here: a tolerance would hide a lost last digit.
        EXPECT_EQ(read.Value()[i].AsNumber(), values[i]) << i;
    }
    EXPECT_TRUE(read.Value()[std::size(values)].IsNull());
    EXPECT_TRUE(read.Value()[std::size(values) + 1].IsNull());
}

TEST(JsonWriter, ALoneScalarIsAWholeDocument) {
    JsonWriter json;
    json.String("x");
    EXPECT_EQ(json.GetText(), "\"x\"\n");
}

}  // namespace

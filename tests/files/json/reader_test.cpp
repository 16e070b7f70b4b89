// reader_test.cpp: what the JSON reader makes of texts: containers, numbers, literals and the
// special string values, and which texts it refuses.
#include "json_fixture.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "kernel/dictionary/dictionary_internal.h"

namespace {

using namespace vorl::test;

class JsonReader : public JsonTest {};

// What a text gives: the result, and the first value of the top-level array (or "" for none).
struct ValueCase {
    const char *name;
    const char *text;  // an array holding the value
    short type;
    const char *shown;  // a long or float as text, a symbol's or string's text
};

class ReadValues : public JsonReader, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ReadValues, BecomeTheAtomsTheyStandFor)
{
    Parsed p;
    parse_into(p, GetParam().text);
    ASSERT_EQ(p.err, 0) << p.report;
    ASSERT_TRUE(atomisatomarray(&p.result));
    auto *array = reinterpret_cast<_atomarray *>(p.result.value.obj);
    ASSERT_EQ(array->count, 1);
    const atom &a = array->atoms[0];
    const bool is_string = atomisstring(&a);
    EXPECT_EQ(is_string ? short{-1} : a.type, GetParam().type);
    std::string shown;
    if (a.type == AT_LONG || a.type == AT_DOLLAR)
        shown = std::to_string(a.value.longval);
    else if (a.type == AT_FLOAT)
        shown = std::to_string(a.value.floatval);
    else if (a.type == AT_SYMBOL || a.type == AT_DOLLAR_SYMBOL)
        shown = a.value.sym->name;
    else if (is_string)
        shown = string_getptr(reinterpret_cast<_string *>(a.value.obj));
    EXPECT_EQ(shown, GetParam().shown);
}

constexpr short STRING = -1;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadValues,
    ::testing::Values(ValueCase{"Long", "[1]", AT_LONG, "1"}, ValueCase{"MinusZero", "[-0]", AT_LONG, "0"},
                      ValueCase{"FloatPoint", "[1.0]", AT_FLOAT, "1.000000"},
                      ValueCase{"FloatBarePoint", "[1.]", AT_FLOAT, "1.000000"},
                      ValueCase{"Exponent", "[1e5]", AT_FLOAT, "100000.000000"},
                      ValueCase{"LongBeyondRange", "[123456789012345678901234567890]", AT_LONG,
                                "9223372036854775807"},
                      ValueCase{"NegativeLongBeyondRange", "[-9223372036854775809]", AT_LONG,
                                "-9223372036854775808"},
                      ValueCase{"FloatBeyondRange", "[1e400]", AT_FLOAT, "inf"},
                      ValueCase{"NegativeFloatBeyondRange", "[-1.5e999]", AT_FLOAT, "-inf"},
                      ValueCase{"FloatBelowRange", "[1e-400]", AT_FLOAT, "0.000000"},
                      ValueCase{"CapitalExponent", "[2E-3]", AT_FLOAT, "0.002000"},
                      ValueCase{"True", "[true]", AT_LONG, "1"}, ValueCase{"False", "[false]", AT_LONG, "0"},
                      ValueCase{"Null", "[null]", AT_NONE, ""}, ValueCase{"Dollar", "[\"$1\"]", AT_DOLLAR, "1"},
                      ValueCase{"DollarSymbol", "[\"$1x\"]", AT_DOLLAR_SYMBOL, "1x"},
                      ValueCase{"DollarTen", "[\"$10\"]", AT_DOLLAR_SYMBOL, "10"},
                      ValueCase{"DollarTwelve", "[\"$12\"]", STRING, "$12"},
                      ValueCase{"LoneDollar", "[\"$\"]", STRING, "$"},
                      ValueCase{"Semicolon", "[\";\"]", AT_SEMICOLON, ""}, ValueCase{"Comma", "[\",\"]", AT_COMMA, ""},
                      ValueCase{"EscapedSemicolon", "[\"\\u003b\"]", STRING, ";"},
                      ValueCase{"Escapes", "[\"a\\\"b\\\\c\\/d\\n\"]", STRING, "a\"b\\c/d\n"},
                      ValueCase{"UnicodeEscape", "[\"caf\\u00e9\"]", STRING, "caf\xc3\xa9"},
                      ValueCase{"SurrogatesStaySeparate", "[\"\\ud83d\\ude00\"]", STRING,
                                "\xed\xa0\xbd\xed\xb8\x80"},
                      ValueCase{"RawUtf8", "[\"\xe2\x82\xac\"]", STRING, "\xe2\x82\xac"},
                      ValueCase{"ControlBytesVanish", "[\"a\x01\x0c" "b\"]", STRING, "ab"},
                      ValueCase{"BlankInString", "[\"a b\"]", STRING, "a b"}),
    CaseName());

struct ShapeCase {
    const char *name;
    const char *text;
    vorl_err err;
    const char *kind;  // "dictionary", "atomarray" or "" for no value
};

class Shapes : public JsonReader, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, GiveAValueNothingOrAnError)
{
    Parsed p;
    parse_into(p, GetParam().text);
    EXPECT_EQ(p.err, GetParam().err) << p.report;
    const std::string kind = p.result.type == AT_OBJECT ? object_classname(p.result.value.obj)->name : "";
    EXPECT_EQ(kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Shapes,
    ::testing::Values(ShapeCase{"EmptyObject", "{}", 0, "dictionary"}, ShapeCase{"EmptyArray", "[]", 0, "atomarray"},
                      ShapeCase{"Empty", "", 0, ""}, ShapeCase{"Blank", "   ", 0, ""},
                      ShapeCase{"Unfinished", "{", 0, ""}, ShapeCase{"UnfinishedMember", "{\"a\":", 0, ""},
                      ShapeCase{"ExtraComma", "{\"a\":1,}", -1, ""}, ShapeCase{"BareNumber", "5", -1, ""},
                      ShapeCase{"BareString", "\"x\"", -1, ""}, ShapeCase{"BareLiteral", "true", -1, ""},
                      ShapeCase{"ByteOrderMark", "\xef\xbb\xbf{}", -1, ""},
                      ShapeCase{"StopsAfterValue", "{\"a\":true", -1, ""},
                      ShapeCase{"LeadingZero", "[01]", -1, ""}, ShapeCase{"ZeroExponent", "[0e1]", -1, ""},
                      ShapeCase{"EmptyExponent", "[1e]", -1, ""}, ShapeCase{"LoneMinus", "[-]", -1, ""},
                      ShapeCase{"RawTabInString", "[\"a\tb\"]", -1, ""},
                      ShapeCase{"LoneNbspBetweenTokens", "[1,\xa0" "2]", 0, "atomarray"},
                      ShapeCase{"NbspInsideCharacter", "[\"\xc2\xa0\"]", 0, "atomarray"},
                      ShapeCase{"LoneNbspInString", "[\"\xa0\"]", -1, ""},
                      ShapeCase{"SecondValue", "{}{}", -1, ""}),
    CaseName());

TEST_F(JsonReader, UnfinishedTextsLeaveNothingBehind)
{
    // Open containers of a text that simply stops are freed: the leak checker sees any left.
    for (const char *text : {"{", "{\"a\":", "{\"a\":[1,{\"b\":", "[[[\"x"}) {
        Parsed p;
        parse_into(p, text);
        EXPECT_EQ(p.err, 0) << text;
        EXPECT_EQ(p.result.type, AT_NONE) << text;
    }
}

TEST_F(JsonReader, RepeatedKeyKeepsItsFirstPlaceAndTheLastValue)
{
    Parsed p;
    parse_into(p, R"({"a":1,"b":2,"a":3})");
    ASSERT_EQ(p.err, 0);
    auto *d = reinterpret_cast<_dictionary *>(p.result.value.obj);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(keys[0], gensym("a"));
    dictionary_freekeys(d, count, keys);
    long a = 0;
    dictionary_getlong(d, gensym("a"), &a);
    EXPECT_EQ(a, 3);
    atom null_value;
    Parsed q;
    parse_into(q, R"({"n":null})");
    dictionary_getatom(reinterpret_cast<_dictionary *>(q.result.value.obj), gensym("n"), &null_value);
    EXPECT_EQ(null_value.type, AT_NONE);
}

TEST_F(JsonReader, DictionariesItMakesAreUnlockedAndLargeOnesSizedFromTheirKeys)
{
    std::string text = "{";
    for (int i = 0; i < 1000; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":\"" + std::string(250, 'v') + "\"";
    text += "}";
    ASSERT_GE(text.size(), 250000u);
    Parsed p;
    parse_into(p, text);
    ASSERT_EQ(p.err, 0);
    auto *d = reinterpret_cast<_dictionary *>(p.result.value.obj);
    EXPECT_EQ(d->locking, 0);
    EXPECT_EQ(d->keys->slotcount, 113);
    EXPECT_EQ(dictionary_getentrycount(d), 1000);
}

// Floats read back exactly as the general conversion gives them, whichever way the reader takes.
TEST_F(JsonReader, FloatsAreTheNearestDoubles)
{
    const char *const texts[] = {"0.1", "-0.0", "1.", "97.375", "123.456000000000003", "0.30000000000000004",
                                 "9007199254740993.0", "1e5", "2E-3", "-1.7976931348623157e308",
                                 "0.0000000000000000000001", "123456789012345678.5", "3.141592653589793",
                                 "0.000244140625", "17.99999999999999999999"};
    for (const char *text : texts) {
        Parsed p;
        parse_into(p, std::string("[") + text + "]");
        ASSERT_EQ(p.err, 0) << text;
        const atom &a = reinterpret_cast<_atomarray *>(p.result.value.obj)->atoms[0];
        ASSERT_EQ(a.type, AT_FLOAT) << text;
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_EQ(std::memcmp(&a.value.floatval, &expected, sizeof expected), 0) << text;
    }
}

// The sizes of every dictionary of a large text: each from the colons at its own level, the default
// for every dictionary opened after one that holds a nesting more than 10 levels deep.
TEST_F(JsonReader, LargeTextsSizeEachDictionaryFromItsOwnKeys)
{
    const auto keys = [](int count, const std::string &value) {
        std::string members;
        for (int i = 0; i < count; ++i)
            members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + value;
        return members;
    };
    const std::string nested_deep = "{\"x\":{\"y\":{\"z\":{\"w\":{\"v\":{\"u\":{\"t\":{\"s\":{\"r\":{\"q\":{\"p\":1}}}}}}}}}}}";
    const std::string padding = std::string(300000, ' ');
    const auto slots = [&](const std::string &text, std::initializer_list<const char *> path) {
        Parsed p;
        parse_into(p, text + padding);
        EXPECT_EQ(p.err, 0) << p.report;
        atom at = p.result;
        for (const char *step : path) {
            if (at.type == AT_OBJECT && object_classname(at.value.obj) == gensym("atomarray"))
                at = reinterpret_cast<_atomarray *>(at.value.obj)->atoms[std::atoi(step)];
            else
                dictionary_getatom(reinterpret_cast<_dictionary *>(at.value.obj), gensym(step), &at);
        }
        return vorl::dictionary::slot_count(reinterpret_cast<_dictionary *>(at.value.obj));
    };
    const long default_slots = slots("{}", {});
    EXPECT_EQ(slots("{\"a\":{" + keys(600, "1") + "}}", {"a"}), 113);
    EXPECT_EQ(slots("{" + keys(600, "{}") + "}", {}), 113);
    // Colons and braces inside strings count, as they always have.
    EXPECT_EQ(slots("{\"s\":\"" + std::string(10000, ':') + "\"}", {}), 557);
    EXPECT_EQ(slots("{\"a\":{\"s\":\"{\"," + keys(600, "1") + "}}", {"a"}), default_slots);
    EXPECT_EQ(slots("[{" + keys(600, "1") + "},{" + keys(600, "1") + "}]", {"1"}), 113);
    EXPECT_EQ(slots("[{" + keys(600, "1") + "," + nested_deep.substr(1, nested_deep.size() - 2) + "},{" +
                        keys(600, "1") + "}]",
                    {"0"}),
              113);
    EXPECT_EQ(slots("[{" + keys(600, "1") + "," + nested_deep.substr(1, nested_deep.size() - 2) + "},{" +
                        keys(600, "1") + "}]",
                    {"1"}),
              default_slots);
}

}  // namespace

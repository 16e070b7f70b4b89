// reader_test.cpp: what the JSON reader makes of texts: containers, numbers, literals and the
// special string values, and which texts it refuses.
#include "json_fixture.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "files/json/jsonreader_internal.h"
#include "files/json/jsonreader_tables.h"
#include "kernel/dictionary/dictionary_build.h"

namespace {

using namespace vorl::test;

class JsonReader : public JsonTest {};

// What a text gives: the result, and the first value of the top-level array (or "" for none).
struct ReadCase {
    const char *name;
    const char *text;  // an array holding the value
    short type;
    const char *shown;  // a long or float as text, a symbol's or string's text
};

class ReadValues : public JsonReader, public ::testing::WithParamInterface<ReadCase> {};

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
    // A string's length is that of its text, which an escaped zero byte ends.
    if (is_string) {
        EXPECT_EQ(reinterpret_cast<_string *>(a.value.obj)->length, static_cast<int64_t>(shown.size()));
    }
}

constexpr short STRING = -1;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadValues,
    ::testing::Values(ReadCase{"Long", "[1]", AT_LONG, "1"}, ReadCase{"MinusZero", "[-0]", AT_LONG, "0"},
                      ReadCase{"FloatPoint", "[1.0]", AT_FLOAT, "1.000000"},
                      ReadCase{"FloatBarePoint", "[1.]", AT_FLOAT, "1.000000"},
                      ReadCase{"Exponent", "[1e5]", AT_FLOAT, "100000.000000"},
                      ReadCase{"LongBeyondRange", "[123456789012345678901234567890]", AT_LONG,
                                "9223372036854775807"},
                      ReadCase{"NegativeLongBeyondRange", "[-9223372036854775809]", AT_LONG,
                                "-9223372036854775808"},
                      ReadCase{"FloatBeyondRange", "[1e400]", AT_FLOAT, "inf"},
                      ReadCase{"NegativeFloatBeyondRange", "[-1.5e999]", AT_FLOAT, "-inf"},
                      ReadCase{"FloatBelowRange", "[1e-400]", AT_FLOAT, "0.000000"},
                      ReadCase{"CapitalExponent", "[2E-3]", AT_FLOAT, "0.002000"},
                      ReadCase{"True", "[true]", AT_LONG, "1"}, ReadCase{"False", "[false]", AT_LONG, "0"},
                      ReadCase{"Null", "[null]", AT_NONE, ""}, ReadCase{"Dollar", "[\"$1\"]", AT_DOLLAR, "1"},
                      ReadCase{"DollarSymbol", "[\"$1x\"]", AT_DOLLAR_SYMBOL, "1x"},
                      ReadCase{"DollarTen", "[\"$10\"]", AT_DOLLAR_SYMBOL, "10"},
                      ReadCase{"DollarTwelve", "[\"$12\"]", STRING, "$12"},
                      ReadCase{"LoneDollar", "[\"$\"]", STRING, "$"},
                      ReadCase{"Semicolon", "[\";\"]", AT_SEMICOLON, ""}, ReadCase{"Comma", "[\",\"]", AT_COMMA, ""},
                      ReadCase{"EscapedSemicolon", "[\"\\u003b\"]", STRING, ";"},
                      ReadCase{"EscapedZeroEndsTheString", "[\"ab\\u0000cd\"]", STRING, "ab"},
                      ReadCase{"Escapes", "[\"a\\\"b\\\\c\\/d\\n\"]", STRING, "a\"b\\c/d\n"},
                      ReadCase{"UnicodeEscape", "[\"caf\\u00e9\"]", STRING, "caf\xc3\xa9"},
                      ReadCase{"SurrogatesStaySeparate", "[\"\\ud83d\\ude00\"]", STRING,
                                "\xed\xa0\xbd\xed\xb8\x80"},
                      ReadCase{"RawUtf8", "[\"\xe2\x82\xac\"]", STRING, "\xe2\x82\xac"},
                      ReadCase{"ControlBytesVanish", "[\"a\x01\x0c" "b\"]", STRING, "ab"},
                      ReadCase{"BlankInString", "[\"a b\"]", STRING, "a b"}),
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

// The dictionary a text reads as, or null (a failure reported) when it reads as anything else.
_dictionary *read_object(Parsed &p, const std::string &text)
{
    parse_into(p, text);
    EXPECT_EQ(p.err, 0) << p.report;
    const bool object =
        p.err == 0 && p.result.type == AT_OBJECT && object_classname(p.result.value.obj) == gensym("dictionary");
    return object ? reinterpret_cast<_dictionary *>(p.result.value.obj) : nullptr;
}

// An object of count members "k0" … whose member at again repeats the key of the one at first; the
// repeated key keeps the first one's place and takes the later value, and the value it replaced (an
// object) is freed, which the leak checker sees. Keys are compared side by side among an object's
// first members and found among its entries past them.
TEST_F(JsonReader, RepeatedKeysAnywhereInAnObjectKeepTheirPlaceAndTakeTheLastValue)
{
    struct Case {
        int count, first, again;
    };
    for (const Case c : {Case{2, 0, 1}, Case{8, 3, 7}, Case{12, 0, 11}, Case{16, 2, 15}, Case{20, 1, 16},
                         Case{20, 15, 17}, Case{40, 30, 39}, Case{40, 0, 39}}) {
        SCOPED_TRACE(testing::Message() << c.count << " members, " << c.first << " again at " << c.again);
        std::string text = "{";
        for (int i = 0; i < c.count; ++i) {
            const int key = i == c.again ? c.first : i;
            text += (i ? ",\"k" : "\"k") + std::to_string(key) + "\":";
            text += i == c.first ? "{\"replaced\":[1,2]}" : std::to_string(i);
        }
        Parsed p;
        _dictionary *d = read_object(p, text + "}");
        ASSERT_NE(d, nullptr);
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(d, &count, &keys);
        ASSERT_EQ(count, c.count - 1);
        for (int i = 0, k = 0; i < c.count; ++i) {
            if (i == c.again)
                continue;
            EXPECT_EQ(keys[k], gensym(("k" + std::to_string(i)).c_str())) << "key " << k;
            ++k;
        }
        dictionary_freekeys(d, count, keys);
        atom value{};
        ASSERT_EQ(dictionary_getatom(d, gensym(("k" + std::to_string(c.first)).c_str()), &value), 0);
        EXPECT_EQ(value.type, AT_LONG);
        EXPECT_EQ(atom_getlong(&value), c.again);
    }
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

// A text too small for the size scan leaves an object's key table at the default size, grown as its
// keys come: to the size a dictionary given the same keys one by one has.
TEST_F(JsonReader, KeyTablesOfManyKeysGrowAsTheyWouldKeyByKey)
{
    for (const int count : {944, 945, 6224, 6225, 7000}) {
        SCOPED_TRACE(testing::Message() << count << " keys");
        std::string text = "{";
        _dictionary *expected = dictionary_new();
        for (int i = 0; i < count; ++i) {
            const std::string key = "k" + std::to_string(i);
            text += (i ? ",\"" : "\"") + key + "\":" + std::to_string(i);
            dictionary_appendlong(expected, gensym(key.c_str()), i);
        }
        ASSERT_LT(text.size(), 250000u);
        Parsed p;
        _dictionary *d = read_object(p, text + "}");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->keys->slotcount, expected->keys->slotcount);
        EXPECT_EQ(dictionary_getentrycount(d), count);
        object_free(expected);
    }
}

// Strings are looked at many bytes at a time: whatever ends or interrupts a run of plain bytes (an
// escape, a quote, a byte past ASCII, a lone 0xA0) is met at every place within and across those
// bytes, in keys and in values alike.
TEST_F(JsonReader, StringsReadAlikeWhereverTheirSpecialBytesStand)
{
    struct Case {
        const char *name;
        const char *inserted;  // as the text holds it
        const char *read;      // as the string holds it; null: the text is refused
    };
    const Case cases[] = {{"Escape", "\\n", "\n"},           {"UnicodeEscape", "\\u00e9", "\xc3\xa9"},
                          {"TwoByteCharacter", "\xc3\xa9", "\xc3\xa9"}, {"NbspCharacter", "\xc2\xa0", "\xc2\xa0"},
                          {"EscapedQuote", "\\\"", "\""},       {"LoneNbsp", "\xa0", nullptr},
                          {"RawTab", "\t", nullptr}};
    for (const Case &c : cases) {
        for (std::size_t before = 0; before < 40; ++before) {
            SCOPED_TRACE(testing::Message() << c.name << " after " << before << " bytes");
            const std::string text = std::string(before, 'a') + c.inserted + std::string(20, 'b');
            const std::string object = "{\"" + text + "\":\"" + text + "\"}";
            Parsed p;
            if (!c.read) {
                parse_into(p, object);
                EXPECT_EQ(p.err, -1);
                continue;
            }
            _dictionary *d = read_object(p, object);
            ASSERT_NE(d, nullptr);
            const std::string read = std::string(before, 'a') + c.read + std::string(20, 'b');
            atom value{};
            ASSERT_EQ(dictionary_getatom(d, gensym(read.c_str()), &value), 0);
            EXPECT_STREQ(text_of(value), read.c_str());
        }
    }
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

// A control byte vanishes wherever it stands, so a text with one inserted anywhere (outside a UTF-8
// character and the hexadecimal digits of a \u escape, which are read as the four bytes before
// the last) must give the value of the plain text, written alike: the plain text is read whole on
// the quick road, the other handed to the table where the byte stands, after much has been built.
TEST_F(JsonReader, AControlByteAnywhereLeavesTheValueAsItWas)
{
    const char *const texts[] = {
        R"({"a":[1,-2.5,1e3,0.e1,-0,1.,true,false,null,"x\"y\u00e9\/",";","$1","$1x",[],{}],"b":{"c":{"d":"e"}},"a":7})",
        "[\r\n\t{ \"k\" : [ 1.5, 2 ] , \"k\" : \"caf\xc3\xa9\" }\n\t]",
        R"({"ab":1,"a":2,"a\u0062":3,"":4,"b":{"ab":{"a":5}}})",
    };
    for (const std::string text : texts) {
        Parsed plain;
        parse_into(plain, text);
        ASSERT_EQ(plain.err, 0) << plain.report;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const std::size_t escape = text.rfind("\\u", at);
            if ((at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80) ||
                (escape != std::string::npos && at > escape + 2 && at < escape + 6))
                continue;
            Parsed disturbed;
            parse_into(disturbed, text.substr(0, at) + '\x01' + text.substr(at));
            ASSERT_EQ(disturbed.err, 0) << disturbed.report;
            EXPECT_EQ(difference(plain.result, disturbed.result), "") << text << " at " << at;
            EXPECT_EQ(written(plain.result, 0), written(disturbed.result, 0)) << text << " at " << at;
        }
    }
}

// Keys are symbols of their text, however written; a key that begins another is not taken for it.
TEST_F(JsonReader, KeysAreTheSymbolsOfTheirText)
{
    Parsed p;
    parse_into(p, R"({"ab":1,"a":2,"a\u0062":3,"abc":4,"\u0061":5})");
    ASSERT_EQ(p.err, 0) << p.report;
    auto *d = reinterpret_cast<_dictionary *>(p.result.value.obj);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(keys[0]->name, "ab");
    EXPECT_STREQ(keys[1]->name, "a");
    EXPECT_STREQ(keys[2]->name, "abc");
    dictionary_freekeys(d, count, keys);
    long ab = 0, a = 0;
    dictionary_getlong(d, gensym("ab"), &ab);
    dictionary_getlong(d, gensym("a"), &a);
    EXPECT_EQ(ab, 3);
    EXPECT_EQ(a, 5);
}

// After a text read to its end, the reader tells where it stopped as the byte loop counts: the line
// (CR LF one break), the character after the last break, the last key read.
struct StopCase {
    const char *name;
    const char *text;
    int64_t line;
    int64_t character;
    int64_t line_start;
    const char *key;
};

class WhereReadingStopped : public JsonReader, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WhereReadingStopped, IsTheEndOfTheText)
{
    t_jsonreader *reader = jsonreader_new();
    atom result{};
    const std::string text = GetParam().text;
    ASSERT_EQ(jsonreader_parse_len(reader, text.data(), static_cast<long>(text.size()), &result), 0);
    object_free(result.value.obj);
    const auto *x = reinterpret_cast<const _jsonreader *>(reader);
    EXPECT_EQ(x->position, static_cast<int64_t>(text.size()));
    EXPECT_EQ(x->line, GetParam().line);
    EXPECT_EQ(x->character, GetParam().character);
    EXPECT_EQ(x->line_start, GetParam().line_start);
    EXPECT_STREQ(x->key ? x->key->name : "", GetParam().key);
    EXPECT_EQ(x->state, vorl::json::VALUE_DONE);
    EXPECT_EQ(x->final_kind, vorl::json::K_DONE);
    object_free(reader);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WhereReadingStopped,
    ::testing::Values(StopCase{"OneLine", "{}", 1, 3, 0, ""}, StopCase{"LineFeedAtTheEnd", "{\"a\":1}\n", 2, 1, 7, "a"},
                      StopCase{"MixedBreaks", "[\r\n1,\r2\n]", 4, 2, 7, ""},
                      StopCase{"LastKeyInTextOrder", "{\"a\":{\"b\":1},\"c\":{}}", 1, 21, 0, "c"},
                      StopCase{"BlanksAfterTheValue", "\t{ \"a\" : [ 1 ] }\r\n  ", 2, 3, 17, "a"}),
    CaseName());

}  // namespace

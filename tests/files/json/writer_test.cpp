// writer_test.cpp: the JSON writer's layout, indented and compact, and how it writes single values.
#include "json_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/kernel/atom_values.h"

namespace {

using namespace vorl::test;

// "%0.15f" with trailing zeros removed while more than one decimal is left.
std::string fifteen_decimals_trimmed(double value)
{
    // Room for the longest finite double: 309 digits before the point, the point, 15 decimals, a
    // sign and the terminator come to 327 characters.
    char text[400];
    std::snprintf(text, sizeof text, "%0.15f", value);
    std::string trimmed = text;
    // The limit keeps the point and one digit after it: "3.000000000000000" shrinks to "3.0" and
    // stops, while "123.456000000000003" ends in a 3 and loses nothing.
    while (trimmed.size() > trimmed.find('.') + 2 && trimmed.back() == '0')
        trimmed.pop_back();
    return trimmed;
}

// The expected texts in these tests are compared byte for byte, odd spacing included, so any
// change to the writer's whitespace shows up here.
class JsonWriter : public JsonTest {
protected:
    // patcher: { fileversion 1, appversion { major 9 }, rect [34. 87. 640. 480.] }
    _dictionary *patcher_example()
    {
        _dictionary *top = dictionary_new();
        _dictionary *patcher = dictionary_new();
        _dictionary *appversion = dictionary_new();
        // The dictionaries are filled in a different order from the one they are written in. What
        // decides the output is the order in which keys are appended to each parent.
        dictionary_appendlong(appversion, gensym("major"), 9);
        dictionary_appendlong(patcher, gensym("fileversion"), 1);
        dictionary_appenddictionary(patcher, gensym("appversion"), &appversion->ob);
        const atom rect[] = {float_atom(34), float_atom(87), float_atom(640), float_atom(480)};
        dictionary_appendatoms(patcher, gensym("rect"), 4, rect);
        dictionary_appenddictionary(top, gensym("patcher"), &patcher->ob);
        return top;
    }
};

TEST_F(JsonWriter, IndentedLayoutOfNestedDictionaries)
{
    _dictionary *d = patcher_example();
    // A nested dictionary writes its own indent before its opening brace, even after "key : ", and
    // a newline after its closing one. That is why tabs follow the colon, the comma after
    // appversion stands on a line alone, and a blank line follows patcher.
    EXPECT_EQ(written(obj(d), 1), "{\n"
                                  "\t\"patcher\" : \t{\n"
                                  "\t\t\"fileversion\" : 1,\n"
                                  "\t\t\"appversion\" : \t\t{\n"
                                  "\t\t\t\"major\" : 9\n"
                                  "\t\t}\n"
                                  ",\n"
                                  "\t\t\"rect\" : [ 34.0, 87.0, 640.0, 480.0 ]\n"
                                  "\t}\n"
                                  "\n"
                                  "}\n");
    // In the compact layout each dictionary ends with a space after its brace. This gives "} ,"
    // between entries, two spaces between the last braces, and a space at the very end.
    EXPECT_EQ(written(obj(d), 0),
              R"({ "patcher" : { "fileversion" : 1, "appversion" : { "major" : 9 } , "rect" : [ 34.0, 87.0, 640.0, 480.0 ] }  } )");
    object_free(d);
}

// Externals make the writer by class name and choose the layout through its long attribute.
TEST_F(JsonWriter, FormatIsALongAttributeThatStartsIndented)
{
    symbol *format = gensym("format");
    auto *writer = static_cast<t_jsonwriter *>(object_new(gensym("nobox"), gensym("jsonwriter")));
    ASSERT_NE(writer, nullptr);
    // The attribute must exist as an object before its value means anything, hence the ASSERT
    // ahead of the get and set calls.
    ASSERT_NE(object_attr_get(writer, format), nullptr);
    EXPECT_EQ(object_attr_getlong(writer, format), 1);
    // The layout is chosen before anything is written, since the writer builds its text as the
    // write calls come in.
    EXPECT_EQ(object_attr_setlong(writer, format, 0), 0);
    EXPECT_EQ(object_attr_getlong(writer, format), 0);
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("a"), 1);
    jsonwriter_writedictionary(writer, &d->ob);
    char **out = nullptr;
    // The handle is not freed here: it stays with the writer, which was not told to detach it, so
    // it must be read before object_free(writer).
    jsonwriter_getoutput(writer, &out);
    EXPECT_STREQ(*out, "{ \"a\" : 1 } ");
    object_free(writer);
    object_free(d);
}

TEST_F(JsonWriter, IndentedLayoutOfDictionariesInAnArray)
{
    _dictionary *top = dictionary_new();
    _dictionary *one = dictionary_new();
    _dictionary *two = dictionary_new();
    dictionary_appendlong(one, gensym("id"), 1);
    dictionary_appendlong(two, gensym("id"), 2);
    const atom boxes[] = {obj(one), obj(two)};
    dictionary_appendatoms(top, gensym("boxes"), 2, boxes);
    // The array itself stays on one line, but each dictionary in it brings its own indent and line
    // ends. So two tabs follow "[ ", and the comma and the closing bracket each begin a new line.
    EXPECT_EQ(written(obj(top), 1), "{\n"
                                    "\t\"boxes\" : [ \t\t{\n"
                                    "\t\t\t\"id\" : 1\n"
                                    "\t\t}\n"
                                    ", \t\t{\n"
                                    "\t\t\t\"id\" : 2\n"
                                    "\t\t}\n"
                                    " ]\n"
                                    "}\n");
    object_free(top);
}

TEST_F(JsonWriter, EmptyContainers)
{
    _dictionary *d = dictionary_new();
    // The newline after the opening brace and the one before the closing brace are both written
    // even with no entries between them, which leaves an empty line.
    EXPECT_EQ(written(obj(d), 1), "{\n\n}\n");
    _atomarray *a = atomarray_new(0, nullptr);
    // The opening "[ " and the closing " ]" each bring their space, so an empty array has two
    // spaces inside.
    EXPECT_EQ(written(obj(a), 1), "[  ]");
    object_free(d);
    object_free(a);
}

// One row of the table below. The atom comes from a function, so symbols are made while the test
// runs and not when the table is built at program start. err is what jsonwriter_writeatom must
// return, and text is expected even when that is an error.
struct WrittenCase {
    const char *name;
    atom (*make)();
    const char *text;
    vorl_err err;
};

atom symbol_of(const char *text)
{
    atom a{};
    atom_setsym(&a, gensym(text));
    return a;
}

// Sets the type and the raw long directly, for atom types that the other helpers do not make, such
// as a dollar atom whose long is its number: 3 is written as "$3".
atom of_type(short type, long value)
{
    atom a{};
    a.type = type;
    a.value.longval = value;
    return a;
}

// Adding the parameter interface to the fixture runs the one test body below once for each row of
// the table.
class WrittenValues : public JsonWriter, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(WrittenValues, AreWrittenAsJson)
{
    const atom a = GetParam().make();
    t_jsonwriter *writer = jsonwriter_new();
    // Result and text are checked separately because a failing atom still leaves text in the
    // output: a semicolon atom returns -1 and writes ";" all the same.
    EXPECT_EQ(jsonwriter_writeatom(writer, &a), GetParam().err);
    char **out = nullptr;
    jsonwriter_getoutput(writer, &out);
    EXPECT_STREQ(*out, GetParam().text);
    object_free(writer);
}

INSTANTIATE_TEST_SUITE_P(
    Atoms, WrittenValues,
    ::testing::Values(WrittenCase{"Half", [] { return float_atom(0.5); }, "0.5", 0},
                      WrittenCase{"Three", [] { return float_atom(3.0); }, "3.0", 0},
                      WrittenCase{"Tiny", [] { return float_atom(1e-20); }, "0.0", 0},
                      WrittenCase{"FifteenDecimals", [] { return float_atom(123.456); }, "123.456000000000003", 0},
                      WrittenCase{"Negative", [] { return long_atom(-42); }, "-42", 0},
                      WrittenCase{"Nothing", [] { return atom{}; }, "null", 0},
                      WrittenCase{"Semicolon", [] { return symbol_of(";"); }, "\"\\u003b\"", 0},
                      WrittenCase{"Comma", [] { return symbol_of(","); }, "\"\\u002c\"", 0},
                      WrittenCase{"DollarSign", [] { return symbol_of("$"); }, "\"\\u0024\"", 0},
                      WrittenCase{"Escaped", [] { return symbol_of("a\"b\\c\n\t\r\b\x0c"); },
                                "\"a\\\"b\\\\c\\n\\t\\r\\b\x0c\"", 0},
                      WrittenCase{"SemicolonAtom", [] { return of_type(AT_SEMICOLON, 0); }, "\";\"", -1},
                      WrittenCase{"DollarAtom", [] { return of_type(AT_DOLLAR, 3); }, "\"$3\"", -1},
                      WrittenCase{"UnsupportedType", [] { return of_type(AT_VARARGS, 0); }, "null", -1}),
    CaseName());

TEST_F(JsonWriter, InfinityIsWrittenAsZeroWithAWarning)
{
    // JSON has no way to write infinity, so a number takes its place and the text can still be
    // parsed; the posted warning is the sign that a value was lost.
    EXPECT_EQ(written(float_atom(1.0 / 0.0), 1), "0.0");
    EXPECT_TRUE(was_posted("detected out-of-range float value (inf or nan) when writing JSON file, replacing with 0"));
}

// Every float comes out as fifteen decimals with trailing zeros trimmed down to one, whichever way
// the writer takes to its text.
TEST_F(JsonWriter, FloatsAreFifteenDecimalsTrimmed)
{
    // The list mixes exact 256ths with values that are not, and sits on the edges:
    // 35184372088831.99609375 is 2^45 - 1/256, and from 2^45 on a double no longer holds every
    // 256th. 4503599627370495.5 is the last double below 2^52. Negative zero must keep its sign
    // and give "-0.0".
    const double values[] = {0.0, -0.0, 1.0 / 256, -1.0 / 256, 12.5, -0.125, 97.375, 640.0, 0.1, -2.3,
                             1e-9, 4503599627370495.5, 35184372088831.99609375, 35184372088832.5, 1e17 + 64,
                             -123456789.00390625, 1e300, 6.02214076e23, 0.000244140625};
    for (const double value : values)
        EXPECT_EQ(written(float_atom(value), 1), fifteen_decimals_trimmed(value)) << value;
}

// Whole numbers of 256ths take their decimals from a table: each of the 256 must be right, after
// whole parts of every length the quick way takes, of either sign.
TEST_F(JsonWriter, EveryWhole256thIsFifteenDecimalsTrimmed)
{
    // Each sum below is exact in a double, since even the largest whole part leaves more than the
    // eight bits that k / 256 needs. So k = 1 after 7 must give exactly 7.00390625.
    for (const double whole : {0.0, 7.0, 65536.0, 156249999999.0}) {
        for (int k = 0; k < 256; ++k) {
            // The sign multiplies the finished sum, so with whole and k both 0 the negative pass
            // checks -0.0 as well.
            for (const double sign : {1.0, -1.0}) {
                const double value = sign * (whole + k / 256.0);
                EXPECT_EQ(written(float_atom(value), 1), fifteen_decimals_trimmed(value)) << value;
            }
        }
    }
}

TEST_F(JsonWriter, LongStringsAreWrittenWhole)
{
    // Nothing in the text needs escaping, so the output must be exactly the 20000 characters and
    // two quotes; a fixed buffer along the way would cut it short.
    const std::string text(20000, 'q');
    EXPECT_EQ(written(symbol_of(text.c_str()), 1), "\"" + text + "\"");
}

// A text that outgrows a megabyte goes on in blocks of its own, joined into the output handle when it
// is taken; an array of numbers with a string longer than a block among them crosses several blocks.
class LargeOutput : public JsonTest {
protected:
    // The numbers and their separators alone come to more than two million characters, so they
    // cross a megabyte boundary even without the long string.
    static constexpr int64_t numbers = 300000;

    // The array (which owns its "string") and its text as the writer lays an array out:
    // "[ 0, 1, \"qq...\", 2, ... ]".
    _atomarray *make_array(int64_t first, std::string &text)
    {
        // 3 << 20 is 3145728 characters, three times a megabyte, so the string cannot fit in a
        // single block of that size.
        const std::string long_text(3u << 20, 'q');
        std::vector<atom> atoms;
        text = "[ ";
        for (int64_t i = 0; i < numbers; ++i) {
            if (i)
                text += ", ";
            // The string goes in ahead of element 100000, with the numbers on both sides of it.
            // The array therefore holds one atom more than numbers, and the string brings its own
            // separator to the text.
            if (i == numbers / 3) {
                atoms.push_back(obj(string_new(long_text.c_str())));
                text += "\"" + long_text + "\", ";
            }
            atoms.push_back(long_atom(first + i));
            text += std::to_string(first + i);
        }
        text += " ]";
        _atomarray *array = atomarray_new(static_cast<long>(atoms.size()), atoms.data());
        // The tests free only the array, so this flag is what gets the string object freed with
        // it.
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
        return array;
    }
};

TEST_F(LargeOutput, IsWrittenWholeInEitherLayout)
{
    std::string text;
    _atomarray *array = make_array(0, text);
    // An array of plain values is laid out alike in both formats, so one expected text serves for
    // the two.
    for (const long format : {0L, 1L})
        EXPECT_EQ(written(obj(array), format), text) << format;
    object_free(array);
}

TEST_F(LargeOutput, TakenTwiceWithWritingBetweenAndDetached)
{
    std::string first_text, second_text;
    _atomarray *first = make_array(0, first_text);
    // Starting at 300000 makes the second text differ from the first throughout, so a block
    // repeated or joined in the wrong order cannot pass unnoticed.
    _atomarray *second = make_array(numbers, second_text);
    t_jsonwriter *writer = jsonwriter_new();
    ASSERT_EQ(jsonwriter_writeatomarray(writer, &first->ob), VORL_ERR_NONE);
    char **out = nullptr;
    ASSERT_EQ(jsonwriter_getoutput(writer, &out), VORL_ERR_NONE);
    EXPECT_EQ(std::string(*out), first_text);
    // The handle is one byte larger than the text, for the terminating zero.
    EXPECT_EQ(sysmem_handlesize(out), static_cast<long>(first_text.size()) + 1);
    // Taking the output does not start a new text: what is written now goes on after the first
    // array.
    ASSERT_EQ(jsonwriter_writeatomarray(writer, &second->ob), VORL_ERR_NONE);
    // The handle is fetched anew after the writing, as joining further text may change it.
    ASSERT_EQ(jsonwriter_getoutput(writer, &out), VORL_ERR_NONE);
    // Both texts share a single terminator, so the zero that ended the first must be overwritten
    // and not kept between them.
    EXPECT_EQ(sysmem_handlesize(out), static_cast<long>(first_text.size() + second_text.size()) + 1);
    // This must come before the writer is freed: it makes the handle outlive the writer and passes
    // to the test the duty of freeing it.
    jsonwriter_detachoutput(writer, 1);
    object_free(writer);
    EXPECT_EQ(std::string(*out), first_text + second_text);
    sysmem_freehandle(out);
    object_free(first);
    object_free(second);
}

// A writer freed before its output is taken frees the blocks of a large text too (the leak checks of
// the sanitizer builds see it).
TEST_F(LargeOutput, AWriterFreedBeforeTakingLeavesNothing)
{
    std::string text;
    _atomarray *array = make_array(0, text);
    t_jsonwriter *writer = jsonwriter_new();
    ASSERT_EQ(jsonwriter_writeatomarray(writer, &array->ob), VORL_ERR_NONE);
    object_free(writer);
    object_free(array);
}

}  // namespace

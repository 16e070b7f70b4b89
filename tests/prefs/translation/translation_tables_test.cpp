// translation_tables_test.cpp: the two table forms read into a map, from text and from real files, and
// the lookups over the kernel's map, with sprintf_tr taking a translated format only when it converts
// the values its source was written for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/symbols/symtab.h"
#include "prefs/translation/translation.h"
#include "prefs/translation/translation_tables.h"
#include "support/platform/scratch_folder.h"
#include "support/prefs/global_object.h"
#include "files/path/path_native.h"
#include "vorl/hashtab.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The map's entries for the keys asked, "<none>" for a key it lacks.
Pairs lookup(_hashtab *map, const Pairs &expected)
{
    // Answers in the shape of the expected list, so the two can be compared whole. Only the keys
    // steer the lookup; a caller that wants to see the stored values may pass empty ones. Entries
    // under other keys go unnoticed here, which is why the table tests check the map's size as
    // well.
    Pairs found;
    for (const auto &[key, value] : expected) {
        symbol *translation = nullptr;
        // A lookup result of 0 means found. A key stored with a null symbol counts as lacking too,
        // which also keeps the name from being read through a null pointer.
        found.emplace_back(key, hashtab_lookupsym(map, gensym(key.c_str()), &translation) == 0 && translation
                                    ? translation->name
                                    : "<none>");
    }
    return found;
}

// The kernel's objects, which the maps are.
struct TranslationTables : ::testing::Test {
    // Runs once before the first test of a suite. The alias below gives the lookups a suite name
    // of their own, so a run of both suites comes through here twice.
    static void SetUpTestSuite() { preferences_up(); }
};
using TranslationLookups = TranslationTables;

// One text and what the map must hold after reading it. The readers of both table forms are tested
// with it.
struct TableCase {
    const char *what;
    std::string text;
    Pairs expected;
    long size;  // entries the map ends with
};

TEST_F(TranslationTables, QuotedPairsFollowTheirEscapesAndPercentRules)
{
    // One hundred characters over the limit, so the key that is stored is the first 4,000 of them.
    const std::string long_key(4100, 'k');
    // The percent rules apply to key and translation alike: "%ld items" is stored as " %ld items",
    // and "% s" inside a text becomes "%s". The text with a zero character is built with an
    // explicit length, because a string made from the bare literal would already stop at the zero
    // and the case would prove nothing.
    const TableCase cases[] = {
        {"a pair", "\"Open\" \"Ouvrir\"\n", {{"Open", "Ouvrir"}}, 1},
        {"pairs across lines, text outside quotes ignored", "# menu\n\"Open\"\n  \"Ouvrir\" ; \"Close\" \"Fermer\"",
         {{"Open", "Ouvrir"}, {"Close", "Fermer"}}, 2},
        {"a later pair replaces an earlier", "\"Open\" \"A\" \"Open\" \"B\"", {{"Open", "B"}}, 1},
        {"a key starting with a percent sign gets a blank", "\"%ld items\" \"%ld objets\"",
         {{" %ld items", " %ld objets"}}, 1},
        {"no second blank, blanks after the percent sign dropped", "\"Save % s\" \"Sauver %s\"",
         {{"Save %s", "Sauver %s"}}, 1},
        {"a percent sign before the closing quote stays bare", "\"100%\" \"cent%\"", {{"100%", "cent%"}}, 1},
        {"escaped quotes are kept", "\"Say \\\"hi\\\"\" \"Dis \\\"salut\\\"\"", {{"Say \"hi\"", "Dis \"salut\""}}, 1},
        {"another escaped character loses its backslash", "\"a\\tb\" \"c\"", {{"atb", "c"}}, 1},
        {"UTF-8 passes through", "\"Quit\" \"Schließen – ✓\"", {{"Quit", "Schließen – ✓"}}, 1},
        {"a first string without a second is dropped", "\"Open\" \"Ouvrir\" \"Close\"", {{"Open", "Ouvrir"}}, 1},
        {"an unterminated string ends the reading", "\"Open\" \"Ouvr", {{"Open", "<none>"}}, 0},
        {"a zero character ends the text", std::string("\"A\" \"B\"\0\"C\" \"D\"", 16), {{"A", "B"}}, 1},
        {"strings are cut at 4,000 characters", "\"" + long_key + "\" \"v\"", {{long_key.substr(0, 4000), "v"}}, 1},
    };
    for (const TableCase &c : cases) {
        // A new map for each case, so that the size counts this text's entries alone.
        _hashtab *map = hashtab_new(0);
        vorl::prefs::read_quoted_pairs(c.text, map);
        EXPECT_EQ(lookup(map, c.expected), c.expected) << c.what;
        // Catches what the lookup cannot: a replaced pair must leave one entry, not two, and an
        // unterminated string must leave none.
        EXPECT_EQ(hashtab_getsize(map), c.size) << c.what;
        object_free(map);
    }
}

TEST_F(TranslationTables, CsvLinesGiveTheFirstFieldAndTheLast)
{
    // The first field is the key and the last the translation, so "Open,ignored,Ouvrir" stores
    // "Ouvrir" under "Open". A line with a single field, like "x", is stored with an empty
    // translation and still counts as an entry, which makes the size 2 there.
    const TableCase cases[] = {
        {"plain fields", "Open,Ouvrir\nClose,Fermer\n", {{"Open", "Ouvrir"}, {"Close", "Fermer"}}, 2},
        {"a quoted comma is kept", "\"Cut, Copy\",\"Couper, copier\"\n", {{"Cut, Copy", "Couper, copier"}}, 1},
        {"a doubled quote gives one", "\"Say \"\"hi\"\"\",\"Dis \"\"salut\"\"\"\n",
         {{"Say \"hi\"", "Dis \"salut\""}}, 1},
        {"an escaped quote or backslash", "a\\\"b,c\\\\d\n", {{"a\"b", "c\\d"}}, 1},
        {"with more fields the value is the last", "Open,ignored,Ouvrir\n", {{"Open", "Ouvrir"}}, 1},
        {"an empty value is stored", "Open,\n", {{"Open", ""}}, 1},
        {"an unterminated last line is read whole", "Open,Ouvrir\nClose,Fermer", {{"Close", "Fermer"}}, 2},
        {"less a trailing carriage return", "Quit,Quitter\r", {{"Quit", "Quitter"}}, 1},
        {"a last line of one character", "Open,Ouvrir\nx", {{"x", ""}}, 2},
    };
    for (const TableCase &c : cases) {
        _hashtab *map = hashtab_new(0);
        vorl::prefs::read_csv(c.text, map);
        EXPECT_EQ(lookup(map, c.expected), c.expected) << c.what;
        EXPECT_EQ(hashtab_getsize(map), c.size) << c.what;
        object_free(map);
    }
}

// Files are read by their kind: a name holding ".csv" as CSV, any other as quoted pairs; files too large
// or missing are not read.
TEST_F(TranslationTables, FilesAreReadByTheirNameAndTooLargeOnesAreRefused)
{
    ScratchFolder scratch("prefs");
    scratch.write("menus.csv", "Open,Ouvrir\r\nClose,Fermer\r\n");
    scratch.write("dialogs.txt", "\"Open\" \"Ouvrir le fichier\"\n\"Cancel\" \"Annuler\"\n");
    // The pair comes first and the blanks alone fill the limit, so the file exceeds it by the
    // length of the pair. Reading just the beginning of the file would store "Huge", which the
    // last lookup would show.
    scratch.write("huge.txt", "\"Huge\" \"Énorme\"" + std::string(vorl::prefs::table_file_bytes, ' '));
    const short folder = vorl::files::native_folder_id(scratch.path().string());
    ASSERT_NE(folder, 0);
    _hashtab *map = hashtab_new(0);
    // All four reads go into the same map. "Open" from the second file replaces the one from the
    // first, while "Close" stays.
    EXPECT_EQ(vorl::prefs::read_table_file("menus.csv", folder, map), 0);
    // "Close" stands on the second line of a file with CR LF breaks: it is found only if the line
    // was split there, and its value must not keep the carriage return.
    EXPECT_EQ(lookup(map, {{"Close", ""}}), (Pairs{{"Close", "Fermer"}})) << "the line breaks of the file are read as such";
    EXPECT_EQ(vorl::prefs::read_table_file("dialogs.txt", folder, map), 0);
    EXPECT_EQ(lookup(map, {{"Open", ""}, {"Cancel", ""}}), (Pairs{{"Open", "Ouvrir le fichier"}, {"Cancel", "Annuler"}}));
    // Too large and missing files give the same answer, -1, and leave the map as it was.
    EXPECT_EQ(vorl::prefs::read_table_file("huge.txt", folder, map), -1);
    EXPECT_EQ(vorl::prefs::read_table_file("missing.txt", folder, map), -1);
    EXPECT_EQ(lookup(map, {{"Huge", ""}}), (Pairs{{"Huge", "<none>"}}));
    object_free(map);
}

TEST_F(TranslationLookups, TextsAndSymbolsAreTranslatedThroughTheMapOrAnsweredUnchanged)
{
    // Holds only while no map is set, so each test that sets one takes it away again before it
    // ends.
    EXPECT_STREQ(str_tr("Untranslated text"), "Untranslated text") << "no map";
    EXPECT_EQ(str_tr(nullptr), nullptr);
    _hashtab *map = hashtab_new(0);
    hashtab_storesym(map, gensym("Open"), gensym("Ouvrir"));
    // From here on str_tr() and symbol_tr() look into this map. The test still owns it.
    translation_core_map(map);
    EXPECT_STREQ(str_tr("Open"), "Ouvrir");
    EXPECT_STREQ(str_tr("Close"), "Close");
    // Symbols are compared by address: the answer is the stored symbol itself, or the one passed
    // in when there is no entry.
    EXPECT_EQ(symbol_tr(gensym("Open")), gensym("Ouvrir"));
    EXPECT_EQ(symbol_tr(gensym("Close")), gensym("Close"));
    EXPECT_EQ(symbol_tr(nullptr), nullptr);
    // Detached before it is freed, since a lookup after the release would go through a dangling
    // pointer.
    translation_core_map(nullptr);
    object_free(map);
}

TEST_F(TranslationLookups, SprintfTakesATranslatedFormatOnlyWhenItsConversionsMatch)
{
    _hashtab *map = hashtab_new(0);
    // The translation has to convert the same values in the same order and with the same types.
    // Swapped conversions, %d for %ld, an added %n, a * that takes one more argument and numbered
    // arguments all bring back the source format. "%%" takes no value and a width changes no type,
    // so "%ld Dateien (100%%) in %-8s" is accepted and pads "/tmp" with four blanks.
    const struct {
        const char *format;
        const char *translation;  // null: none in the map
        const char *expected;
    } cases[] = {
        {"%ld files in %s", "%ld Dateien in %s", "3 Dateien in /tmp"},
        {"%ld files in %s", "in %s: %ld", "3 files in /tmp"},
        {"%ld files in %s", "%d Dateien in %s", "3 files in /tmp"},
        {"%ld files in %s", "%ld Dateien%n in %s", "3 files in /tmp"},
        {"%ld files in %s", "%*ld Dateien in %s", "3 files in /tmp"},
        {"%ld files in %s", "%2$s: %1$ld", "3 files in /tmp"},
        {"%ld files in %s", "%ld Dateien (100%%) in %-8s", "3 Dateien (100%) in /tmp    "},
        {"%ld files in %s", nullptr, "3 files in /tmp"},
    };
    for (const auto &c : cases) {
        // The map serves all cases, so the translation of the case before has to go first; without
        // this, the case with no translation would find the previous one.
        hashtab_clear(map);
        if (c.translation)
            hashtab_storesym(map, gensym(c.format), gensym(c.translation));
        translation_core_map(map);
        char buffer[64] = {};
        // The values are fixed and fit the source format: a long for %ld and a string for %s. A
        // mismatched translation would read them wrongly, because variable arguments carry no
        // types.
        const long length = sprintf_tr(buffer, sizeof buffer, c.format, 3L, "/tmp");
        EXPECT_STREQ(buffer, c.expected) << (c.translation ? c.translation : "none");
        EXPECT_EQ(length, static_cast<long>(std::string(c.expected).size()));
    }
    // Room for five characters and the zero byte. The last case left the map empty, so the source
    // format is used and the whole text, "3 files in /tmp", has 15 characters.
    char small[6] = {};
    EXPECT_EQ(sprintf_tr(small, sizeof small, "%ld files in %s", 3L, "/tmp"), 15) << "the length the whole needs";
    EXPECT_STREQ(small, "3 fil") << "cut to the buffer, ended by a zero byte";
    translation_core_map(nullptr);
    object_free(map);
}

// The element labels of "vorlelements.json", translated as they are read; anything missing answers the
// element's id.
TEST_F(TranslationLookups, ElementLabelsAreReadTranslatedAndMissingOnesAnswerTheId)
{
    ScratchFolder scratch("prefs");
    // Besides one complete element, the file holds an element without a label, an array member
    // that is no object, and an entry without a class. Reading must get past all of them.
    scratch.write("vorlelements.json", R"({ "vorlelements" : [
        { "class" : "jpatcher", "elements" : [ { "id" : "lock", "label" : "Lock" }, { "id" : "bare" } ] },
        "not an entry",
        { "elements" : [ { "id" : "orphan", "label" : "Orphan" } ] } ] })");
    _hashtab *map = hashtab_new(0);
    hashtab_storesym(map, gensym("Lock"), gensym("Verrouiller"));
    // Set before the file is read, because the labels are translated during the reading and not at
    // the lookup.
    translation_core_map(map);
    vorl::prefs::localize_read(vorl::files::native_folder_id(scratch.path().string()));
    // The text is filled in even when the answer is -1, so a caller can show it without checking.
    // An element is found under its own class only: "lock" is known for "jpatcher" but not for
    // "jbox".
    const struct {
        const char *cls, *id;
        long answer;
        const char *text;
    } cases[] = {{"jpatcher", "lock", 0, "Verrouiller"},
                 {"jpatcher", "bare", -1, "bare"},
                 {"jpatcher", "unknown", -1, "unknown"},
                 {"jbox", "lock", -1, "lock"}};
    for (const auto &c : cases) {
        symbol *text = nullptr;
        EXPECT_EQ(localize_lookupstring(gensym(c.cls), gensym(c.id), &text), c.answer) << c.cls << " " << c.id;
        EXPECT_EQ(text, gensym(c.text)) << c.cls << " " << c.id;
    }
    // Reading from folder 0 also drops the labels read before: "lock", found a moment ago, is now
    // unknown.
    vorl::prefs::localize_read(0);
    symbol *text = nullptr;
    EXPECT_EQ(localize_lookupstring(gensym("jpatcher"), gensym("lock"), &text), -1) << "no folder: no labels";
    translation_core_map(nullptr);
    object_free(map);
}

}  // namespace
}  // namespace vorl::test

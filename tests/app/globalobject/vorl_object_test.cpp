// The global object "vorl": made once and bound to its name, filling the name table, the legacy font
// numbers, the font maps, the file formats, sniffers and kinds and the key shortcuts from the messages
// of the start-up files, refusing the retired repaint messages, and running the fuzzy comparison's
// self-test on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/vorl_object.h"
#include "desktop/file_dialogs.h"
#include "support/files/files_setting.h"
#include "global_object.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "kernel/object/object_test_support.h"
#include "objects/events/shortcuts.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "support/kernel/core_double.h"
#include "support/platform/scratch_folder.h"
#include "views/glue/toolkit_settings.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jfont.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::F;
using vorl::test::L;
using vorl::test::S;

using vorl::test::GlobalObject;
using vorl::test::global_object;

// Sends messages to the one global object and checks their effect by reading the tables and
// settings behind it, or the fields of its struct, directly. Text the object posts is caught by
// core_double, which tests clear just before the send whose output they check. The object and its
// tables outlive a single test, so several tests reset a table or put a value back when they end.
// int_replies covers messages that answer another object: it binds a recorder to a name, runs the
// sends and returns the integers that came back.
TEST_F(GlobalObject, IsTheOneInstanceOfItsClassWithItsDefaults)
{
    // gensym gives the same pointer for the same name, so comparing symbols by pointer compares
    // their names.
    EXPECT_EQ(object_classname(global_object()), gensym("vorl"));
    // Reading through the struct checks the stored defaults themselves, without going through
    // attribute getters.
    const auto *x = reinterpret_cast<const t_vorl *>(global_object());
    EXPECT_EQ(x->eventinterval, 2);
    EXPECT_EQ(x->fontpanelfontname, gensym("Arial"));
    EXPECT_EQ(x->pbs, gensym("production"));
    EXPECT_EQ(x->openvorlzip, 1);
}

TEST_F(GlobalObject, ObjectfileRecordsTheFileOfAnObject)
{
    // The optional help name and tab arrive as the empty symbol when left out.
    send("objectfile", {S("gfoo"), S("gfoobundle")});
    // The lookup copies the name into the caller's buffer and returns 1 when the object is known.
    char file[512];
    EXPECT_EQ(nametab_filename(file, gensym("gfoo")), 1);
    EXPECT_STREQ(file, "gfoobundle");
    EXPECT_EQ(nametab_helptab(gensym("gfoo")), ps_);

    send("objectfile", {S("gbar"), S("gbarbundle"), S("gbarhelp"), S("basics")});
    char help[256];
    EXPECT_EQ(nametab_helpname(help, gensym("gbar")), 1);
    EXPECT_STREQ(help, "gbarhelp");
    EXPECT_EQ(nametab_helptab(gensym("gbar")), gensym("basics"));
}

TEST_F(GlobalObject, FontMessagesFillTheFontTables)
{
    fontinfo_init();
    fontmap_init();
    send("fontinfo", {vorl::test::L(400), S("Foo")});
    // The name was sent as "Foo" and is found as "foo", so the lookup does not depend on case.
    EXPECT_EQ(fontinfo_getnumber(gensym("foo")), 400);
    send("fontmap", {S("A"), S("B")});
    // A second mapping for the same name replaces the first: A goes to B, then to D, and the
    // lookup below answers D.
    send("fontmap", {S("A"), S("D")});
    char found = 0;
    EXPECT_EQ(fontmap_getmapping(gensym("A"), &found), gensym("D"));
    EXPECT_EQ(found, 1);
    send("genericfontmap", {S("E"), S("F")});
    EXPECT_EQ(fontmap_getmapping(gensym("E"), &found), gensym("F"));
    // A save mapping does not change what fontmap_getmapping answers: G still comes back as G, not
    // H.
    send("savefontmap", {S("G"), S("H")});
    EXPECT_EQ(fontmap_getmapping(gensym("G"), &found), gensym("G"));
    fontmap_init();
}

TEST_F(GlobalObject, RetiredRepaintMessagesAreRefused)
{
    for (const char *message : {"debugrepaints", "coalescerepaintrectangles", "triggerrepaintsfrommainthread"}) {
        // Cleared in each round, so the count of one line below belongs to this message alone.
        vorl::test::core_double().clear();
        send(message, {vorl::test::L(1)});
        const auto lines = vorl::test::core_double().lines();
        ASSERT_EQ(lines.size(), 1u) << message;
        EXPECT_EQ(lines[0].text, std::string(message) + " message is no longer supported!");
    }
}

// The toolkit offers neither setting: the limit is told and kept, the switch kept.
TEST_F(GlobalObject, ToolkitSettingsArePostedAndKept)
{
    vorl::test::core_double().clear();
    send("setmaxdeferredpaintrects", {vorl::test::L(12)});
    const auto lines = vorl::test::core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Zaz of 12 paint rectangles will be deferred");
    EXPECT_EQ(vorl::views::toolkit_maxdeferredpaintrects(), 12);
    // Switched on and then off, so the result does not depend on the value the setting had before.
    send("enablefontfallback", {vorl::test::L(1)});
    EXPECT_TRUE(vorl::views::toolkit_fontfallback());
    send("enablefontfallback", {vorl::test::L(0)});
    EXPECT_FALSE(vorl::views::toolkit_fontfallback());
}

TEST_F(GlobalObject, CategoryMessagesDefineHelpEntries)
{
    send("categoryhelp", {S("gcat"), S("gcat-help"), S("gcat-item")});
    _linklist *files = linklist_new();
    _linklist *items = linklist_new();
    nametab_entriesforcategory(gensym("gcat"), files, items);
    // Stops the test here on a wrong count, because index 0 of both lists is read next.
    ASSERT_EQ(linklist_getsize(files), 1);
    EXPECT_EQ(linklist_getindex(files, 0), gensym("gcat-help"));
    EXPECT_EQ(linklist_getindex(items, 0), gensym("gcat-item"));
    // linklist_chuck frees the list but not what it holds. The items are symbols, which belong to
    // the symbol table and must not be freed with the list.
    linklist_chuck(files);
    linklist_chuck(items);

    // The four keyed definitions reach their tables: a class name key is found for its class.
    send("classnamehelpcategory", {S("vorl"), S("gcat")});
    for (const char *message : {"texthelpcategory", "taghelpcategory", "generalhelpcategory"})
        send(message, {S("gkey"), S("gcat")});
    long count = 0;
    symbol **found_files = nullptr;
    // The box passed is the global object itself, whose class name "vorl" was keyed to gcat just
    // above, so the category's one file comes back. The null last argument leaves out the item
    // names.
    nametab_generalhelpforbox(global_object(), &count, &found_files, nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found_files[0], gensym("gcat-help"));
    // The array is allocated by the lookup and handed to the caller, who has to free it; the
    // symbols in it are not freed.
    sysmem_freeptr(found_files);
    EXPECT_TRUE(vorl::test::posted_of_kind(1).empty());
}

TEST_F(GlobalObject, RunsTheFuzzyComparisonSelfTest)
{
    vorl::test::core_double().clear();
    send("runfuzzyfloatcmptests", {});
    const std::vector<std::string> texts = vorl::test::posted_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "\nVALS");
    // The closing line carries the totals, so this one comparison fails if a check fails and also
    // if the number of checks changes from 85.
    EXPECT_EQ(texts.back(), "\nPASSED: 85, FAILED: 0");
}

// Formats, sniffers and kinds arrive as messages from the start-up files.
TEST_F(GlobalObject, RegistersFileFormatsSniffersAndKinds)
{
    // Starts from freshly set up tables, so the lookups below cannot be answered by formats an
    // earlier test registered.
    fileformat_shutdown();
    fileformat_init();
    // args is the message as sent; the other fields are what lookups by the suffix must answer
    // afterwards.
    struct Case {
        std::vector<vorl::test::AtomValue> args;
        const char *suffix;
        const char *description;  // null for none
        long subok;
        const char *kind;
    };
    // The rows vary the optional arguments after the type. The integer 1 in the first row turns
    // subok to 0; with no number, or with the float 0.0, it is 1. The first string after that is
    // the description and the following ones are kinds, so the third row, with no strings, has
    // neither.
    const Case cases[] = {
        {{S(".gone"), S("GONE"), L(1), S("Gone file"), S("gonekind"), S("otherkind")}, ".gone", "Gone file", 0,
         "gonekind"},
        {{S(".gtwo"), S("GTWO"), S("Two file"), S("twokind")}, ".gtwo", "Two file", 1, "twokind"},
        {{S(".gthr"), S("GTHR"), F(0.0)}, ".gthr", nullptr, 1, ""},
    };
    for (const Case &c : cases) {
        send("fileformat", c.args);
        uint32_t type = 0;
        fileformat_symtofiletype(gensym(c.args[1].text), &type);
        EXPECT_EQ(fileformat_suffixtotype(gensym(c.suffix)), type) << c.suffix;
        EXPECT_EQ(fileformat_suffixtodesc(gensym(c.suffix)), gensym(c.description ? c.description : ""))
            << c.suffix;
        EXPECT_EQ(fileformat_subok(gensym(c.suffix)), c.subok) << c.suffix;
        symbol *kind = nullptr;
        // The file name is built from the suffix, for example "a.gone", so the kind has to be
        // found from the name alone; no such file needs to exist.
        filekind_getname_fromfilename((std::string("a") + c.suffix).c_str(), 0, &kind);
        EXPECT_EQ(kind, gensym(c.kind)) << c.suffix;
    }
    // The suffix .gone answers with the first kind its message named, gonekind, but the second one
    // was created too.
    EXPECT_NE(vorl::files::filekind_find(gensym("otherkind")), nullptr);

    // The pattern is given one byte at a time after the type: a character as a symbol, or a byte
    // value as an integer, and "*" for a byte that may differ. Against "GOxE", G matches G, 79 is
    // the code of O, "*" takes the x and E matches E.
    send("definesniffer", {S("GONE"), S("G"), L(79), S("*"), S("E")});
    const char bytes[] = "GOxE";
    uint32_t wanted = 0;
    fileformat_symtofiletype(gensym("GONE"), &wanted);
    uint32_t type = 0;
    // The length 4 leaves out the literal's closing zero. The last two arguments limit the search
    // to a list of one wanted type.
    EXPECT_EQ(fileformat_sniffdata(bytes, 4, &type, &wanted, 1), 1);
    EXPECT_EQ(type, wanted);

    send("definekind", {S("gchild"), S("@parent"), S("gonekind"), S("@folder"), S("gfolder")});
    object *child = vorl::files::filekind_find(gensym("gchild"));
    // The child's attribute is read next, so a missing kind must end the test here.
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(object_attr_getsym(child, gensym("parent")), gensym("gonekind"));

    vorl::test::core_double().clear();
    send("dumpkinds", {});
    const std::vector<std::string> texts = vorl::test::posted_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "current kind mappings:");
    // Searched for anywhere in the output, because the built-in formats may post mappings of their
    // own before or after it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), " suff_.gone/type_GONE -> gonekind"), texts.end());
    // The built-in formats alone again, for the tests after this one that load documents.
    fileformat_shutdown();
    fileformat_init();
}

TEST_F(GlobalObject, SlowButCompleteSearchingIsSwitchedByItsMessage)
{
    // A value other than 0 or 1 is stored as a plain flag: 5 reads back as 1. The list ends with
    // 0, which leaves the search switched off.
    for (const long on : {1L, 0L, 5L, 0L}) {
        send("useslowbutcompletesearching", {L(on)});
        EXPECT_EQ(vorl::files::files_settings().slowbutcompletesearching, on ? 1 : 0) << on;
    }
    // Without a path cache there is nothing to write.
    vorl::test::core_double().clear();
    send("dumppathcache", {});
    EXPECT_TRUE(vorl::test::core_double().lines().empty());
}

// An object that keeps the integers it is sent.
struct IntRecorder {
    object ob;
    // Not owned: it points at the local vector of int_replies, which outlives the recorder.
    std::vector<long> *seen;
};

void *record_int(IntRecorder *x, long n)
{
    x->seen->push_back(n);
    return nullptr;
}

// The integers sent to a recorder bound to the name while the messages are sent.
template <class Send>
std::vector<long> int_replies(const char *name, Send send_messages)
{
    static vorlclass *const recorder_class = [] {
        vorlclass *c = class_new("genablerecorder", nullptr, nullptr, sizeof(IntRecorder), nullptr, 0);
        // AT_LONG makes the message arrive as a plain long, matching the signature of record_int.
        class_addmethod(c, vorl::as_method(record_int), "int", AT_LONG, 0);
        class_register(gensym("nobox"), c);
        return c;
    }();
    std::vector<long> seen;
    auto *recorder = static_cast<IntRecorder *>(object_alloc(recorder_class));
    if (!recorder)
        return seen;
    // Set before the name is bound, since record_int writes through this pointer as soon as an
    // integer arrives.
    recorder->seen = &seen;
    gensym(name)->thing = &recorder->ob;
    send_messages();
    // Unbound before the recorder is freed; the symbol stays in the symbol table and would
    // otherwise point at freed memory.
    gensym(name)->thing = nullptr;
    object_free(recorder);
    return seen;
}

TEST_F(GlobalObject, GetenablepathcacheAnswersTheSwitchToTheNamedObject)
{
    const long saved = vorl::files::files_settings().enablepathcache;
    const std::vector<long> seen = int_replies("genablepathcache_reply", [] {
        for (const long on : {1L, 0L}) {
            vorl::test::setFilesSetting(&vorl::files::Settings::enablepathcache, on);
            send("getenablepathcache", {S("genablepathcache_reply")});
        }
        // A name bound to nothing, and no name at all, reach no one.
        send("getenablepathcache", {S("genablepathcache_nobody")});
        send("getenablepathcache", {});
    });
    // The switch is shared by the whole program, so the value it had before the test is put back.
    vorl::test::setFilesSetting(&vorl::files::Settings::enablepathcache, saved);
    EXPECT_EQ(seen, (std::vector<long>{1, 0}));
}

// The dialogs' messages: whether save dialogs follow the document's folder, set and answered by name,
// and a folder remembered for a kind of dialog by its key's first four characters, when it resolves.
TEST_F(GlobalObject, TheDialogMessagesSetTheFollowFlagAndRememberFoldersByKey)
{
    // Each set is followed by a query, so the replies show the flag after every step: 7 is
    // answered as 1, and 0, 7, 0, 1 becomes 0, 1, 0, 1.
    const std::vector<long> seen = int_replies("gsetdlg_reply", [] {
        for (const long on : {0L, 7L, 0L, 1L}) {
            send("setdlgtofilepath", {L(on)});
            send("getsetdlgtofilepath", {S("gsetdlg_reply")});
        }
    });
    EXPECT_EQ(seen, (std::vector<long>{0, 1, 0, 1}));

    vorl::desktop::dialogs_reset();
    const vorl::test::ScratchFolder scratch("vorl_object");
    send("setdialogpath", {S("abcdef"), S(scratch.path().c_str())});
    // A folder that does not exist and a key sent without a folder both leave no entry, as the
    // null lookups below show.
    send("setdialogpath", {S("nope"), S("/no/such/folder/here")});
    send("setdialogpath", {S("half")});
    const vorl::desktop::DialogPath *kept = vorl::desktop::dialogpath_find(vorl::fourcc("abcd"));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->invalid);
    char full[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_topathname(kept->folder, "", full), 0);
    // Only the folder's own name is looked for, so the check does not depend on how
    // path_topathname writes the front of the path.
    EXPECT_NE(std::string(full).find(scratch.path().filename().string()), std::string::npos) << full;
    EXPECT_EQ(vorl::desktop::dialogpath_find(vorl::fourcc("nope")), nullptr);
    EXPECT_EQ(vorl::desktop::dialogpath_find(vorl::fourcc("half")), nullptr);
    vorl::desktop::dialogs_reset();
}

}  // namespace

namespace {

TEST_F(GlobalObject, HoldsTheFontPanelsFontAsAttributes)
{
    object *x = global_object();
    EXPECT_EQ(object_attr_getsym(x, gensym("fontpanelfontname")), gensym("Arial"));
    EXPECT_EQ(object_attr_getfloat(x, gensym("fontpanelfontsize")), 12);
    EXPECT_EQ(object_attr_setsym(x, gensym("fontpanelfontname"), gensym("Liberation Mono")), 0);
    EXPECT_EQ(object_attr_setfloat(x, gensym("fontpanelfontsize"), 18), 0);
    double colour[4] = {0.25, 0.5, 0.75, 1};
    EXPECT_EQ(object_attr_setdouble_array(x, gensym("fontpanelfontcolor"), 4, colour), 0);
    // Reading the struct after setting by name shows that the attributes write these very fields;
    // index 2 of the colour is the third value sent, 0.75.
    auto *v = reinterpret_cast<t_vorl *>(x);
    EXPECT_EQ(v->fontpanelfontname, gensym("Liberation Mono"));
    EXPECT_EQ(v->fontpanelfontsize, 18);
    EXPECT_EQ(v->fontpanelfontcolor[2], 0.75);
    // The same object serves other tests, and the check of its defaults expects Arial, so the font
    // is put back.
    object_attr_setsym(x, gensym("fontpanelfontname"), gensym("Arial"));
    object_attr_setfloat(x, gensym("fontpanelfontsize"), 12);
    double black[4] = {0, 0, 0, 1};
    object_attr_setdouble_array(x, gensym("fontpanelfontcolor"), 4, black);
}

TEST_F(GlobalObject, SwitchesSortingOnSaveAndWrapsDeviceFiles)
{
    send("sortpatcherdictonsave", {L(1)});
    EXPECT_EQ(jpatcher_getsortdictonsave(), 1);
    send("sortpatcherdictonsave", {L(0)});
    EXPECT_EQ(jpatcher_getsortdictonsave(), 0);

    vorl::test::ScratchFolder folder("vorl_object");
    folder.write("dev.vorlpat", "{}");
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    // Turns the folder into the short path number that the message below carries as an integer
    // next to the file name.
    ASSERT_EQ(path_frompathname(folder.path().c_str(), &path, name), 0);
    send("makekvxd", {S("midi"), S("dev.vorlpat"), L(path), S("ab")});
    const std::string bytes = vorl::test::ScratchFolder::read(folder.path() / "dev.kvxd");
    // The length 33 is given because the text holds zero bytes, at which a string built from the
    // literal alone would end. The counts follow the contents: "ab" with its closing zero is 3
    // bytes, and the file's "{}" is 2.
    EXPECT_EQ(bytes, std::string("kvpf\x04\0\0\0mmmmanno\x03\0\0\0ab\0ptch\x02\0\0\0{}", 33));
}

TEST_F(GlobalObject, ShortcutStoresTheKeyAndTheTextOfTheRestOnlyWhenSomethingFollowsTheKey)
{
    // A reference to the live list, so sizes read later include new shortcuts and the index
    // "before" is the first one added here.
    const auto &entries = vorl::objects::shortcut_entries();
    const size_t before = entries.size();
    send("shortcut", {});
    send("shortcut", {S("q")});
    EXPECT_EQ(entries.size(), before) << "a key without a message defines nothing";

    // The key keeps its own type, here an integer, while the rest is joined with spaces into one
    // symbol, numbers included: "open help 2".
    send("shortcut", {L(107), S("open"), S("help"), L(2)});
    send("shortcut", {S("n"), S("new")});
    ASSERT_EQ(entries.size(), before + 2);
    EXPECT_EQ(atom_gettype(&entries[before].key), AT_LONG);
    EXPECT_EQ(atom_getlong(&entries[before].key), 107);
    EXPECT_STREQ(entries[before].message->name, "open help 2");
    EXPECT_EQ(atom_getsym(&entries[before + 1].key), gensym("n"));
    EXPECT_STREQ(entries[before + 1].message->name, "new");
}

}  // namespace

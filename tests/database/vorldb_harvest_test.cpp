// What the file database takes from the contents of files, as the sqlite3 shell reads it: the JSON harvest
// of patchers (descriptions, tags the objects imply, full and filter texts), the XML harvest of reference
// pages and tutorials (titles, references counted and ranked, descriptions and tags of the documented
// object, rank factors, private pages), and the metadata pass over plug-in descriptions, plug-in bundles,
// snapshots, devices and audio files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_harvest.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_index.h"
#include "files/filetypes/filetypes.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using namespace vorl::database;

// An audio file reader standing for the audio subsystem's, which this program does not hold: every file
// it opens is one second of stereo at 44.1 kHz, except those named "broken".
struct SoundStandIn {
    object ob;
};
// Looks the class up by name at each call, so SetUp must have registered it before a pass makes a
// reader.
void *standin_new() { return object_alloc(class_findbyname(gensym("nobox"), gensym("jsoundfile"))); }
// Any result but 0 is a failed opening: "broken.wav" gives -1, "second.wav" gives 0.
long standin_open(SoundStandIn *, short, const char *name) { return std::string(name).starts_with("broken") ? -1 : 0; }
long standin_sr(SoundStandIn *) { return 44100; }
// Counted in sample frames: 44100 frames at 44100 a second last 1000 milliseconds, the duration
// the metadata test expects.
long standin_length(SoundStandIn *) { return 44100; }
long standin_format(SoundStandIn *) { return 0x57415645; }  // 'WAVE'
long standin_channels(SoundStandIn *) { return 2; }

// Each test writes its files, sets the search path, runs an update and then reads the stored rows
// through the sqlite3 shell, so what is checked is what reached the database file and not what the
// program holds in memory.
class Harvests : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorldb_interface());
        // The suffixes must be known before an update runs, since a file's kind, which the queries
        // and harvests go by, comes from this table.
        for (const auto &[suffix, type, kind] : std::vector<std::tuple<const char *, const char *, const char *>>{
                 {".vorlref.xml", "mRef", "reffile"},
                 {".vorltut.xml", "mTut", "tutorial"},
                 {".plugdesc", "aPin", "audioplugin"},
                 {".vst3", "aPcs", "audioplugin"},
                 {".wav", "WAVE", "audiofile"}})
            fileformat_add(gensym(suffix), gensym(type), 0, nullptr, gensym(kind));
        // Static, so the class is built once for the whole program however many tests set the
        // fixture up.
        static vorlclass *sound = [] {
            vorlclass *c = class_new("jsoundfile", as_method(standin_new), nullptr, sizeof(SoundStandIn), nullptr, 0);
            class_addmethod(c, as_method(standin_open), "open", AT_DIRECT, 0);
            class_addmethod(c, as_method(standin_sr), "getsr", AT_DIRECT, 0);
            class_addmethod(c, as_method(standin_length), "getlength", AT_DIRECT, 0);
            class_addmethod(c, as_method(standin_format), "getformat", AT_DIRECT, 0);
            class_addmethod(c, as_method(standin_channels), "getchannelcount", AT_DIRECT, 0);
            return c;
        }();
        // An earlier test of the same run may have registered the class already; it is registered
        // only when the lookup finds nothing.
        if (!class_findbyname(_common_symbols->s_nobox, gensym("jsoundfile")))
            class_register(_common_symbols->s_nobox, sound);
    }
    void TearDown() override
    {
        // The database goes first, while the placeholder objects and the interface it was set up
        // with are still there.
        vorldb_free();
        fakeobject_shutdown();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    std::string of(const std::string &column, const std::string &filename) const
    {
        // A NULL column reads as an empty text, so an expected "" does not tell the two apart. The
        // file name is pasted between single quotes and must hold none itself.
        return ask("SELECT ifnull(" + column + ", '') FROM _things WHERE _filename = '" + filename + "'");
    }
    static std::string patcher(const std::string &inside) { return R"({"patcher":{)" + inside + "}}"; }
    static std::string box(const std::string &maxclass, const std::string &text, const std::string &more = "")
    {
        // The text goes into the JSON as it stands, so a caller escapes its own quotes; further
        // keys in the last argument begin with a comma.
        return R"({"box":{"maxclass":")" + maxclass + R"(","text":")" + text + "\"" + more + "}}";
    }
};

TEST_F(Harvests, APatchersDescriptionTagsAndTextsComeFromItsBoxes)
{
    // The nested patcher of the "sub" case. The case needs only the inner object, so it cuts the
    // 11 characters of {"patcher": from the front and one closing brace from the end, which is why
    // the length is the size less 12.
    const std::string sub = patcher(R"("boxes":[)" + box("inlet", "") + "]");
    // What the cases tell apart: an empty digest gives way to the description, whose runs of white
    // space become one space. An inlet makes an abstraction only at the top level, not inside a
    // subpatcher. A patcher's own tags split at spaces and commas and stand before the ones its
    // objects imply, so "one two, three" with a noteout gives one,two,three,midi.
    struct Case {
        const char *file;
        std::string document;
        const char *description;
        const char *tags;
    } cases[] = {
        {"digest.vorlpat", patcher(R"("digest":"","description":"from  the\ndescription","boxes":[])"),
         "from the description", ""},
        {"abs.vorlpat", patcher(R"("boxes":[)" + box("inlet", "") + "," + box("newobj", "+ 1") + "]"), "", "abstraction"},
        {"sub.vorlpat", patcher(R"("boxes":[)" + box("newobj", "p inner", R"(,"patcher":)" + sub.substr(11, sub.size() - 12)) + "]"),
         "", ""},
        {"fft.vorlpat", patcher(R"("boxes":[)" + box("newobj", "fftin~ 1") + "]"), "", "pfft"},
        {"pix.vorlpat", patcher(R"("boxes":[)" + box("newobj", "plq.gl.pix shade") + "]"), "", "joxa,Pallox"},
        {"tagged.vorlpat", patcher(R"("tags":"one two, three","boxes":[)" + box("newobj", "noteout") + "]"), "",
         "one,two,three,midi"},
    };
    for (const Case &c : cases)
        make_file(std::string("tree/") + c.file, c.document);
    // The message's quotes are escaped twice, once for C++ and once for JSON, so the harvest reads
    // "you" in double quotes and stores it in single ones. The toggle has no text and adds its
    // class name to the full text; only the comment reaches the filter text.
    make_file("tree/texts.vorlpat", patcher(R"("boxes":[)" + box("comment", "a  remark") + "," +
                                            box("message", "hello \\\"you\\\"") + "," + box("toggle", "") + "]"));
    search_path({"tree"});
    run_update();
    for (const Case &c : cases) {
        EXPECT_EQ(of("_desc", c.file), c.description) << c.file;
        EXPECT_EQ(of("_tags", c.file), c.tags) << c.file;
    }
    EXPECT_EQ(of("_text", "texts.vorlpat"), "a remark hello 'you'toggle ");
    EXPECT_EQ(of("_filtertext", "texts.vorlpat"), "a remark");
    EXPECT_EQ(ask("SELECT count(*) FROM _autocomplete WHERE _id = (SELECT _id FROM _things WHERE _filename = 'abs.vorlpat')"),
              "1");
}

// Called by itself: only the patcher suffixes (or none) are read, and a full description takes nothing more.
TEST_F(Harvests, TheJsonHarvestReadsOnlyPatcherSuffixesAndKeepsItsDescriptionBounded)
{
    const std::string document = patcher(R"("digest":"said","boxes":[])");
    for (const char *file : {"nodot", "plain.txt"})
        make_file(std::string("loose/") + file, document);
    // With an empty search path the update makes the database but does not index the loose folder,
    // so the harvest is seen only through the direct calls below.
    search_path({});
    run_update();
    const short folder = folder_id("loose");
    struct Case {
        const char *file;
        std::string before;
        std::string after;
    } cases[] = {{"nodot", "", "said"}, {"plain.txt", "", ""}, {"nodot", std::string(1023, 'x'), std::string(1023, 'x')}};
    // The third case starts with 1023 characters, the full length, and must come back unchanged
    // though the document has a digest to add.
    for (const Case &c : cases) {
        std::string description = c.before, text, icon;
        // A fresh set for each case, freed by the caller, so no tag passes from one case to the
        // next.
        t_vorldb_tags *tags = vorldb_tags_new();
        vorldb_harvest_json(c.file, folder, 0, gensym("patcher"), description, tags, text, icon);
        EXPECT_EQ(description, c.after) << c.file;
        vorldb_tags_free(tags);
    }
}

TEST_F(Harvests, AReferencePageDescribesItsObjectAndCountsWhatItRefersTo)
{
    // Registered before the update, so that the object has a row of its own for the page's digest
    // and tags to go to.
    fakeobject_register("foo", "", "");
    make_file("docs/foo.vorlref.xml", R"(<?xml version="1.0"?>
<q38object name="foo" category="Math, TEXT_HERE, Vorl Filters">
  <digest>Does "things"</digest>
  <description>Full TEXT_HERE</description>
  <discussion>talk <o>foo</o> about <o>bar</o>, <o>bar</o> and <o>bar</o></discussion>
  <seealsolist><seealso name="web" type="url"/><seealso name="vig" type="vignette"/>
    <seealso name="tut1" type="tutorial"/><seealso name="baz"/></seealsolist>
  <metadatalist><metadata name="tag">Extra</metadata><metadata name="tag">TEXT_HERE</metadata></metadatalist>
</q38object>)");
    make_file("docs/secret.vorlref.xml", R"(<q38object name="secret" private="1"><digest>hidden</digest>
<seealso name="bar"/></q38object>)");
    make_file("docs/tut1.vorltut.xml", R"(<chapter name="Tutorial One" rankfactor="2.5"><header>Header text</header>
<body>Some   body</body></chapter>)");
    search_path({"docs"});
    run_update();
    // The page's own name, foo, is left out though the text mentions it. Kinds stand in the order
    // r, t, v, u whatever their order on the page, and within a kind the higher count comes first:
    // bar with 3, then baz with 1, which has no type and so counts as a plain reference.
    EXPECT_EQ(of("_refs", "foo.vorlref.xml"), "r:bar:3,r:baz:1,t:tut1:1,v:vig:1,u:web:1,");
    EXPECT_EQ(of("_desc", "foo.vorlref.xml"), "foo Reference");
    // Categories come before the metadata tags. The placeholder TEXT_HERE is dropped from both,
    // and "Vorl Filters" loses its first word.
    EXPECT_EQ(of("_tags", "foo.vorlref.xml"), "Math,Filters,Extra");
    // The object's row takes the digest, with double quotes turned into single ones, while the
    // page's own row is described as "foo Reference".
    EXPECT_EQ(ask("SELECT _desc || '|' || _tags FROM _things WHERE _name = 'foo' AND _kind = 'fakeobject'"),
              "Does 'things'|Math,Filters,Extra");
    EXPECT_EQ(ask("SELECT _digest FROM _search WHERE docid = (SELECT _id FROM _things WHERE _name = 'foo' AND _kind = "
                  "'fakeobject')"),
              "Does 'things'");
    // In SQL a NULL joined to a text gives NULL, which of() would show as an empty answer. The two
    // bars therefore also show that the description is an empty text and not NULL.
    EXPECT_EQ(of("_desc || '|' || ifnull(_refs, '') || '|' || ifnull(_filtertext, '')", "secret.vorlref.xml"), "||")
        << "a private page stores nothing";
    EXPECT_EQ(of("_desc", "tut1.vorltut.xml"), "Tutorial One");
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _desc LIKE '%Header text%'"), "0");
    // The header and the body are joined by one space, and the run of spaces inside the body
    // shrinks to one.
    EXPECT_EQ(of("_filtertext", "tut1.vorltut.xml"), "Header text Some body");
    EXPECT_EQ(ask("SELECT _factor FROM _rankFactors WHERE _id = (SELECT _id FROM _things WHERE _filename = "
                  "'tut1.vorltut.xml')"),
              "2.5");
}

// Every value is bound, so a reference text is stored whole whatever its length.
TEST_F(Harvests, LongReferenceTextsAreStoredWhole)
{
    // Each reference is stored as "r:", the name and ":1,", so a name of 35 characters takes 40
    // and a hundred of them take 4000. In the second page the last name has 36 characters, which
    // makes 4001.
    for (const auto &[file, last] : {std::pair<const char *, int>{"four.vorlref.xml", 35}, {"more.vorlref.xml", 36}}) {
        std::string page = "<q38object name=\"x\">";
        for (int i = 0; i < 100; ++i) {
            char name[48];
            // Zero padding gives the names an equal length and keeps them distinct, so each counts
            // once. The longest, 36 characters and the closing null, fits the 48.
            std::snprintf(name, sizeof name, "n%0*d", i == 99 ? last - 1 : 34, i);
            page += std::string("<seealso name=\"") + name + "\"/>";
        }
        make_file(std::string("docs/") + file, page + "</q38object>");
    }
    search_path({"docs"});
    run_update();
    EXPECT_EQ(of("length(_refs)", "four.vorlref.xml"), "4000");
    EXPECT_EQ(of("length(_refs)", "more.vorlref.xml"), "4001");
}

TEST_F(Harvests, TheMetadataPassDescribesPluginsSnapshotsDevicesAndAudioFiles)
{
    make_file("plugins/synth.plugdesc", R"({"manu_name":"Acme","category":"Synth|Bass"})");
    make_file("plugins/delay.plugdesc", R"({"manu_name":"Acme","category":"Delay"})");
    make_file("plugins/none.plugdesc", R"({"name":"nothing"})");
    // An empty file is enough, because the maker is read from the name of the folder that holds
    // the bundle.
    make_file("Maker/bundle.vst3", "");
    make_file("VST3 plugins/other.vst3", "");
    make_file("media/second.wav", "");
    make_file("media/broken.wav", "");
    make_file("media/snap.vorlsnap", R"({"filetype":"Q38Snapshot","version":2,"name":"Snap","origin":"synth",)"
                                     R"("type":"patcher","subtype":"Undefined","snapshot":{}})");
    const std::string annotation = "a \"fine\" device";
    // The mark "anno" is followed by the length in four bytes, low byte first, and then the text.
    // The annotation has 15 characters, so the one byte holds its length and three zero bytes
    // follow, built with a count because a plain literal would end at the first zero.
    std::string device = std::string("anno") + char(annotation.size()) + std::string(3, '\0') + annotation;
    make_file("media/dev.kvxd", device);
    search_path({"plugins", "Maker", "VST3 plugins", "media"});
    run_update();
    // "Synth|Bass" is stored as an instrument and "Delay" as an effect; a description with neither
    // a maker nor a category stores nothing.
    EXPECT_EQ(of("_meta", "synth.plugdesc"), R"({ "manufacturer" : "Acme", "category" : "instrument" })");
    EXPECT_EQ(of("_meta", "delay.plugdesc"), R"({ "manufacturer" : "Acme", "category" : "effect" })");
    EXPECT_EQ(of("_meta", "none.plugdesc"), "");
    // The filter text puts the category before the maker, the reverse of their order in the
    // metadata.
    EXPECT_EQ(ask("SELECT _filtertext FROM _search WHERE docid = (SELECT _id FROM _things WHERE _filename = "
                  "'synth.plugdesc')"),
              "instrument Acme");
    EXPECT_EQ(of("_meta", "bundle.vst3"), R"({ "manufacturer" : "Maker" })");
    EXPECT_EQ(of("_meta", "other.vst3"), "") << "a plug-in folder names no maker";
    EXPECT_EQ(of("_meta", "second.wav"), R"({ "duration" : 1000.0, "channels" : 2, "format" : "WAVE", "sr" : 44100 })");
    // The failed opening leaves the column empty, and the other files of the same pass still get
    // their metadata.
    EXPECT_EQ(of("_meta", "broken.wav"), "");
    // Only this stretch is compared, so other keys may stand before or after it.
    EXPECT_NE(of("_meta", "snap.vorlsnap").find(R"("name" : "Snap", "origin" : "synth", "type" : "patcher")"),
              std::string::npos)
        << of("_meta", "snap.vorlsnap");
    // Here the double quotes are kept, unlike those in a reference page's digest.
    EXPECT_EQ(of("_desc", "dev.kvxd"), annotation);
}

// Once shut-down has begun a pass gives its schedule up without touching the database.
TEST_F(Harvests, ThePassFreesItsScheduleUntouchedOnceShutDownBegan)
{
    make_file("media/late.wav", "");
    // The folder stays off the search path, so the update leaves the file alone and it is the
    // addition below that schedules it for the pass.
    search_path({});
    run_update();
    long id = 0;
    ASSERT_EQ(vorldb_addfile(native("media/late.wav").c_str(), &id), 0);
    ASSERT_TRUE(vorldb_metadata_pending());
    // The flag outlives the test, so it is put back right after the pass; the calls and tests that
    // follow would otherwise run as if shut-down had begun.
    s_freeing.store(true);
    EXPECT_EQ(vorldb_metadata_harvest_thread(), 1);
    s_freeing.store(false);
    EXPECT_FALSE(vorldb_metadata_pending());
    // With the schedule gone the pass has nothing to do and answers 0, where giving a schedule up
    // answered 1.
    EXPECT_EQ(vorldb_metadata_harvest_thread(), 0);
    EXPECT_EQ(of("_meta", "late.wav"), "");
}

}  // namespace
}  // namespace vorl::test

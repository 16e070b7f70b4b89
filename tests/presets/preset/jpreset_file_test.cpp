// Preset files: the names a write gives them, writing and reading all slots or one, the refusals of
// reading, and the conversion of the old form's slot records when the patcher has loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "presets/preset/jpreset.h"
#include "presets/support/preset_doubles.h"
#include "presets/support/snapshot_dictionaries.h"
#include "vorl/atomformat.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::heard;
using vorl::test::send_text;
using vorl::test::TextBox;

TEST(PresetFileName, OnlyTheFinalSuffixBecomesThePresetSuffix)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/tmp/a", "/tmp/a.vorlpresets"},
        {"/tmp/b.json", "/tmp/b.vorlpresets"},
        {"/tmp/c.vorlpresets", "/tmp/c.vorlpresets"},
        {"/x.json/b.json", "/x.json/b.vorlpresets"},
        {"d.txt", "d.vorlpresets"},
        {"/tmp/e.f/g", "/tmp/e.f/g.vorlpresets"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_STREQ(jpreset_presetfilename(name)->name, expected) << name;
}

class PresetFile : public vorl::test::PresetPatcherRun {
protected:
    void make(const std::string &entries = "")
    {
        patcher_ = load_boxes({{"preset", entries, "pre"}, {"uitest", "", "a"}}, {});
        ASSERT_NE(patcher_, nullptr);
        pre_ = reinterpret_cast<t_jpreset *>(named(patcher_, "pre"));
        a_ = reinterpret_cast<vorl::test::PresetDouble *>(named(patcher_, "a"));
    }
    void store(long slot, long value)
    {
        a_->value = value;
        send_text(&pre_->box.b_ob, ("store " + std::to_string(slot)).c_str());
    }
    // A message to the preset with a file argument, which may hold spaces.
    void with_file(const char *selector, const std::string &file, long slot = 0)
    {
        atom args[2];
        atom_setsym(args, gensym(file.c_str()));
        atom_setlong(args + 1, slot);
        typedmess(&pre_->box.b_ob, gensym(selector), slot ? 2 : 1, args);
    }
    std::vector<std::string> recalled(long slot)
    {
        send_text(&pre_->box.b_ob, std::to_string(slot).c_str());
        return heard(&a_->box.b_ob);
    }

    object *patcher_ = nullptr;
    t_jpreset *pre_ = nullptr;
    vorl::test::PresetDouble *a_ = nullptr;
};

TEST_F(PresetFile, WrittenSlotsReadBack)
{
    make();
    store(2, 20);
    store(7, 70);
    send_text(&pre_->box.b_ob, "setname 7 seven");
    with_file("write", folder() + "/all");
    const std::string file = folder() + "/all.vorlpresets";
    ASSERT_TRUE(std::filesystem::exists(file));
    _dictionary *d = vorl::test::read_dictionary_file(file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dictionary_getentrycount(d), 1);
    EXPECT_TRUE(dictionary_hasentry(d, _common_symbols->s_preset_data));
    object_free(d);

    store(2, 21);
    store(3, 30);
    send_text(&pre_->box.b_ob, "setname 7 other");
    with_file("read", file);
    EXPECT_EQ(recalled(2), (std::vector<std::string>{"int 20"}));
    EXPECT_EQ(recalled(3), (std::vector<std::string>{"int 30"}));  // not in the file: as it was
    EXPECT_EQ(jpreset_slotname(pre_, 7), gensym("seven"));

    // One slot: "write 7" writes slot 7 alone; "read 5" loads entry 5, else the first, into slot 5.
    with_file("write", folder() + "/seven.json", 7);
    ASSERT_TRUE(std::filesystem::exists(folder() + "/seven.vorlpresets"));
    with_file("read", folder() + "/seven.vorlpresets", 5);
    EXPECT_EQ(recalled(5), (std::vector<std::string>{"int 70"}));
    with_file("read", file, 2);
    EXPECT_EQ(recalled(2), (std::vector<std::string>{"int 20"}));
}

TEST_F(PresetFile, ReadingRefusesWhatIsNoPresetFile)
{
    make();
    store(1, 10);
    const std::string text = folder() + "/notes.txt", broken = folder() + "/broken.vorlpresets",
                      other = folder() + "/other.vorlpresets";
    std::ofstream(text) << "hello";
    std::ofstream(broken) << "{ not json";
    std::ofstream(other) << "{\"something\": 1}";
    struct Case {
        std::string file;
        const char *filetype;  // "name" first, or null
        std::string report;
    };
    const Case cases[] = {
        {folder() + "/missing.vorlpresets", nullptr, "file " + folder() + "/missing.vorlpresets not found"},
        {text, nullptr, "notes.txt: not a preset file"},
        {broken, nullptr, "broken.vorlpresets: error reading file"},
        {other, nullptr, "other.vorlpresets: does not contain preset data"},
        {text, "TEXT", "notes.txt: not a preset file"},  // 'TEXT' files are then found, and refused
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.filetype)
            send_text(&pre_->box.b_ob, (std::string("name ") + c.filetype).c_str());
        clear_console();
        with_file("read", c.file);
        bool reported = false;
        for (const ConsoleLine &line : console())
            reported = reported || (line.kind == 1 && line.text == c.report);
        EXPECT_TRUE(reported);
        EXPECT_EQ(recalled(1), (std::vector<std::string>{"int 10"}));
    }
}

// The old text form collects slot records ([box number, three atoms, selector, arguments...;]) in a
// holder that the preset box takes over; at load bang they name boxes by position.
TEST_F(PresetFile, OldRecordsAreConvertedAtLoadBang)
{
    // Where the uitest sits in such a patcher's box list.
    const std::vector<TextBox> boxes{{"uitest", "", "a"}, {"preset", "", "pre"}};
    object *probe = load_boxes(boxes, {});
    ASSERT_NE(probe, nullptr);
    long index = 0;
    while (jpatcher_getnthobject(reinterpret_cast<_jpatcher *>(probe), index) !=
           reinterpret_cast<t_jbox *>(named(probe, "a")))
        ASSERT_LT(++index, 2);
    object *holder = object_new_typed(_common_symbols->s_box, gensym("vpreset"), 0, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(gensym("#X")->thing, holder);
    const std::string a = std::to_string(index);
    for (const std::string &line : {"append 1 0 " + a + " 0 0 0 int 5 ;", "append 3 0 9 0 0 0 int 6 ; " + a + " 0 0 0 set 4 ;"}) {
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, line.c_str());
        typedmess(holder, atom_getsym(argv), argc - 1, argv + 1);
        sysmem_freeptr(argv);
    }
    patcher_ = load_boxes(boxes, {});
    ASSERT_NE(patcher_, nullptr);
    EXPECT_EQ(gensym("#X")->thing, nullptr);
    pre_ = reinterpret_cast<t_jpreset *>(named(patcher_, "pre"));
    a_ = reinterpret_cast<vorl::test::PresetDouble *>(named(patcher_, "a"));
    EXPECT_EQ(recalled(1), (std::vector<std::string>{"int 5"}));
    EXPECT_EQ(recalled(3), (std::vector<std::string>{"set 4"}));  // the record of box 9 is dropped
}

}  // namespace

// What a preset slot holds: message and group dictionaries, their saved form of records with box ids,
// loading that form back and binding it to the boxes of the patcher, and the store functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/preset/jpreset.h"
#include "presets/preset/preset_slot.h"
#include "presets/support/preset_doubles.h"
#include "support/kernel/atoms_text.h"
#include "vorl/commonsyms.h"
#include "vorl/preset.h"

namespace {

using vorl::test::atoms_text;
using vorl::test::heard;
using vorl::test::send_text;
using vorl::test::TextBox;
namespace presets = vorl::presets;

// Follows a slot's contents from a store through the saved records and back into a patcher. make()
// loads a preset with other boxes, a "store" message or ready-made "preset_data" fills the slots,
// and the tests inspect them as dictionaries, as saved text or by what the boxes hear on a recall.
// saved() turns the preset's saved form into lines, and saved_entry() turns those lines into
// entries for a second preset. patcher_ and pre_ always refer to the latest make(), so anything
// needed from an earlier patcher must be taken before the next call.
class PresetSlot : public vorl::test::PresetPatcherRun {
protected:
    // A preset and the boxes after it, their cords; pre_ and patcher_ are set.
    void make(std::vector<TextBox> more, std::vector<std::string> cords = {}, const std::string &preset_entries = "")
    {
        // The preset is obj-1, so the boxes in more count from obj-2. The ids in the cords and in
        // the expected records depend on this.
        std::vector<TextBox> boxes{{"preset", preset_entries, "pre"}};
        boxes.insert(boxes.end(), more.begin(), more.end());
        patcher_ = load_boxes(boxes, cords);
        ASSERT_NE(patcher_, nullptr);
        pre_ = reinterpret_cast<t_jpreset *>(named(patcher_, "pre"));
        ASSERT_NE(pre_, nullptr);
    }
    object *obj(const char *name) { return named(patcher_, name); }
    // The cast is unchecked, so it fits only boxes that are test doubles, not the print box.
    vorl::test::PresetDouble *ui(const char *name) { return reinterpret_cast<vorl::test::PresetDouble *>(obj(name)); }
    // The "data" of each entry of the box's saved "preset_data", as text ("3: 5 obj-2 uitest int 1").
    std::vector<std::string> saved()
    {
        _dictionary *d = dictionary_new();
        jpreset_jsave(pre_, d);
        std::vector<std::string> out;
        long count = 0;
        atom *entries = nullptr;
        // A save without "preset_data" leaves the result empty.
        if (dictionary_getatoms(d, _common_symbols->s_preset_data, &count, &entries) == 0)
            for (long i = 0; i < count; ++i) {
                auto *e = reinterpret_cast<_dictionary *>(atom_getobj(entries + i));
                long number = 0, n = 0;
                atom *data = nullptr;
                symbol *name = nullptr;
                dictionary_getlong(e, gensym("number"), &number);
                dictionary_getatoms(e, gensym("data"), &n, &data);
                std::string line = std::to_string(number);
                // Only a named slot has this entry, so a line starts either "1 one:" or "2:".
                if (dictionary_getsym(e, gensym("name"), &name) == 0)
                    line += std::string(" ") + name->name;
                out.push_back(line + ": " + atoms_text(n, data));
            }
        // The entries belong to d, which is why their contents are copied into strings before it
        // is freed.
        object_free(d);
        return out;
    }
    // The saved "preset_data" as box entries of another patcher's preset.
    std::string saved_entry()
    {
        std::string entry = ", \"preset_data\": [";
        bool first = true;
        for (const std::string &line : saved()) {
            const size_t colon = line.find(':');
            std::string data = "[";
            long i = 0;
            // Starts behind ": " and takes one word per pass. For the last word find() returns
            // npos, which min() cuts to the line's end. The step past that end then stops the
            // loop.
            for (size_t at = colon + 2; at <= line.size();) {
                const size_t end = std::min(line.find(' ', at), line.size());
                const std::string word = line.substr(at, end - at);
                // The text no longer tells numbers from symbols, so the first character decides:
                // "4" and "0.5" stay bare, while "obj-2" and "uitest" get quotes. A symbol that
                // starts with a digit or a minus would come back as a number.
                const bool number = !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-');
                data += (i++ ? ", " : "") + (number ? word : "\"" + word + "\"");
                at = end + 1;
            }
            // The number ends at the first space or colon, so a slot's name is not carried over.
            // "2: 5 obj-2 uitest int 4" becomes {"number": 2, "data": [5, "obj-2", "uitest",
            // "int", 4]}.
            entry += std::string(first ? "" : ", ") + "{\"number\": " + line.substr(0, line.find_first_of(" :")) +
                     ", \"data\": " + data + "]}";
            first = false;
        }
        return entry + "]";
    }

    object *patcher_ = nullptr;
    t_jpreset *pre_ = nullptr;
};

TEST_F(PresetSlot, TwoMessagesOfOneObjectMakeOneGroupSavedAsTwoRecords)
{
    // With "pair" on, the double answers a store with two messages, an int and a float.
    make({{"uitest", ", \"pair\": 1", "a"}});
    ui("a")->value = 4;
    ui("a")->fvalue = 0.5;
    send_text(&pre_->box.b_ob, "store 2");
    const std::vector<_dictionary *> dicts = presets::slot_dictionaries(jpreset_slot(pre_, 2));
    ASSERT_EQ(dicts.size(), 1u);
    EXPECT_TRUE(presets::dict_isgroup(dicts[0]));
    EXPECT_EQ(presets::dict_members(dicts[0]).size(), 2u);
    // Each record starts with its length, which counts itself: 5, the box id, the class, the
    // message and one argument. Nothing in the saved form marks the group, so loading has to
    // rebuild it from two records of the same box.
    EXPECT_EQ(saved(), (std::vector<std::string>{"2: 5 obj-2 uitest int 4 5 obj-2 uitest float 0.5"}));

    // Loaded back into another patcher of the same boxes: one group again, bound at load bang.
    const std::string entry = saved_entry();
    make({{"uitest", ", \"pair\": 1", "a"}}, {}, entry);
    const std::vector<_dictionary *> loaded = presets::slot_dictionaries(jpreset_slot(pre_, 2));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(presets::dict_isgroup(loaded[0]));
    EXPECT_EQ(presets::dict_members(loaded[0]).size(), 2u);
    // The new patcher's box was never given these values, so 4 and 0.5 can only come from the
    // loaded records.
    send_text(&pre_->box.b_ob, "2");
    EXPECT_EQ(heard(obj("a")), (std::vector<std::string>{"int 4", "float 0.5"}));
}

TEST_F(PresetSlot, ADeletedBoxIsSkippedAndLeftOutOfTheSave)
{
    make({{"uitest", "", "a"}, {"uitest", "", "b"}});
    ui("a")->value = 1;
    ui("b")->value = 2;
    send_text(&pre_->box.b_ob, "store 1");
    send_text(patcher_, "script delete b");
    ASSERT_EQ(obj("b"), nullptr);
    // Slot 1 was stored with both boxes, so this recall meets the entry of the deleted one and
    // must pass over it.
    send_text(&pre_->box.b_ob, "1");
    EXPECT_EQ(heard(obj("a")), (std::vector<std::string>{"int 1"}));
    EXPECT_EQ(saved(), (std::vector<std::string>{"1: 5 obj-2 uitest int 1"}));
}

// Loaded records: an empty id is dropped, a record naming a box of another class stays unbound, and a
// record whose length breaks the data ends the slot there.
TEST_F(PresetSlot, LoadedRecordsBindOnlyToFittingBoxes)
{
    // In slot 1 the first record has an empty id, the second fits box a, and the third calls obj-3
    // a "uitest" although that box is a print. In slot 2 the second record claims 9 items where
    // only 5 are left, so just the first one survives.
    const std::string data =
        ", \"preset_data\": [{\"number\": 1, \"name\": \"one\", \"data\": [5, \"\", \"uitest\", \"int\", 7, "
        "5, \"obj-2\", \"uitest\", \"int\", 3, 5, \"obj-3\", \"uitest\", \"int\", 4]},"
        "{\"number\": 2, \"data\": [5, \"obj-2\", \"uitest\", \"int\", 8, 9, \"obj-2\", \"uitest\", \"int\", 9]},"
        "{\"number\": 5000, \"data\": [5, \"obj-2\", \"uitest\", \"int\", 1]}]";
    make({{"uitest", "", "a"}, {"newobj", "print b", "b"}}, {}, data);
    EXPECT_EQ(jpreset_slotcount(pre_), 2);  // slot numbers past 2048 are left out
    // Two of the three records remain. The one for the print box is kept as a dictionary, but has
    // no object.
    ASSERT_EQ(presets::slot_dictionaries(jpreset_slot(pre_, 1)).size(), 2u);
    EXPECT_EQ(presets::getobject(presets::slot_dictionaries(jpreset_slot(pre_, 1))[1]), nullptr);
    send_text(&pre_->box.b_ob, "one");
    EXPECT_EQ(heard(obj("a")), (std::vector<std::string>{"int 3"}));
    send_text(&pre_->box.b_ob, "2");
    EXPECT_EQ(heard(obj("a")), (std::vector<std::string>{"int 8"}));
    // The unbound record for obj-3 is not saved either, while the slot's name is.
    EXPECT_EQ(saved(), (std::vector<std::string>{"1 one: 5 obj-2 uitest int 3", "2: 5 obj-2 uitest int 8"}));
}

TEST_F(PresetSlot, TheStoreFunctionsWriteOnlyDuringAStore)
{
    make({{"uitest", "", "a"}});
    // The symbol's thing points to the buffer of the running store, and null means that no store
    // is running. The three calls below must then leave everything as it is.
    ASSERT_EQ(_common_symbols->s__preset->thing, nullptr);
    preset_int(obj("a"), 3);
    preset_set(obj("a"), 3);
    // The letters give the argument types in order: object, two symbols, a long. A variadic call
    // does not convert to long, hence 3L and not 3.
    preset_store("ossl", obj("a"), gensym("uitest"), gensym("int"), 3L);
    EXPECT_EQ(_common_symbols->s__preset->thing, nullptr);

    binbuf *b = binbuf_new();
    _common_symbols->s__preset->thing = b;
    preset_set(obj("a"), 3);
    preset_store("osslf", obj("a"), gensym("uitest"), gensym("list"), 1L, 2.5);
    // The symbol is shared by the whole process, so it must not go on pointing to the buffer once
    // that is freed.
    _common_symbols->s__preset->thing = nullptr;
    const std::vector<atom> records = presets::convertbinbuf(b);
    freeobject(reinterpret_cast<object *>(b));
    // Five items from preset_set and six from preset_store, whose "list" has two arguments. The
    // second record therefore starts at index 5.
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(atom_getlong(&records[0]), 5);
    // In the buffer a box is still an object pointer. Ids such as "obj-2" belong to the saved
    // form.
    EXPECT_EQ(atom_getobj(&records[1]), obj("a"));
    EXPECT_EQ(atoms_text(2, &records[2]), "uitest set");
    EXPECT_EQ(atom_getlong(&records[5]), 6);
    EXPECT_EQ(atoms_text(3, &records[8]), "list 1 2.5");
}

TEST_F(PresetSlot, DumpPostsEachSlotAndMessage)
{
    make({{"uitest", "", "a"}});
    send_text(&pre_->box.b_ob, "store 1");
    clear_console();
    send_text(&pre_->box.b_ob, "dump");
    const auto lines = console();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "____slot 1_____");
    // rfind() from position 0 can match only at the start, which makes this a prefix test. What
    // stands between the parentheses is not compared. "ac 1" is the single argument of the int
    // message.
    EXPECT_EQ(lines[1].text.rfind("int to uitest (", 0), 0u);
    EXPECT_NE(lines[1].text.find("), ac 1"), std::string::npos);
}

}  // namespace

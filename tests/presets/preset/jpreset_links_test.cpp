// Boxes patched into the preset's inlet that follow its slots (menus and nodes objects), and the
// pattrstorage that keeps the slots for a linked preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/preset/jpreset.h"
#include "presets/support/preset_doubles.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/sched.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::heard;
using vorl::test::posted;
using vorl::test::send_text;
using vorl::test::TextBox;

// Runs a preset beside the boxes that follow its slots and the storage that can hold them for it.
// Each test calls make() to load a patcher, drives the preset with text messages and reads what
// the other boxes received. heard() also empties a box's log, so a bare call to it drops the
// traffic so far and the next comparison covers only what follows. make() sets patcher_ and pre_,
// which every other member relies on, so it has to come first.
class PresetLinks : public vorl::test::PresetPatcherRun {
protected:
    // Box ids follow the order of the list: the preset is obj-1, "a" is obj-2, the print is obj-3,
    // and the boxes in more start at obj-4. The cords a test passes must count from there. The
    // added cord prints what leaves outlet 1.
    void make(std::vector<TextBox> more, std::vector<std::string> cords, const std::string &entries = "")
    {
        std::vector<TextBox> boxes{{"preset", entries, "pre"}, {"uitest", "", "a"}, {"newobj", "print recalled"}};
        boxes.insert(boxes.end(), more.begin(), more.end());
        cords.push_back("obj-1:1>obj-3:0");
        patcher_ = load_boxes(boxes, cords);
        ASSERT_NE(patcher_, nullptr);
        pre_ = reinterpret_cast<t_jpreset *>(named(patcher_, "pre"));
    }
    void to_preset(const char *message) { send_text(&pre_->box.b_ob, message); }
    vorl::test::PresetDouble *dbl(const char *name) { return reinterpret_cast<vorl::test::PresetDouble *>(named(patcher_, name)); }
    // The storage link is made and dropped through the scheduler's queue, so a test calls this
    // after loading with a storage name, or after emptying that name, before it looks at
    // linkedstorage.
    static void drain()
    {
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }

    object *patcher_ = nullptr;
    t_jpreset *pre_ = nullptr;
};

TEST_F(PresetLinks, AMenuListsTheSlotsAndRecallsTheChosenOne)
{
    make({{"umenu", "", "menu"}}, {"obj-4:0>obj-1:0"});
    heard(named(patcher_, "menu"));
    to_preset("store 1");
    to_preset("store 3");
    to_preset("setname 1 intro");
    heard(named(patcher_, "menu"));
    // Storing into 1 and 3 gives three slot records, because slot 2 exists as an empty one in
    // between.
    EXPECT_EQ(jpreset_slotcount(pre_), 3);
    to_preset("store 5");  // five slot records, three stored
    to_preset("clear 5");
    // The empty "append " takes item 0, so that an item's index equals its slot number. The flag
    // of "enableitem" is 1 for a stored slot. Clearing slot 5 keeps its record, so the second
    // listing still has five items and differs only in the last flag.
    EXPECT_EQ(heard(named(patcher_, "menu")),
              (std::vector<std::string>{
                  // after "store 5"
                  "clear", "append ", "append 1: intro", "enableitem 1 1", "append 2", "enableitem 2 0", "append 3",
                  "enableitem 3 1", "append 4", "enableitem 4 0", "append 5", "enableitem 5 1",
                  // after "clear 5"
                  "clear", "append ", "append 1: intro", "enableitem 1 1", "append 2", "enableitem 2 0", "append 3",
                  "enableitem 3 1", "append 4", "enableitem 4 0", "append 5", "enableitem 5 0"}));
    clear_console();
    // Item 3 travels over the cord to the preset, which recalls slot 3 and sends its number out.
    // The menu itself gets "set 3" back, not a plain number.
    send_text(named(patcher_, "menu"), "choose 3");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("recalled", "3")}));
    EXPECT_EQ(heard(named(patcher_, "menu")), (std::vector<std::string>{"set 3"}));
}

TEST_F(PresetLinks, ANodesObjectShowsTheStoredSlotsAndMixesThem)
{
    make({{"nodes", ", \"dynamic\": 1, \"nodenumber\": 2", "n"}, {"nodes", "", "quiet"}},
         {"obj-4:0>obj-1:0", "obj-5:0>obj-1:0"});
    // Nothing is stored yet, so linking switches off both nodes that "nodenumber" 2 gave the
    // object.
    EXPECT_EQ(heard(named(patcher_, "n")), (std::vector<std::string>{"active 1 0", "active 2 0"}));
    EXPECT_TRUE(heard(named(patcher_, "quiet")).empty());  // "dynamic" off: left alone when linked
    to_preset("store 3");
    heard(named(patcher_, "n"));
    heard(named(patcher_, "quiet"));
    // This value goes into slot 1 only, since slot 3 is already stored. The "int 1" heard further
    // down therefore identifies slot 1.
    dbl("a")->value = 1;
    to_preset("store 1");
    const std::vector<std::string> node1{"setnodead 1 0. 0.75", "setsize 1 0.23", "setnodename 1 1", "active 1 1"};
    const std::vector<std::string> node3{"setnodead 3 90. 0.75", "setsize 3 0.23", "setnodename 3 3", "active 3 1"};
    // Nodes are updated in slot order, not in the order of storing. The empty slot 2 gets no
    // position, size or name, but keeps its node, so node n stands for slot n.
    std::vector<std::string> expected = node1;
    expected.push_back("active 2 0");
    expected.insert(expected.end(), node3.begin(), node3.end());
    EXPECT_EQ(heard(named(patcher_, "n")), expected);
    EXPECT_EQ(heard(named(patcher_, "quiet")), expected);  // updated after a store all the same
    // Raised from 2, one node for each of the three slot records.
    EXPECT_EQ(dbl("n")->nodenumber, 3);
    EXPECT_EQ(dbl("n")->displayknob, 1);
    EXPECT_EQ(dbl("n")->candycane, 8);

    // Its weights come back as a mix; a list from elsewhere recalls the current slot.
    heard(named(patcher_, "a"));
    // These weights reach the preset over the cord from the nodes object, and mode 2 is also what
    // "recallmulti" leaves.
    send_text(named(patcher_, "n"), "weights 1. 0. 0.");
    EXPECT_EQ(pre_->displaymode, 2);
    EXPECT_DOUBLE_EQ(jpreset_slot(pre_, 1)->weight, 1.0);
    EXPECT_EQ(heard(named(patcher_, "a")), (std::vector<std::string>{"int 1"}));
    // Makes slot 1 current, which the list below depends on.
    to_preset("1");
    heard(named(patcher_, "a"));
    to_preset("list 0.5 0.5");
    EXPECT_EQ(heard(named(patcher_, "a")), (std::vector<std::string>{"int 1"}));  // slot 1 is current
}

TEST_F(PresetLinks, ALinkedStorageKeepsTheSlots)
{
    make({{"pattrstorage", "", "store"}}, {}, ", \"pattrstorage\": \"store\"");
    auto *storage = dbl("store");
    // Filled before drain(), so that the link finds the slots when it is made. Names are listed
    // from slot 1 on: the empty first entry is slot 1, and "second" belongs to slot 2.
    storage->used->assign({2, 4});
    storage->names->assign({"", "second"});
    drain();
    EXPECT_EQ(pre_->linkedstorage, named(patcher_, "store"));
    // The highest used number sets the count: with 2 and 4 in use there are four records.
    EXPECT_EQ(jpreset_slotcount(pre_), 4);
    EXPECT_TRUE(jpreset_slot(pre_, 2)->stored);
    EXPECT_EQ(jpreset_slotname(pre_, 2), gensym("second"));
    heard(&storage->box.b_ob);
    for (const char *message : {"store 3", "3", "clear 3", "clearall", "float 2.5", "recallmulti 2.5 4.5", "read x.json"})
        to_preset(message);
    // With a storage linked, the preset passes its messages on. "clear 3" becomes "delete 3" and
    // "clearall" a bare "delete", while the others keep their wording. The log is read once after
    // the loop, so the order counts too.
    EXPECT_EQ(heard(&storage->box.b_ob), (std::vector<std::string>{"store 3", "int 3", "delete 3", "delete", "float 2.5",
                                                                   "recallmulti 2.5 4.5", "read x.json"}));
    // Saved: the storage's name alone.
    _dictionary *d = dictionary_new();
    jpreset_jsave(pre_, d);
    EXPECT_EQ(dictionary_getentrycount(d), 1);
    symbol *name = nullptr;
    dictionary_getsym(d, gensym("pattrstorage"), &name);
    EXPECT_EQ(name, gensym("store"));
    object_free(d);
    // The storage's value shows on the box; unlinking clears the slots.
    storage->valueof->assign({2, 4, 0.25});
    // The notification makes the preset read the storage's value: slots 2 and 4 with fraction
    // 0.25, so slot 4 weighs 0.25. Mode 1 is the display of a mix between two slots.
    object_notify(storage, _common_symbols->s_modified, nullptr);
    EXPECT_EQ(pre_->displaymode, 1);
    EXPECT_DOUBLE_EQ(jpreset_slot(pre_, 4)->weight, 0.25);
    object_attr_setsym(pre_, gensym("pattrstorage"), _common_symbols->s_empty);
    drain();
    EXPECT_EQ(pre_->linkedstorage, nullptr);
    EXPECT_FALSE(jpreset_slot(pre_, 2)->stored);
}

TEST_F(PresetLinks, ADeletedStorageLeavesTheNameAndThePresetWorksAlone)
{
    make({{"pattrstorage", "", "store"}}, {}, ", \"pattrstorage\": \"store\"");
    drain();
    // Without a link at this point, the null check after the deletion would prove nothing.
    ASSERT_NE(pre_->linkedstorage, nullptr);
    send_text(patcher_, "script delete store");
    // No drain() here: the link must be gone as soon as the deletion returns.
    EXPECT_EQ(pre_->linkedstorage, nullptr);
    EXPECT_EQ(pre_->pattrstorage, gensym("store"));
    dbl("a")->value = 6;
    // The name is still set, but with no linked storage the store goes into the preset's own slot,
    // as the recall of 6 shows.
    to_preset("store 1");
    clear_console();
    to_preset("1");
    EXPECT_EQ(heard(named(patcher_, "a")), (std::vector<std::string>{"int 6"}));
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("recalled", "1")}));
}

}  // namespace

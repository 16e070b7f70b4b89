// drag_record_test.cpp: the shared drag record: what a new drag frees, role tests, the action run for a
// drop (with and without the menu), the drags of colours and texts, and the address text's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_content.h"
#include "graphics/drag/jdrag_drop.h"
#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Fills the shared drag record with small test objects and compares what they log with the calls a
// drop should make. SetUp registers the test classes once, takes the record from jdrag_new and
// puts menu_double in place of the drop menu. Tests then add items and actions and let a drop run
// them. Items write to this log when freed or told of a drop and the receiver writes when an
// action runs, so one list shows the order across both. The menu double leaves its texts and
// swatch in globals and answers with a number the test sets beforehand.
std::vector<std::string> g_log;

// The object header comes first, so the item's address serves both as TestItem and as object. Both
// item classes use this struct, but only the class with a role exposes dragrole as an attribute.
struct TestItem {
    object ob;
    symbol *name;
    symbol *dragrole;
};

// Reads the name, so an item must be named before it can be freed; make does that right after
// allocation.
void item_free(TestItem *x) { g_log.push_back(std::string("free ") + x->name->name); }
// The class registers no attribute for the name, so this method is how the record learns it.
void item_getname(TestItem *x, symbol **name) { *name = x->name; }
void item_selectdropped(TestItem *, int64_t *flag) { g_log.push_back("selectdropped " + std::to_string(*flag)); }

struct Receiver {
    object ob;
};

// The parameter must be a symbol, since it is read without a test for null; each "act" action in
// these tests passes one. The index is the item's place in the drag, not the action's place in the
// menu: gensym("each") run for the third item logs "each 2".
void receiver_act(Receiver *, t_jdrag *, long index, object *, void *param)
{
    g_log.push_back(std::string(static_cast<symbol *>(param)->name) + " " + std::to_string(index));
}

// Builds one of two classes that differ only in name and in having the "dragrole" attribute. The
// bare one stands for items that cannot say what role they have.
vorlclass *item_class(bool withrole)
{
    vorlclass *c = class_new(withrole ? "dragtestitem" : "dragtestbare", nullptr, as_method(item_free),
                             sizeof(TestItem), nullptr, 0);
    class_addmethod(c, as_method(item_getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(item_selectdropped), "selectdropped", AT_DIRECT, 0);
    // The attribute reads the symbol straight from the struct by its offset, so setting the field
    // in make is enough to give an item its role.
    if (withrole)
        class_addattr(c, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(TestItem, dragrole))));
    return c;
}

std::vector<std::string> g_menu_texts;
// Entries count from 1, and 0 stands for a menu dismissed without a choice: with two actions, 2
// runs the second.
int g_menu_answer = 0;
juce::Colour g_menu_swatch;

// Answers at once in place of a real menu, which would wait for the user. The texts are replaced
// at each call, so they describe the last menu asked for.
int menu_double(const std::vector<vorl::graphics::DropMenuEntry> &entries, int, int)
{
    g_menu_texts.clear();
    for (const auto &entry : entries)
        g_menu_texts.push_back(entry.text);
    // Only the last entry's swatch is kept, so a test that wants to see an action's swatch must
    // add that action last.
    g_menu_swatch = entries.empty() ? juce::Colour() : entries.back().swatch;
    return g_menu_answer;
}

class DragRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        jdrag_initclass();
        // The classes are static because SetUp runs before each test while a class is to be made
        // once per process. They need objects_up to have run first.
        static vorlclass *const withrole = item_class(true);
        static vorlclass *const bare = item_class(false);
        static vorlclass *const receiver = [] {
            vorlclass *c = class_new("dragtestreceiver", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
            class_addmethod(c, as_method(receiver_act), "act", AT_DIRECT, 0);
            return c;
        }();
        role_class = withrole;
        bare_class = bare;
        rx = static_cast<Receiver *>(object_alloc(receiver));
        drag = jdrag_new();
        // Cleared after jdrag_new, because starting a new drag can free items of the last one, and
        // these would log "free" lines.
        g_log.clear();
        g_menu_answer = 0;
        old_menu = vorl::graphics::set_drop_action_menu(menu_double);
    }
    void TearDown() override
    {
        vorl::graphics::set_drop_action_menu(old_menu);
        // The modifier state is global to the toolkit. Left set, a held option key would make the
        // drops of later tests ask the menu.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        // A new drag empties the record before the receiver and the sources are freed, so that it
        // holds no pointers to freed objects.
        jdrag_new();
        object_free(rx);
        for (TestItem *item : sources)
            object_free(item);
    }
    // A null role picks the bare class. The caller owns the item until it hands it to the drag
    // with jdrag_additem or keeps it in sources.
    TestItem *make(const char *name, const char *role)
    {
        auto *item = static_cast<TestItem *>(object_alloc(role ? role_class : bare_class));
        item->name = gensym(name);
        item->dragrole = role ? gensym(role) : nullptr;
        return item;
    }
    // An item the drag does not own, freed by the fixture.
    void add_source(const char *name, const char *role)
    {
        sources.push_back(make(name, role));
        jdrag_addsource(drag, &sources.back()->ob, nullptr);
    }
    // The fractional point is deliberate: it lets a test see how the record rounds the place of
    // the drop.
    void drop() { jdrag_process_drop(drag, &rx->ob, nullptr, gensym("dropaction"), nullptr, 10.5, 20.4); }

    vorlclass *role_class = nullptr;
    vorlclass *bare_class = nullptr;
    Receiver *rx = nullptr;
    t_jdrag *drag = nullptr;
    std::vector<TestItem *> sources;
    vorl::graphics::DropActionMenu old_menu = nullptr;
};

// The item given through jdrag_additem with flag 0 belongs to the drag, while the one given
// through jdrag_addsource stays with the caller. The log must hold exactly one "free" line, and
// the source's name is read afterwards to show that it is still there. The record itself is
// reused: jdrag_new returns the same pointer.
TEST_F(DragRecord, ANewDragFreesTheActionsAndOwnedItemsButNotItsSources)
{
    add_source("kept", "file");
    jdrag_additem(drag, &make("owned", "file")->ob, 0);
    jdrag_add(drag, nullptr, gensym("act"), "Read %s", gensym("a"));
    EXPECT_EQ(jdrag_new(), drag);
    EXPECT_EQ(g_log, std::vector<std::string>{"free owned"});
    EXPECT_EQ(jdrag_itemcount(drag), 0);
    EXPECT_EQ(jdrag_actioncount(drag), 0);
    EXPECT_EQ(sources.front()->name, gensym("kept"));
}

// With flags 0 every item must have the role, so one item without the attribute fails the test.
// With flags 1 such items are passed over, but an item with another role still fails: {null,
// "url"} gives 0. An empty drag matches nothing under either flag.
TEST_F(DragRecord, RoleTestsOverTheItems)
{
    struct Case {
        std::vector<const char *> roles;  // null: an item without the attribute
        long flags;
        long expected;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{}, 1, 0},
        {{"file", "file"}, 0, 1},
        {{"file", nullptr, "file"}, 0, 0},
        {{"file", nullptr, "file"}, 1, 1},
        {{"url", "file"}, 0, 0},
        {{nullptr, "url"}, 1, 0},
    };
    for (const Case &c : cases) {
        // Empties the record for the next case. Sources of earlier cases stay in the fixture's
        // list and are freed in TearDown.
        drag = jdrag_new();
        for (const char *role : c.roles)
            add_source("x", role);
        EXPECT_EQ(jdrag_matchdragrole(drag, gensym("file"), c.flags), c.expected)
            << c.roles.size() << " items, flags " << c.flags;
    }
}

TEST_F(DragRecord, TwoActionsRunTheFirstWithoutOptionAndAskWithIt)
{
    add_source("a.txt", "file");
    jdrag_add(drag, nullptr, gensym("act"), "First %s", gensym("first"));
    jdrag_add(drag, nullptr, gensym("act"), "Second %s", gensym("second"));
    drop();
    EXPECT_TRUE(g_menu_texts.empty());
    EXPECT_EQ(g_log, (std::vector<std::string>{"selectdropped 1", "first 0"}));
    double x = 0, y = 0;
    jdrag_getlocation(drag, 0, &x, &y);
    // The point 10.5, 20.4 is rounded to the nearest whole pixel, giving 11 and 20.
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 20);

    g_log.clear();
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    g_menu_answer = 2;
    drop();
    EXPECT_EQ(g_menu_texts, (std::vector<std::string>{"First a.txt", "Second a.txt"}));
    // The second action ran, yet its index is 0, because the index names the item and there is
    // only one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"selectdropped 1", "second 0"}));

    g_log.clear();
    // With the answer 0 even "selectdropped" must not be sent, so the whole log stays empty.
    g_menu_answer = 0;
    drop();
    EXPECT_TRUE(g_log.empty()) << "a dismissed menu runs nothing";
}

TEST_F(DragRecord, ForceMenuAsksWithoutOption)
{
    add_source("a", "file");
    jdrag_add(drag, nullptr, gensym("act"), "One", gensym("one"));
    jdrag_add(drag, nullptr, gensym("act"), "Two", gensym("two"));
    // The attribute belongs to the record, so it makes this drop ask although no modifier key is
    // held.
    object_attr_setchar(drag, gensym("forcemenu"), 1);
    g_menu_answer = 2;
    drop();
    EXPECT_EQ(g_menu_texts.size(), 2u);
    EXPECT_EQ(g_log.back(), "two 0");
}

// An action added with jdrag_add runs once for the drop; an iterated one runs for each item in
// order. Three items therefore give three pairs of lines, with indexes 0 to 2.
TEST_F(DragRecord, AnIteratedActionRunsOncePerItemEachAfterSelectDropped)
{
    for (const char *name : {"a", "b", "c"})
        add_source(name, "file");
    jdrag_add_iterated(drag, nullptr, gensym("act"), "Each", gensym("each"));
    drop();
    EXPECT_EQ(g_log, (std::vector<std::string>{"selectdropped 1", "each 0", "selectdropped 1", "each 1",
                                               "selectdropped 1", "each 2"}));
}

// The first "%s" becomes the item's name, and every other percent sign is kept as it stands. The
// description must not be used as a printf format: "%n" or "%p" would then ask for arguments
// nobody passes.
TEST_F(DragRecord, OnlyTheDescriptionsStringConversionTakesTheName)
{
    struct Case {
        const char *description;
        const char *shown;
    };
    const std::vector<Case> cases = {
        {"Read %s into this object", "Read n into this object"},
        {"%d items of %s", "%d items of n"},
        {"%s and %s", "n and %s"},
        {"100%", "100%"},
        {"%n%s%p", "%nn%p"},
    };
    add_source("n", "file");
    // All the descriptions go into one menu, so the texts come back in the order of the cases. The
    // menu's answer stays 0 and no action runs.
    for (const Case &c : cases)
        jdrag_add(drag, nullptr, gensym("act"), c.description, gensym("x"));
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    drop();
    ASSERT_EQ(g_menu_texts.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(g_menu_texts[i], cases[i].shown);
}

// The same two actions are tried in both orders, because the menu double keeps the last entry's
// swatch. With "Other" last the swatch is transparent; with the colour action last it is the
// dragged red, 0xffff0000.
TEST_F(DragRecord, AColourActionShowsTheTargetsColourAsItsSwatch)
{
    jdrag_color_tostring(gensym("bg"), 0, nullptr, 0, 1, 0, 0, 1);
    t_jdrag *colour = jdrag_current();
    jdrag_add(colour, jdrag_getobject(colour, 0), gensym("drag_applycolor"), "Set %s", gensym("color"));
    jdrag_add(colour, nullptr, gensym("act"), "Other", gensym("x"));
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    jdrag_process_drop(colour, &rx->ob, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(g_menu_swatch, juce::Colours::transparentBlack);
    jdrag_clearactions(colour);
    jdrag_add(colour, nullptr, gensym("act"), "Other", gensym("x"));
    jdrag_add(colour, jdrag_getobject(colour, 0), gensym("drag_applycolor"), "Set %s", gensym("color"));
    jdrag_process_drop(colour, &rx->ob, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(g_menu_swatch, juce::Colour(0xffff0000));
}

// The label is no part of the key, so the second call finds the same drag and only changes the
// item's label. The texts are equal because both name the one record. The key holds alpha, red,
// green and blue as hex pairs: opaque green, 0 1 0 1, gives ff00ff00.
TEST_F(DragRecord, OneColourDraggedWithTwoLabelsIsOneRelabelledItem)
{
    const std::string first = jdrag_color_tostring(gensym("one"), 0, nullptr, 0, 0, 1, 0, 1);
    object *item = jdrag_getobject(jdrag_current(), 0);
    const std::string second = jdrag_color_tostring(gensym("two"), 0, nullptr, 0, 0, 1, 0, 1);
    t_jdrag *x = jdrag_fromstring(second.c_str());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(jdrag_itemcount(x), 1);
    EXPECT_EQ(jdrag_getobject(x, 0), item);
    EXPECT_EQ(object_attr_getsym(item, gensym("label")), gensym("two"));
    EXPECT_EQ(x->key, gensym("ff00ff00"));
    EXPECT_EQ(jdrag_matchdragrole(x, gensym("color"), 0), 1);
    t_jrgba rgba{};
    EXPECT_EQ(object_attr_getjrgba(item, gensym("color"), &rgba), 0);
    EXPECT_EQ(rgba.green, 1);

    // The same green with "accent" gets a longer key, so it counts as a different drag.
    jdrag_color_tostring(gensym("two"), 1, gensym("accent"), 1, 0, 1, 0, 1);
    EXPECT_EQ(jdrag_current()->key, gensym("ff00ff00|accent|1"));
}

// The prefix "object:" picks the role and what follows it is the name, which may be empty. Other
// text becomes a url whose item string is empty.
TEST_F(DragRecord, TextsBecomeUrlOrObjectDrags)
{
    struct Case {
        const char *text;
        const char *role;
        const char *name;
    };
    for (const Case &c : std::vector<Case>{{"object:metro", "object", "metro"},
                                           {"https://example.org/a", "url", ""},
                                           {"object:", "object", ""}}) {
        t_jdrag *x = jdrag_fromstring(jdrag_url_tostring(c.text));
        ASSERT_NE(x, nullptr);
        object *item = jdrag_getobject(x, 0);
        EXPECT_EQ(jdrag_matchdragrole(x, gensym(c.role), 0), 1) << c.text;
        EXPECT_STREQ(jdrag_getitemstring(x, 0, 0, 0), c.name) << c.text;
        // Reading the same text again must not build a new item, or pointers taken from the first
        // reading would go stale.
        jdrag_url_tostring(c.text);
        EXPECT_EQ(jdrag_getobject(x, 0), item) << "the same text keeps its drag";
    }
}

TEST_F(DragRecord, OnlyTheRecordsOwnAddressGivesTheRecord)
{
    // A real address in this process that is not the record's. It must be refused too, so a
    // well-formed pointer alone is not enough.
    int other = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%p", static_cast<void *>(&other));
    EXPECT_EQ(jdrag_fromstring(jdrag_tostring(drag)), drag);
    for (const char *bad : {static_cast<const char *>(text), "", "color: ff00ff00", "0x0"})
        EXPECT_EQ(jdrag_fromstring(bad), nullptr) << bad;
    EXPECT_EQ(jdrag_fromstring(nullptr), nullptr);
}

// An index past the list gives an empty string or a null object. The third argument asks for
// quotes around the name, and the symbol of a path is its last part, "notes.txt".
TEST_F(DragRecord, ItemNamesQuotedAndPastTheList)
{
    add_source("with space", "file");
    add_source("/a/b/notes.txt", "file");
    EXPECT_STREQ(jdrag_getitemstring(drag, 0, 0, 0), "with space");
    EXPECT_STREQ(jdrag_getitemstring(drag, 0, 1, 0), "\"with space\"");
    EXPECT_STREQ(jdrag_getitemstring(drag, 5, 1, 0), "");
    EXPECT_EQ(jdrag_getobject(drag, 5), nullptr);
    EXPECT_EQ(jdrag_getitemsymbol(drag, 1), gensym("notes.txt"));
    long count = 0;
    atom *names = nullptr;
    jdrag_attribute_getnames(drag, &count, &names);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getsym(names), gensym("with space"));
    // The array of names is allocated for the caller, who has to free it.
    sysmem_freeptr(names);
}

}  // namespace
}  // namespace vorl::test

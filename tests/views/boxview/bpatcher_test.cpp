// A bpatcher shows a patcher file found by name, or one embedded in its parent: its name comes from the
// typed text or the attribute, its size from the file, its arguments apply at the next load, embedding
// keeps the content, a missing file leaves a placeholder, and the box turns into a subpatcher box.
#include <gtest/gtest.h>

#include "files/interface/interface_vorldb.h"
#include "graphics/drag/jdrag_record.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/boxview/bpatcher_fixture.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"
#include "vorl/sched.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

using BoxesThatShowPatchers = BpatcherTest;

// The rectangle starts as zeros, so a call that fills nothing in yields a size of 0 by 0 and not
// stray values.
t_rect patching_rect(object *box)
{
    t_rect r{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
    return r;
}

// Reads the attribute as one line of text, such as "1 2", or an empty string when there are no
// arguments. Both the atoms and the text are allocated for the caller, so both are freed here
// after the text has been copied.
std::string args_text(object *box)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(box, gensym("args"), &ac, &av);
    long size = 0;
    char *text = nullptr;
    if (ac > 0)
        atom_gettext(ac, av, &size, &text, 0);
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    sysmem_freeptr(av);
    return out;
}

}  // namespace

// Both spellings must end in the same state: the name attribute set, the file's three boxes
// loaded, and an inlet and outlet on the box taken from the inner patcher.
TEST_F(BoxesThatShowPatchers, TheNameComesFromTheTypedWordUnlessItIsAnAttribute)
{
    struct Case {
        const char *text;
        bool sized;
    } cases[] = {{"bpatcher foo", true}, {"bpatcher @name foo", false}};
    for (const Case &c : cases) {
        object *box = typed(c.text);
        ASSERT_NE(box, nullptr) << c.text;
        EXPECT_EQ(object_attr_getsym(box, gensym("name")), gensym("foo")) << c.text;
        ASSERT_TRUE(vorl::views::jbpatcher_shows(bp(box))) << c.text;
        EXPECT_EQ(box_count(bp(box)->patcher), 3) << c.text;
        // The object behind a loaded box is the patcher it shows, so messages meant for the
        // content reach it; a placeholder answers with the box itself instead.
        EXPECT_EQ(jbox_get_object(reinterpret_cast<t_jbox *>(box)), bp(box)->patcher) << c.text;
        EXPECT_EQ(jbox_getinlet(reinterpret_cast<t_jbox *>(box), 0) != nullptr, true) << "the inner inlet is the box's";
        EXPECT_NE(jbox_getoutlet(reinterpret_cast<t_jbox *>(box), 0), nullptr);
        // Any typed text leaves the size to the file's open rectangle.
        EXPECT_EQ(patching_rect(box).width, 200) << c.text;
        EXPECT_EQ(patching_rect(box).height, 100) << c.text;
    }
}

// A failed load still gives a box, marked by its bogus field. Comparing the whole list of console
// lines also shows that the failure is reported once and nothing else is printed.
TEST_F(BoxesThatShowPatchers, AMissingFileIsReportedAndLeavesAPlaceholder)
{
    object *box = typed("bpatcher nothere");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(vorl::views::jbpatcher_shows(bp(box)));
    EXPECT_EQ(jbox_get_object(reinterpret_cast<t_jbox *>(box)), box);
    EXPECT_EQ(reinterpret_cast<t_jbox *>(box)->bogus, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{"bpatcher: error loading patcher nothere"});
    // A later name that loads fills the same box.
    object_attr_setsym(box, gensym("name"), gensym("foo"));
    // Setting the attribute loads at once, without a new box, and clears the placeholder mark.
    EXPECT_TRUE(vorl::views::jbpatcher_shows(bp(box)));
    EXPECT_EQ(reinterpret_cast<t_jbox *>(box)->bogus, 0);
}

// While the box reads from a file its arguments can be changed freely; once embedded, its content
// exists only in the box, so a change of arguments must not throw that content away.
TEST_F(BoxesThatShowPatchers, NewArgumentsOfAnEmbeddedBoxWaitForTheNextLoad)
{
    object *box = typed("bpatcher foo");
    atom one_two[2];
    atom_setlong(one_two, 1);
    atom_setlong(one_two + 1, 2);
    object_attr_setvalueof(box, gensym("args"), 2, one_two);
    // Taken after the arguments are set, so a patcher replaced by that change cannot upset the
    // comparisons that follow.
    object *loaded = bp(box)->patcher;
    EXPECT_EQ(args_text(box), "1 2");
    object_attr_setlong(box, gensym("embed"), 1);
    EXPECT_EQ(bp(box)->patcher, loaded) << "embedding keeps the content";
    // The name is disabled while the content is embedded, as no file is being shown; turning
    // embedding off enables it again.
    EXPECT_EQ(object_attr_getdisabled(box, gensym("name")), 1);
    // Cleared so that the comparison below sees only what the second change of arguments prints.
    clear_console();
    atom three;
    atom_setlong(&three, 3);
    object_attr_setvalueof(box, gensym("args"), 1, &three);
    EXPECT_EQ(texts(), std::vector<std::string>{"args will be updated when patcher is reloaded"});
    EXPECT_EQ(bp(box)->patcher, loaded) << "nothing was reloaded";
}

TEST_F(BoxesThatShowPatchers, TurningEmbedOffLoadsTheFileAgain)
{
    object *box = typed("bpatcher foo");
    object_attr_setlong(box, gensym("embed"), 1);
    object *embedded = bp(box)->patcher;
    // One box is removed from the embedded copy, leaving two of three. Finding three again later
    // shows that the file was read anew and the changed copy was not kept.
    object_free(jpatcher_get_firstobject(embedded));
    ASSERT_EQ(box_count(embedded), 2);
    object_attr_setlong(box, gensym("embed"), 0);
    ASSERT_TRUE(vorl::views::jbpatcher_shows(bp(box)));
    EXPECT_EQ(box_count(bp(box)->patcher), 3) << "the file's content is back";
    EXPECT_EQ(object_attr_getdisabled(box, gensym("name")), 0);
}

// Follows the box through both halves of the change: the dictionary it describes its replacement
// with, and the subpatcher box the parent makes from that dictionary.
TEST_F(BoxesThatShowPatchers, AnEmbeddedBoxWithArgumentsBecomesASubpatcherBoxWithTheSameContent)
{
    object *box = typed("bpatcher foo");
    object_attr_setlong(box, gensym("embed"), 1);
    atom one_two[2];
    atom_setlong(one_two, 1);
    atom_setlong(one_two + 1, 2);
    // Embedded, the arguments are kept for the next load; set them as the file would have.
    bp(box)->argc = 2;
    bp(box)->argv[0] = one_two[0];
    bp(box)->argv[1] = one_two[1];
    _dictionary *made = nullptr;
    // The message takes its own name as first argument and hands the new dictionary back through
    // the second. The caller owns that dictionary and frees it at the end.
    object_method(box, gensym("transform_topatcher"), gensym("transform_topatcher"), &made);
    ASSERT_NE(made, nullptr);
    const char *text = nullptr;
    ASSERT_EQ(dictionary_getstring(made, gensym("text"), &text), 0);
    // The text is the word "patcher" followed by the arguments, here 1 and 2. The file's name has
    // no place in it, as the content travels in the dictionary itself.
    EXPECT_STREQ(text, "patcher 1 2");
    symbol *cls = nullptr;
    dictionary_getsym(made, _common_symbols->s_vorlclass, &cls);
    EXPECT_EQ(cls, gensym("newobj"));
    object *contents = nullptr;
    // The result 0 is the check: an embedded box puts its content in the dictionary.
    ASSERT_EQ(dictionary_getdictionary(made, _common_symbols->s_patcher, &contents), 0);
    // The new box belongs to the parent and goes with it in TearDown(), so only the dictionary is
    // freed here.
    t_jbox *subpatcher = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(parent), made);
    ASSERT_NE(subpatcher, nullptr);
    object *inner = jbox_get_object(subpatcher);
    ASSERT_EQ(object_classname(inner), _common_symbols->s_jpatcher);
    EXPECT_EQ(box_count(inner), 3);
    object_free(made);
}

// The replacement's text is made from atoms: a name holding quotes and "@" stays one word and adds no
// attribute.
TEST_F(BoxesThatShowPatchers, AFileNameInTheSubpatcherTextInjectsNothing)
{
    object *box = typed("bpatcher foo");
    // The field is written directly, which loads nothing, so the name need not belong to a file.
    // Pasted into text as it is, its quote would end the word early and "@hidden 1" would read as
    // an attribute.
    bp(box)->name = gensym("x\" @hidden 1 \"");
    _dictionary *made = nullptr;
    object_method(box, gensym("transform_topatcher"), gensym("transform_topatcher"), &made);
    ASSERT_NE(made, nullptr);
    // This box is not embedded, so there is no patcher entry as in the test before; a third entry
    // could only come from the name.
    EXPECT_EQ(dictionary_getentrycount(made), 2) << "only the class and the text";
    EXPECT_FALSE(dictionary_hasentry(made, gensym("hidden")));
    object_free(made);
}

}  // namespace vorl::test

namespace vorl::test {

namespace {

// Saved cords to a box whose file is missing stay, and reach the patcher once a file loads.
TEST_F(BpatcherTest, APlaceholderKeepsItsCords)
{
    // The cords run both ways, so the placeholder needs an inlet and an outlet for both of them to
    // be kept.
    const std::string text = R"({"patcher": {"boxes": [
 {"box": {"id": "obj-1", "vorlclass": "message", "text": "hi", "patching_rect": [10, 10, 50, 22]}},
 {"box": {"id": "obj-2", "vorlclass": "bpatcher", "name": "nothere", "patching_rect": [10, 60, 128, 128]}}],
 "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
 {"patchline": {"source": ["obj-2", 0], "destination": ["obj-1", 0]}}]}})";
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    ASSERT_NE(p, nullptr);
    long lines = 0;
    for (object *l = jpatcher_get_firstline(p); l; l = jpatchline_get_nextline(l))
        ++lines;
    EXPECT_EQ(lines, 2);
    object *box = jpatcher_get_firstobject(p);
    // Looks for the box by its class, so the test does not depend on the order in which the
    // patcher lists its boxes.
    while (box && object_classname(box) != gensym("bpatcher"))
        box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box));
    ASSERT_NE(box, nullptr);
    // The file has one inlet and one outlet, enough to take over both cords.
    object_attr_setsym(box, gensym("name"), gensym("foo"));
    ASSERT_TRUE(vorl::views::jbpatcher_shows(bp(box)));
    lines = 0;
    for (object *l = jpatcher_get_firstline(p); l; l = jpatchline_get_nextline(l))
        ++lines;
    EXPECT_EQ(lines, 2) << "the cords now join the patcher's inlet and outlet";
    // This patcher is separate from the fixture's parent, so the test frees it; TearDown() counts
    // the views it leaves behind too.
    object_free(p);
}

}  // namespace

}  // namespace vorl::test

namespace vorl::test {

namespace {

// Takes the place of the file database and writes each call down as one line: name, kind and tag,
// as in "tagged patcher bpatcher".
struct TagRecorder final : interface_vorldb {
    void tag(const char *name, const char *kind, const char *tag) override
    {
        tags.push_back(std::string(name) + " " + kind + " " + tag);
    }
    std::vector<std::string> tags;
};

// The file database hears of a file the first time any bpatcher loads it, by its name without suffix.
TEST_F(BpatcherTest, TheFirstLoadOfAFileTagsItInTheFileDatabase)
{
    // A file name used by this test alone: "foo" may already have been loaded by an earlier test
    // in the same process, and then it would no longer be tagged.
    scratch.write("tagged.vorlpat", R"({"patcher": {"boxes": [], "lines": []}})");
    TagRecorder recorder;
    set_vorldb_interface(&recorder);
    // Two boxes load the same file, but one line is expected, so the second load must stay silent.
    typed("bpatcher tagged");
    typed("bpatcher tagged");
    // The recorder is a local variable, so the interface must let go of it before the test
    // returns. No assertion that could return early stands between setting and clearing it.
    set_vorldb_interface(nullptr);
    EXPECT_EQ(recorder.tags, std::vector<std::string>{"tagged patcher bpatcher"});
}

}  // namespace

}  // namespace vorl::test

namespace vorl::test {

namespace {

// A dragged clipping file: its name and the role "clipping".
struct t_clipitem {
    // The object header has to come first, so that a pointer to the item and a pointer to its
    // header are the same address.
    object ob;
    symbol *dragrole;
    symbol *name;
};

void clipitem_getname(t_clipitem *x, symbol **name) { *name = x->name; }

object *clip_item(const char *name)
{
    // The static variable runs this once, so the class is registered a single time however many
    // items are made. The role is an attribute read straight from the struct, while the name is
    // asked for with the "getname" message.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("bpatcher_test_clipitem", nullptr, nullptr, sizeof(t_clipitem), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(t_clipitem, dragrole))));
        class_addmethod(k, as_method(clipitem_getname), "getname", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<t_clipitem *>(object_alloc(c));
    x->dragrole = gensym("clipping");
    x->name = gensym(name);
    return &x->ob;
}

// Compares addresses only and does not look into the box it is given.
bool holds(object *patcher, object *box)
{
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (b == box)
            return true;
    return false;
}

// A clipping replaces the box once the drop is over, and only while the box is still there.
TEST_F(BpatcherTest, ADroppedClippingReplacesTheBoxLaterAndOnlyIfItIsStillThere)
{
    // The clipping's box shows the same file as the box it replaces but carries one argument, 7.
    // That argument is how the test tells the two apart.
    scratch.write("clip.vorlpat", R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "bpatcher",
 "name": "foo", "args": [7], "patching_rect": [0, 0, 100, 100]}}], "lines": []}})");
    // The first round leaves the box in place; the second frees it between the drop and the
    // delayed replacement.
    for (bool freed : {false, true}) {
        object *box = typed("bpatcher foo");
        t_jdrag *drag = jdrag_new();
        jdrag_additem(drag, clip_item("clip.vorlpat"), 0);
        ASSERT_EQ(reinterpret_cast<long>(object_method(box, gensym("acceptsdrag_unlocked"), drag)), 1);
        object_method(box, gensym("drag_replace"), drag, reinterpret_cast<void *>(0));
        EXPECT_TRUE(holds(parent, box)) << "nothing is replaced while the drop runs";
        if (freed)
            object_free(box);
        clear_console();
        // The replacement waits in the scheduler's queue. Several passes leave room for work that
        // itself queues more work.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        if (!freed) {
            object *now = jpatcher_get_firstobject(parent);
            ASSERT_NE(now, nullptr);
            // The typed box had no arguments, so a count of 1 can only be the clipping's box.
            EXPECT_EQ(bp(now)->argc, 1) << "the clipping's box took its place";
            // Leaves the parent empty, so that the second round starts like the first.
            object_free(now);
        }
        // Neither round may print anything; in the second, the replacement must give up quietly
        // once the box is gone.
        for (const auto &t : texts()) ADD_FAILURE() << t;
    }
}

}  // namespace

}  // namespace vorl::test

namespace vorl::test {

namespace {

// The older text form: rectangle, offset, name, flags, then arguments, of which "args" keeps 256.
TEST_F(BpatcherTest, TheOlderTextFormFillsTheDictionaryAndDropsArgumentsPastTheLimit)
{
    // Eight leading atoms (six numbers, a name and the flags) and then 300 arguments, 44 more than
    // the 256 that are kept.
    std::vector<atom> text(8 + 300);
    for (int i = 0; i < 6; ++i)
        atom_setlong(&text[i], 10 * (i + 1));
    atom_setsym(&text[6], gensym("foo"));
    atom_setlong(&text[7], 3);
    // Each argument holds its own position, from 8 to 307, so the first value kept shows where the
    // arguments begin.
    for (size_t i = 8; i < text.size(); ++i)
        atom_setlong(&text[i], static_cast<long>(i));
    _dictionary *d = dictionary_new();
    // A text that is too short is refused, and the same dictionary is then used for the full one.
    EXPECT_EQ(vorl::views::jbpatcher_stdargs(d, gensym("bpatcher"), 5, text.data()), -1) << "six atoms at least";
    ASSERT_EQ(vorl::views::jbpatcher_stdargs(d, gensym("bpatcher"), static_cast<long>(text.size()), text.data()), 0);
    long count = 0;
    atom *values = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("args"), &count, &values), 0);
    EXPECT_EQ(count, vorl::views::kBpatcherMaxArgs);
    // The arguments past the limit are cut from the end: the first one, 8, is still there.
    EXPECT_EQ(atom_getlong(values), 8);
    long embed = 0, border = 0;
    dictionary_getlong(d, gensym("embed"), &embed);
    dictionary_getlong(d, gensym("border"), &border);
    // The flags value 3 has its two lowest bits set, and embed and border both come out as 1.
    EXPECT_EQ(embed, 1);
    EXPECT_EQ(border, 1);
    symbol *name = nullptr;
    dictionary_getsym(d, gensym("name"), &name);
    EXPECT_EQ(name, gensym("foo"));
    EXPECT_EQ(texts(), std::vector<std::string>{"bpatcher: 44 arguments dropped, it keeps 256"});
    object_free(d);
}

// An embedded box of the older text form is what "#BP" names until its "pop", which shows the patcher
// the text made last and gives the name back; a box freed before its "pop" gives the name back too.
TEST_F(BpatcherTest, AnEmbeddedBoxHoldsTheOlderFormsNameUntilItsPopShowsThePatcherMadeLast)
{
    symbol *const bp_name = gensym("#BP");
    // The parent stands in as the name's earlier holder, so that giving the name back can be told
    // apart from merely clearing it.
    bp_name->thing = parent;
    object *box = typed("bpatcher @embed 1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(bp_name->thing, box);
    object *file_box = typed("bpatcher foo");
    EXPECT_EQ(bp_name->thing, box) << "a file-based box takes no name";

    const char *const empty = R"({"patcher": {"boxes": [], "lines": []}})";
    object *made = lowload_jpatcher_frombuffer(empty, static_cast<long>(std::char_traits<char>::length(empty)));
    ASSERT_NE(made, nullptr);
    // "pop" picks up the patcher made last from this global, so it is set by hand to the one just
    // loaded.
    g_vorl_newest.store(made);
    object_method(box, gensym("pop"));
    // The box now shows this very patcher and not a copy, so the test does not free it separately.
    EXPECT_EQ(bp(box)->patcher, made);
    EXPECT_EQ(bp_name->thing, parent);

    object *freed_early = typed("bpatcher @embed 1");
    EXPECT_EQ(bp_name->thing, freed_early);
    // Freed without its "pop", the box must still restore the earlier holder; otherwise the name
    // would point at a freed box.
    object_free(freed_early);
    EXPECT_EQ(bp_name->thing, parent);
    object_free(file_box);
    // Symbols and this global outlive the test, while the parent is freed in TearDown(); clearing
    // both keeps later tests from following stale pointers.
    bp_name->thing = nullptr;
    g_vorl_newest.store(nullptr);
}

}  // namespace

}  // namespace vorl::test

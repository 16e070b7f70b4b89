// The patcher messages that act on the patcher as a whole: the edit lock and its unlock word, taking a
// box ("imbed"), making an abstraction editable, moving and sizing boxes together, and old-form box
// arguments turned into a box dictionary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/controller/jpatcher_editlock.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_arrange.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/scripting/jpatcher_newinstance.h"
#include "patcher/support/patcher_file_support.h"
#include "kernel/class/method_table.h"
#include "support/kernel/atom_values.h"
#include "patcher/support/view_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::float_atom;
using vorl::test::free_patcher;
using vorl::test::inner_of;
using vorl::test::make_box;
using vorl::test::make_patcher;
using vorl::test::sym_atom;
using PatcherMessageTest = vorl::test::PatcherFileFixture;

// Top (obj-1 embeds mid; mid's obj-1 embeds bottom).
constexpr const char *kTree = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[
        {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[]}}}]}}}]}})";

std::vector<int> edit_locks(std::vector<_jpatcher *> patchers)
{
    std::vector<int> locks;
    for (_jpatcher *x : patchers)
        locks.push_back(x->noedit);
    return locks;
}

TEST_F(PatcherMessageTest, OnlyTheUnlockWordLiftsTheEditLockOfTheWholeTree)
{
    _jpatcher *top = loaded(kTree);
    _jpatcher *mid = inner_of(top, "obj-1");
    _jpatcher *bottom = inner_of(mid, "obj-1");
    object_method(top, gensym("noedit"));
    EXPECT_EQ(edit_locks({top, mid, bottom}), (std::vector<int>{1, 1, 1}));
    for (const char *word : {"please", "", "Kindly", "kindly "}) {
        object_method(top, gensym("allowedit"), gensym(word));
        EXPECT_EQ(edit_locks({top, mid, bottom}), (std::vector<int>{1, 1, 1})) << '"' << word << '"';
    }
    object_method(mid, gensym("allowedit"), gensym("kindly"));
    EXPECT_EQ(edit_locks({top, mid, bottom}), (std::vector<int>{1, 0, 0})) << "from the patcher downwards";
    object_method(top, gensym("allowedit"), gensym("kindly"));
    EXPECT_EQ(edit_locks({top, mid, bottom}), (std::vector<int>{0, 0, 0}));
    free_patcher(top);
}

TEST_F(PatcherMessageTest, TheUnlockWordIsASetting)
{
    _jpatcher *p = make_patcher();
    symbol *const standard = vorl::patcher::unlock_word();
    EXPECT_EQ(standard, gensym("kindly"));
    vorl::patcher::set_unlock_word(gensym("open sesame"));
    jpatcher_noedit(p);
    jpatcher_allowedit(p, gensym("kindly"));
    EXPECT_EQ(p->noedit, 1) << "the former word no longer works";
    jpatcher_allowedit(p, gensym("open sesame"));
    EXPECT_EQ(p->noedit, 0);
    vorl::patcher::set_unlock_word(standard);
    free_patcher(p);
}

TEST_F(PatcherMessageTest, ASecondBoxIsRefusedUnlessThePatcherIsAnEditedAbstraction)
{
    _jpatcher *holder = make_patcher();
    _jpatcher *p = make_patcher();
    vorl::test::view_double *view = vorl::test::link_view(p);
    t_jbox *first = &make_box(holder, "testbox")->box;
    t_jbox *second = &make_box(holder, "testbox")->box;
    holder->noedit = 1;
    object_method(p, gensym("imbed"), first);
    EXPECT_EQ(p->box, first);
    EXPECT_EQ(p->noedit, 1) << "taken from the holding patcher";
    ASSERT_FALSE(view->heard->empty());
    EXPECT_EQ(view->heard->back(), "imbed");
    object_method(p, gensym("imbed"), second);
    EXPECT_EQ(p->box, first);
    EXPECT_TRUE(vorl::test::was_posted("patcher: already in a box"));
    p->editedabstraction = 1;
    object_method(p, gensym("imbed"), second);
    EXPECT_EQ(p->box, second);
    p->box = nullptr;
    vorl::test::unlink_view(p, view);
    free_patcher(p);
    free_patcher(holder);
}

TEST_F(PatcherMessageTest, AllowmodMarksTheFilePatcherAndItsEmbeddedSubpatchers)
{
    _jpatcher *top = loaded(kTree);
    _jpatcher *mid = inner_of(top, "obj-1");
    _jpatcher *bottom = inner_of(mid, "obj-1");
    top->vol = 3;
    bottom->vol = 4;  // loaded from a file of its own
    object_method(mid, gensym("allowmod"));
    EXPECT_EQ(top->editedabstraction, 1);
    EXPECT_EQ(mid->editedabstraction, 1);
    EXPECT_EQ(bottom->editedabstraction, 0);

    _jpatcher *alone = make_patcher();
    object_method(alone, gensym("allowmod"));
    EXPECT_EQ(alone->editedabstraction, 0) << "no patcher from a file: nothing happens";
    free_patcher(alone);
    free_patcher(top);
}

class ArrangeBoxesTest : public vorl::test::PatcherFileFixture {
protected:
    void SetUp() override
    {
        PatcherFileFixture::SetUp();
        p = make_patcher();
        a = &make_box(p, "testbox", "@patching_rect 100 100 50 20 @presentation 1 @presentation_rect 1 2 30 40")->box;
        b = &make_box(p, "testbox", "@patching_rect 100 200 50 20")->box;
        c = &make_box(p, "testbox", "@patching_rect 300 300 50 20")->box;
        ab = connect(a, b);
        bc = connect(b, c);
        for (_jpatchline *cord : {ab, bc}) {
            atom points[2];
            atom_setfloat(points, 120);
            atom_setfloat(points + 1, 150);
            object_attr_setvalueof(cord, gensym("midpoints"), 2, points);
        }
    }
    void TearDown() override
    {
        free_patcher(p);
        PatcherFileFixture::TearDown();
    }
    _jpatchline *connect(t_jbox *from, t_jbox *to) { return vorl::test::make_cord_between(p, from, to); }
    long send(const char *message, std::vector<atom> args)
    {
        const long argc = static_cast<long>(args.size());
        return std::string(message) == "moveboxes" ? jpatcher_moveboxes(p, gensym(message), argc, args.data())
                                                   : jpatcher_sizeboxes(p, gensym(message), argc, args.data());
    }
    _jpatcher *p = nullptr;
    t_jbox *a = nullptr;
    t_jbox *b = nullptr;
    t_jbox *c = nullptr;
    _jpatchline *ab = nullptr;
    _jpatchline *bc = nullptr;
};

std::vector<double> rect_values(const t_rect &r) { return {r.x, r.y, r.width, r.height}; }

std::vector<double> midpoints(_jpatchline *cord)
{
    double x[2] = {};
    const long n = object_attr_getdouble_array(cord, gensym("midpoints"), 2, x);
    return n == 2 ? std::vector<double>{x[0], x[1]} : std::vector<double>{};
}

TEST_F(ArrangeBoxesTest, MovingBoxesMovesTheirCordsWithThem)
{
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(ab, &sx, &sy);
    jpatchline_getendpoint(ab, &ex, &ey);
    EXPECT_EQ(send("moveboxes", {sym_atom("patching_rect"), float_atom(10), float_atom(0), sym_atom("obj-1"),
                                 sym_atom("obj-2"), sym_atom("obj-9")}),
              0);
    EXPECT_EQ(rect_values(a->patching_rect), (std::vector<double>{110, 100, 50, 20}));
    EXPECT_EQ(rect_values(b->patching_rect), (std::vector<double>{110, 200, 50, 20}));
    EXPECT_EQ(rect_values(c->patching_rect), (std::vector<double>{300, 300, 50, 20})) << "not named";
    double nsx = 0, nsy = 0, nex = 0, ney = 0;
    jpatchline_getstartpoint(ab, &nsx, &nsy);
    jpatchline_getendpoint(ab, &nex, &ney);
    EXPECT_EQ(nsx, sx + 10);
    EXPECT_EQ(nex, ex + 10);
    EXPECT_EQ(midpoints(ab), (std::vector<double>{130, 150})) << "a cord between moved boxes moves once";
    EXPECT_EQ(midpoints(bc), (std::vector<double>{120, 150})) << "its other end stayed";
}

TEST_F(ArrangeBoxesTest, PresentationMovesLeaveTheCordsAlone)
{
    atom box;
    atom_setobj(&box, a);
    EXPECT_EQ(send("moveboxes", {sym_atom("presentation_rect"), float_atom(5), float_atom(6), box}), 0);
    EXPECT_EQ(rect_values(a->presentation_rect), (std::vector<double>{6, 8, 30, 40}));
    EXPECT_EQ(rect_values(a->patching_rect), (std::vector<double>{100, 100, 50, 20}));
    EXPECT_EQ(midpoints(ab), (std::vector<double>{120, 150}));
}

TEST_F(ArrangeBoxesTest, SizingGrowsEachBoxAndTooFewArgumentsAreRefused)
{
    EXPECT_EQ(send("sizeboxes", {sym_atom("patching_rect"), float_atom(10), float_atom(5), sym_atom("obj-3")}), 0);
    EXPECT_EQ(rect_values(c->patching_rect), (std::vector<double>{300, 300, 60, 25}));
    for (const char *message : {"sizeboxes", "moveboxes"})
        EXPECT_EQ(send(message, {sym_atom("patching_rect"), float_atom(10), float_atom(5)}), -1) << message;
    EXPECT_EQ(rect_values(c->patching_rect), (std::vector<double>{300, 300, 60, 25}));
    std::vector<atom> args{sym_atom("patching_rect"), float_atom(0), float_atom(7), sym_atom("obj-3")};
    object_method_typed(p, gensym("moveboxes"), 4, args.data(), nullptr);
    EXPECT_EQ(c->patching_rect.y, 307) << "reached by message";
}

TEST_F(PatcherMessageTest, OldFormArgumentsMakeABoxDictionary)
{
    fontinfo_init();
    _jpatcher *p = make_patcher();
    p->linecount = 2;
    _dictionary *d = dictionary_new();
    dictionary_appendobject_flags(d, _common_symbols->s_pound_P, &p->p_ob, 1);  // a reference, not owned
    atom args[6];
    atom_setlong(args, 20);
    atom_setlong(args + 1, 30);
    atom_setlong(args + 2, 100);
    atom_setlong(args + 3, (3L << 16) | 9);
    atom_setsym(args + 4, gensym("w1"));
    atom_setsym(args + 5, gensym("w2"));
    EXPECT_EQ(jnewobj_stdargs(d, _common_symbols->s_newobj, 6, args), 0);
    long count = 0;
    atom *rect = nullptr;
    EXPECT_EQ(dictionary_getatoms(d, gensym("patching_rect"), &count, &rect), 0);
    std::vector<double> read;
    for (long i = 0; i < count; ++i)
        read.push_back(atom_getfloat(rect + i));
    EXPECT_EQ(read, (std::vector<double>{20, 30, 100, 0}));
    const char *text = nullptr;
    EXPECT_EQ(dictionary_getstring(d, _common_symbols->s_text, &text), 0);
    EXPECT_STREQ(text, "w1 w2");
    long donewobj = 0, linecount = 0;
    dictionary_getlong(d, gensym("donewobj"), &donewobj);
    dictionary_getlong(d, gensym("linecount"), &linecount);
    EXPECT_EQ(donewobj, 1);
    EXPECT_EQ(linecount, 2);
    double size = 0;
    symbol *name = nullptr;
    dictionary_getfloat(d, _common_symbols->s_fontsize, &size);
    dictionary_getsym(d, _common_symbols->s_fontname, &name);
    EXPECT_EQ(size, 9) << "the table's size for the low 16 bits";
    EXPECT_EQ(name, fontinfo_getname(3)) << "the legacy font table's name for the font number";
    object_free(d);

    _dictionary *plain = dictionary_new();
    EXPECT_EQ(jnewobj_stdargs(plain, gensym("message"), 4, args), 0);
    EXPECT_FALSE(dictionary_hasentry(plain, gensym("donewobj")));
    EXPECT_FALSE(dictionary_hasentry(plain, _common_symbols->s_text)) << "no words, no text";
    object_free(plain);
    EXPECT_EQ(jnewobj_stdargs(nullptr, _common_symbols->s_newobj, 6, args), 0);
    free_patcher(p);
}

TEST_F(PatcherMessageTest, ARecordedOldFormFontDecidesTheBoxFont)
{
    fontinfo_init();
    _jpatcher *p = make_patcher();
    struct Case {
        int16_t number;  // recorded
        const char *name;  // recorded
        const char *expected;
        long answer;
    };
    const Case cases[] = {
        {-1, "Courier", "table", 5},      // nothing recorded: the table's name, the box's number answered
        {7, "Courier", "Courier", 0},     // a recorded font
        {0, "Courier", "table", 0},       // number 0: the table's name
        {-100, "Courier", "table", 0},
    };
    for (const Case &k : cases) {
        p->legacyfont->number = k.number;
        p->legacyfont->name = gensym(k.name);
        p->legacyfont->sizecode = 14;
        double size = 0;
        symbol *name = nullptr;
        EXPECT_EQ(jpatcher_getboxfont(p, 5, &size, &name), k.answer) << k.number;
        EXPECT_EQ(name, std::string(k.expected) == "table" ? fontinfo_getname(5) : gensym(k.expected))
            << k.number;
        if (k.number != -1) {
            EXPECT_EQ(size, 14) << "the recorded size code";
        }
    }
    p->legacyfont->number = -1;
    free_patcher(p);
}

TEST_F(PatcherMessageTest, MessagesAfterTheAttributesAreMarkedUndocumented)
{
    _jpatcher *p = make_patcher();
    vorl::test::view_double *view = vorl::test::link_view(p);
    _hashtab *methods = class_methods_table(vorl::patcher::patcher_class());
    ASSERT_NE(methods, nullptr);
    const auto mark = [methods](const char *selector) {
        object *m = nullptr;
        if (hashtab_lookup(methods, gensym(selector), &m) != 0 || !m)
            return -1L;
        return object_attr_getlong(m, gensym("undocumented"));
    };
    for (const char *selector : {"imbed", "allowmod", "moveboxes", "sizeboxes", "snaptogrid_notify", "plq_geometry"})
        EXPECT_EQ(mark(selector), 1) << selector;
    for (const char *selector : {"noedit", "allowedit"})
        EXPECT_EQ(mark(selector), 0) << selector;
    object_method(p, gensym("snaptogrid_notify"));
    ASSERT_FALSE(view->heard->empty());
    EXPECT_EQ(view->heard->back(), "snaptogrid");
    vorl::test::unlink_view(p, view);
    free_patcher(p);
}

}  // namespace

// The old-form box messages ("newex", "user", "toggle" and their kin): the arguments they prepare, the
// boxes and placeholders they make, and scripting's "new" and "replace" through them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/scripting/jpatcher_newinstance.h"
#include "patcher/scripting/jpatcher_script.h"
#include "patcher/support/connections_support.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::box_ids;
using vorl::test::l;
using vorl::test::s;

// Adds to the connections fixture what these tests share: sending an old-form message or a script
// command to a patcher, and reading back the box and the errors that result.
class NewInstance : public ConnectionsFixture {
protected:
    // The old-form message sent to the patcher as a patcher file or a script sends it.
    static t_jbox *old_form(_jpatcher *p, const char *message, std::vector<atom> atoms)
    {
        // The message is sent without asking for a result, so a new box is recognised by the list
        // having grown. New boxes are at index 0, and null means that the message added none.
        const long before = linklist_getsize(p->boxes);
        object_method_typed(p, gensym(message), static_cast<long>(atoms.size()), atoms.data(), nullptr);
        return linklist_getsize(p->boxes) > before ? static_cast<t_jbox *>(linklist_getindex(p->boxes, 0)) : nullptr;
    }
    static std::vector<double> rect_of(t_jbox *box)
    {
        // A vector can be compared and printed by the test macros as it is, and a case can look at
        // its first few values only.
        const t_rect &r = box->patching_rect;
        return {r.x, r.y, r.width, r.height};
    }
    static void script(_jpatcher *p, std::vector<atom> atoms)
    {
        jpatcher_script(p, gensym("script"), static_cast<long>(atoms.size()), atoms.data());
    }
    static bool error_posted(const std::string &text)
    {
        // Looks for a part of a line, so the cases need not repeat whatever else the error line
        // contains.
        for (const std::string &line : errors())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The class of what an object box holds, or the class a placeholder stands for.
std::string made_for(t_jbox *box)
{
    // An object box is a "newobj" around another object, so its own class says nothing of what it
    // runs. The held object is asked instead, and an empty box gives "".
    if (object_classname(box) == _common_symbols->s_newobj)
        return jbox_getobject(box) ? object_classname(jbox_getobject(box))->name : "";
    // A placeholder holds no object. It keeps the class it stands for in its "realclass"
    // attribute.
    symbol *realclass = object_attr_getsym(box, gensym("realclass"));
    return realclass ? realclass->name : "";
}

// What an atom holds, as text: "#patcher" for the patcher, "#dictionary" for a dictionary.
std::string described(_jpatcher *p, const atom &a)
{
    switch (atom_gettype(&a)) {
    case AT_LONG:
        return std::to_string(atom_getlong(&a));
    case AT_FLOAT:
        return std::to_string(atom_getfloat(&a));
    case AT_SYMBOL:
        return atom_getsym(&a)->name;
    case AT_OBJECT:
        // Compares the pointer, so "#patcher" means this very patcher and not just some patcher
        // object.
        if (atom_getobj(&a) == p)
            return "#patcher";
        return object_classname(atom_getobj(&a)) == _common_symbols->s_dictionary ? "#dictionary" : "#object";
    default:
        return "?";
    }
}

TEST_F(NewInstance, PreparingGivesTheClassToMakeAndItsArguments)
{
    struct Case {
        const char *message;
        std::vector<atom> args;
        long result;
        const char *selector;
        std::vector<std::string> prepared;
    };
    // "user" takes the class from its first atom: "com" becomes "comment" with "twobytecomment"
    // put before the numbers, while an unknown name passes through as it is. "vpicture" becomes
    // "fpic". "newex" keeps its selector and packs everything into one dictionary. A "user"
    // without a leading symbol fails with -1, and the selector stays "user".
    const Case cases[] = {
        {"user", {s("com"), l(10), l(20), l(100)}, 0, "comment", {"#patcher", "twobytecomment", "10", "20", "100"}},
        {"user", {s("nosuchui"), l(1), l(2)}, 0, "nosuchui", {"#patcher", "1", "2"}},
        {"toggle", {l(20), l(30), l(15)}, 0, "toggle", {"#patcher", "20", "30", "15"}},
        {"vpicture", {l(5), l(6)}, 0, "fpic", {"#patcher", "5", "6"}},
        {"newex", {l(20), l(30), l(100), l(0), s("poster"), s("hi")}, 0, "newex", {"#dictionary"}},
        {"user", {}, -1, "user", {}},
        {"user", {l(3), l(4)}, -1, "user", {}},
    };
    _jpatcher *p = patch({}, {});
    ASSERT_NE(p, nullptr);
    for (const Case &c : cases) {
        std::vector<atom> args = c.args;
        symbol *selector = gensym(c.message);
        // Null and 0 at the start mean that a refused case yields an empty prepared list below.
        long count = 0;
        atom *atoms = nullptr;
        {
            // The inner braces end the scope before the check that follows them. The atoms outlive
            // it, so they can still be read afterwards.
            const vorl::patcher::OldFormScope scope;
            EXPECT_EQ(jpatcher_newinstance_prepareargs(p, &selector, static_cast<long>(args.size()), args.data(), &count,
                                                       &atoms),
                      c.result)
                << c.message;
            if (c.result == 0) {
                EXPECT_EQ(_common_symbols->s_pound_P->thing, p) << "bound while the box is made";
            }
        }
        // Whatever the symbol was bound to before, it must not keep pointing at this patcher once
        // the scope is gone, or later lookups would still find it.
        EXPECT_NE(_common_symbols->s_pound_P->thing, p) << "restored with the scope";
        EXPECT_EQ(selector->name, std::string(c.selector)) << c.message;
        std::vector<std::string> prepared;
        for (long i = 0; i < count; ++i)
            prepared.push_back(described(p, atoms[i]));
        EXPECT_EQ(prepared, c.prepared) << c.message;
        // The words after the four leading numbers are joined into one text, "poster hi". The
        // dictionary also carries the patcher and a rectangle of four atoms, of which x, y and
        // width are compared with the 20, 30 and 100 of the message.
        if (count > 0 && prepared[0] == "#dictionary") {
            auto *d = static_cast<_dictionary *>(atom_getobj(atoms));
            symbol *text = nullptr;
            object *patcher = nullptr;
            EXPECT_EQ(dictionary_getsym(d, _common_symbols->s_text, &text), 0);
            EXPECT_EQ(text, gensym("poster hi"));
            EXPECT_EQ(dictionary_getobject(d, _common_symbols->s_pound_P, &patcher), 0);
            EXPECT_EQ(patcher, &p->p_ob);
            long n = 0;
            atom *rect = nullptr;
            ASSERT_EQ(dictionary_getatoms(d, _common_symbols->s_patching_rect, &n, &rect), 0);
            ASSERT_EQ(n, 4);
            EXPECT_EQ(std::vector<double>({atom_getfloat(rect), atom_getfloat(rect + 1), atom_getfloat(rect + 2)}),
                      std::vector<double>({20, 30, 100}));
            // The atom only refers to the dictionary, so freeing the atom array would not free it.
            // It has to go first, while the array can still be read.
            object_free(d);
        }
        sysmem_freeptr(atoms);
    }
}

TEST_F(NewInstance, MakesObjectBoxesOrPlaceholdersAtTheGivenPlace)
{
    // The rect may have three or four values; the check below compares as many as are given. The
    // object box rows stop at the width and leave the height open.
    struct Case {
        const char *message;
        std::vector<atom> args;
        const char *box_class;
        const char *held_or_realclass;
        std::vector<double> rect;
        const char *error;
    };
    // Placeholders take the place from the message but not the size: "toggle" with 20 30 15 gives
    // 20 30 100 20, and so does the form that names no size at all, as 5 6 becomes 5 6 100 20. The
    // error names the class after translation, "fpic" and not "vpicture".
    const Case cases[] = {
        {"newex", {l(20), l(30), l(100), l(0), s("poster"), s("hi")}, "newobj", "poster", {20, 30, 100}, nullptr},
        {"newex", {l(25), l(35), l(80), l(0), s("io.a"), l(1)}, "newobj", "io.a", {25, 35, 80}, nullptr},
        {"toggle", {l(20), l(30), l(15)}, "juibogus", "toggle", {20, 30, 100, 20}, "toggle: no such object"},
        {"user", {s("nosuchui"), l(10), l(20), l(100)}, "juibogus", "nosuchui", {10, 20, 100, 20},
         "nosuchui: no such object"},
        {"user", {s("com"), l(10), l(20), l(100)}, "juibogus", "comment", {10, 20, 100, 20}, "comment: no such object"},
        {"vpicture", {l(5), l(6)}, "juibogus", "fpic", {5, 6, 100, 20}, "fpic: no such object"},
        // A class that makes an object but no box leaves the placeholder, not a stray object.
        {"user", {s("poster"), l(7), l(8)}, "juibogus", "poster", {7, 8, 100, 20}, "poster: no such object"},
    };
    for (const Case &c : cases) {
        // A new patcher for each row makes the count of 1 below mean that this message added
        // exactly one box.
        _jpatcher *p = patch({}, {});
        ASSERT_NE(p, nullptr);
        // Without this, an error from an earlier row could satisfy the check of this one.
        clear_console();
        std::vector<atom> args = c.args;
        t_jbox *box = old_form(p, c.message, args);
        ASSERT_NE(box, nullptr) << c.message;
        EXPECT_EQ(linklist_getsize(p->boxes), 1) << c.message;
        EXPECT_EQ(object_classname(box)->name, std::string(c.box_class)) << c.message;
        const std::vector<double> rect = rect_of(box);
        EXPECT_EQ(std::vector<double>(rect.begin(), rect.begin() + static_cast<long>(c.rect.size())), c.rect)
            << c.message;
        EXPECT_EQ(made_for(box), c.held_or_realclass) << c.message;
        // For a row without an error text both sides are false, so the console is not looked at
        // for those rows.
        EXPECT_EQ(c.error != nullptr && error_posted(c.error), c.error != nullptr) << c.message;
        // Holds for placeholders too. Code that finds a new box through lastnewbox therefore need
        // not know which kind was made.
        EXPECT_EQ(p->lastnewbox, &box->b_ob) << c.message;
    }
}

TEST_F(NewInstance, TheNewBoxIsShiftedLoggedAndHiddenAsThePatcherAsks)
{
    _jpatcher *p = patch({}, {});
    ASSERT_NE(p, nullptr);
    // The offset is added to the place in each message: 20 + 5 and 30 + 7 give 25 37, and 40 + 5
    // and 50 + 7 give 45 57. The size is not shifted.
    p->pasteoffset[0] = 5;
    p->pasteoffset[1] = 7;
    p->hidenext = 1;
    // Logging has to be on before the messages are sent, as the log lists what is made from here
    // on.
    jpatcher_beginlognewobjects(p);
    t_jbox *shown_later = old_form(p, "newex", {l(20), l(30), l(100), l(0), s("poster")});
    t_jbox *placeholder = old_form(p, "toggle", {l(40), l(50)});
    // The switch acts when a box is made. Turning it off here must leave both boxes hidden, which
    // the checks below confirm.
    p->hidenext = 0;
    ASSERT_NE(shown_later, nullptr);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(rect_of(shown_later)[0], 25);
    EXPECT_EQ(rect_of(shown_later)[1], 37);
    EXPECT_EQ(rect_of(placeholder), (std::vector<double>{45, 57, 100, 20}));
    EXPECT_EQ(shown_later->hidden, 1);
    EXPECT_EQ(placeholder->hidden, 1);
    long count = 0;
    atom *made = nullptr;
    ASSERT_EQ(jpatcher_getnewobjects(p, &count, &made), 0);
    // The placeholder is logged like the object box, and the entries come in the order of making,
    // unlike the newest-first box list.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getobj(made), shown_later);
    EXPECT_EQ(atom_getobj(made + 1), placeholder);
    // The array belongs to the caller, while the boxes in it still belong to the patcher.
    sysmem_freeptr(made);
    jpatcher_endlognewobjects(p);
}

TEST_F(NewInstance, ScriptNewNamesTheBoxAnOldFormMessageMade)
{
    _jpatcher *p = patch({}, {});
    ASSERT_NE(p, nullptr);
    // "new" takes the scripting name first, then the message, then that message's own arguments.
    // The numbers 20 30 100 0 and the words "poster hi" are thus what "newex" receives.
    script(p, {s("new"), s("foo"), s("newex"), l(20), l(30), l(100), l(0), s("poster"), s("hi")});
    script(p, {s("hidden"), s("new"), s("bar"), s("toggle"), l(40), l(50)});
    t_jbox *foo = jpatcher_getnamedbox(p, gensym("foo"));
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(foo)), gensym("poster"));
    EXPECT_EQ(rect_of(foo)[0], 20);
    EXPECT_EQ(rect_of(foo)[1], 30);
    t_jbox *bar = jpatcher_getnamedbox(p, gensym("bar"));
    ASSERT_NE(bar, nullptr);
    // Neither "toggle" class nor object exists here, yet the name goes to the placeholder and
    // "hidden" applies to it as well.
    EXPECT_EQ(object_classname(bar), gensym("juibogus"));
    EXPECT_EQ(bar->hidden, 1);
    EXPECT_EQ(linklist_getsize(p->boxes), 2);
}

TEST_F(NewInstance, ScriptReplaceThroughAnOldFormMessageKeepsNamePlaceAndCords)
{
    struct Case {
        const char *what;
        std::vector<atom> replacement;
        const char *box_class;
        const char *held_or_realclass;
    };
    // Both replacements ask for the place 0 0, while the target stands at 100 0. The difference
    // shows whose place wins.
    const Case cases[] = {
        {"object box", {s("newex"), l(0), l(0), l(100), l(0), s("io.a"), l(5)}, "newobj", "io.a"},
        {"placeholder", {s("user"), s("nosuchui"), l(0), l(0)}, "juibogus", "nosuchui"},
    };
    for (const Case &c : cases) {
        _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C1"}, "io.a 0");
        ASSERT_NE(p, nullptr);
        // Only the target gets a name, so the lookup afterwards can find nothing but the box that
        // took it over.
        jbox_set_varname(box(p, "B"), gensym("b"));
        std::vector<atom> args{s("replace"), s("b")};
        // The atoms after the target's name are the message and its arguments, passed on just as
        // "new" would take them.
        args.insert(args.end(), c.replacement.begin(), c.replacement.end());
        script(p, args);
        t_jbox *now = jpatcher_getnamedbox(p, gensym("b"));
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(object_classname(now)->name, std::string(c.box_class)) << c.what;
        EXPECT_EQ(made_for(now), c.held_or_realclass) << c.what;
        EXPECT_EQ(now->patching_rect.x, 100) << c.what;
        EXPECT_EQ(now->patching_rect.y, 0) << c.what;
        // The replacement takes the id "B" and also its position in the list, so the drawing order
        // does not change and no extra box is left behind.
        EXPECT_EQ(box_ids(p), (std::vector<std::string>{"C", "B", "A"})) << c.what;
        if (object_classname(now) == _common_symbols->s_newobj) {
            // Compared as multisets because the order of the cords is not part of what is
            // promised. The check is made for the object box row only.
            const std::vector<std::string> kept = cords(p);
            EXPECT_EQ(std::multiset<std::string>(kept.begin(), kept.end()),
                      (std::multiset<std::string>{"A0>B0", "B0>C1"}))
                << c.what;
        }
        // The log used during the replacement must be closed again, or boxes made later would
        // still be recorded in it.
        EXPECT_EQ(p->newobjectslog, nullptr) << c.what;
    }
}

}  // namespace

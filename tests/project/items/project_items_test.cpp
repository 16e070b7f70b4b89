// project_items_test.cpp: a project's items: the category each file kind lands in, drags accepted by
// role, drops into a category (the first patcher opens with the project), moves within a manually
// ordered view (refused when sorted), replacements of an item dragged in again, the menu of a missing
// item, implicit items asked of a category without them, a walk that frees everything, and the
// device's own patcher kept from deletion.
#include "project/items/project_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/support/project_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// An object dragged: it names the dragged file and carries its role.
struct Dragged {
    // The object header stays first, because the pointer object_alloc returns is used as a Dragged
    // and its start as a plain object.
    object ob;
    symbol *name;
    // Read as an attribute through its offset in this struct, so it has to stay a symbol pointer.
    symbol *dragrole;
};

// The class is built by the static initializer on the first call and reused afterwards, so its
// name is registered once. The caller owns the object; drag_of puts it in the fixture's list to be
// freed.
Dragged *make_dragged(const char *name, const char *role)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("projecttestdragged", nullptr, nullptr, sizeof(Dragged), nullptr, 0);
        // The name is answered through the out argument, not as a return value.
        class_addmethod(made, as_method(+[](Dragged *x, symbol **out) { *out = x->name; }), "getname", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(Dragged, dragrole))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Dragged *>(object_alloc(c));
    x->name = gensym(name);
    x->dragrole = gensym(role);
    return x;
}

// Counts the notifications a project sends.
struct Listener {
    object ob;
    long deletes;
    long adds;
};

// Builds its class once, like make_dragged, but does not register it: instances are made straight
// from the class pointer. The caller attaches the listener to a project, and must detach it before
// freeing it.
Listener *make_listener()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("projecttestlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, as_method(+[](Listener *x, symbol *, symbol *message, object *, void *) {
                            // A comparison adds 1 when it holds and 0 otherwise, so other messages
                            // leave both counters alone.
                            x->deletes += message == _common_symbols->s_delete;
                            x->adds += message == _common_symbols->s_add;
                        }),
                        "notify", AT_DIRECT, 0);
        return made;
    }();
    return static_cast<Listener *>(object_alloc(c));
}

// Gives each test a project named Song in the folder "song", and holds the dragged objects until
// the test is over, since a drag refers to them by pointer.
class ProjectItems : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        jdrag_initclass();
        x = make("Song", "song");
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override
    {
        // The dragged objects go before the base class tears down, and after the test body has
        // finished with its drags.
        for (Dragged *d : dragged)
            object_free(d);
        ProjectTest::TearDown();
    }
    const project_category *category(const char *name) { return project_category_named(gensym(name)); }
    // A drag of one file from the source (the view box, or elsewhere when null).
    t_jdrag *drag_of(const char *name, const char *role, bool from_view = false)
    {
        t_jdrag *drag = jdrag_new();
        Dragged *item = make_dragged(name, role);
        dragged.push_back(item);
        // The same object becomes the project's view box and the drag's source, which is how a
        // drop is told to be a move within the view rather than a file from elsewhere.
        if (from_view)
            object_method(x, gensym("setviewbox"), &item->ob);
        jdrag_addsource(drag, &item->ob, nullptr);
        return drag;
    }
    // Sends the drop as the view would and answers the message's result, 1 when the drop was
    // taken. A null target means the category itself, not a place beside one of its items.
    long drop(const char *category_name, const char *target, t_jdrag *drag)
    {
        return reinterpret_cast<intptr_t>(object_method(x, gensym("item_dragdrop"),
                                                        const_cast<project_category *>(category(category_name)),
                                                        target ? gensym(target) : nullptr, drag));
    }
    // Keeps the order of the category's list, so a comparison checks positions as well as
    // membership.
    std::vector<std::string> names(const char *category_name)
    {
        std::vector<std::string> out;
        for (const project_item *item : *project_category_list(x, category(category_name)))
            out.push_back(item->name->name);
        return out;
    }

    t_project *x = nullptr;
    std::vector<Dragged *> dragged;
};

TEST_F(ProjectItems, EveryKindLandsInOneCategory)
{
    // A kind that no category claims, such as "madeupkind", falls to "other", and so does the
    // plain "file".
    const struct {
        const char *kind;
        const char *category;
    } cases[] = {{"patcher", "patchers"}, {"audiofile", "media"},  {"javascript", "code"}, {"json", "data"},
                 {"object", "externals"}, {"madeupkind", "other"}, {"file", "other"}};
    for (const auto &c : cases)
        EXPECT_EQ(project_category_forkind(gensym(c.kind))->name, gensym(c.category)) << c.kind;
    // The catch-all is not open to everything: "other" refuses a patcher, which has a category of
    // its own, but takes "madeupkind", which has none.
    const struct {
        const char *category;
        const char *role;
        long accepts;
    } drags[] = {
        {"other", "patcher", 0}, {"other", "madeupkind", 1}, {"patchers", "patcher", 1}, {"media", "patcher", 0}};
    for (const auto &d : drags) {
        t_jdrag *drag = drag_of("x", d.role);
        EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(x, gensym("item_acceptsdrag"),
                                                           const_cast<project_category *>(category(d.category)),
                                                           nullptr, drag)),
                  d.accepts)
            << d.category << " " << d.role;
    }
}

TEST_F(ProjectItems, TheFirstPatcherDroppedOpensWithTheProject)
{
    write("song/a.vorlpat", patcher_text());
    write("song/b.vorlpat", patcher_text());
    EXPECT_EQ(drop("patchers", nullptr, drag_of("a.vorlpat", "patcher")), 1);
    EXPECT_EQ(drop("patchers", nullptr, drag_of("b.vorlpat", "patcher")), 1);
    EXPECT_EQ(names("patchers"), (std::vector<std::string>{"a.vorlpat", "b.vorlpat"}));
    // The list was empty when a.vorlpat came in, so it got the toplevel mark; b.vorlpat found a
    // patcher there already and did not.
    EXPECT_EQ(project_item_find(x, gensym("a.vorlpat"))->toplevel, 1);
    EXPECT_EQ(project_item_find(x, gensym("b.vorlpat"))->toplevel, 0);
    // Dragged in again from elsewhere under other letters: the old item is replaced.
    EXPECT_EQ(drop("patchers", nullptr, drag_of("A.vorlpat", "patcher")), 1);
    // The names are matched without regard to case. The old item leaves the front and the new one
    // joins at the end, so a, b becomes b, A.
    EXPECT_EQ(names("patchers"), (std::vector<std::string>{"b.vorlpat", "A.vorlpat"}));
}

TEST_F(ProjectItems, AManuallyOrderedViewMovesItemsASortedOneRefuses)
{
    // The drops append, so the list starts as one, two, three.
    for (const char *name : {"one.txt", "two.txt", "three.txt"}) {
        write(std::string("song/") + name, "x");
        drop("data", nullptr, drag_of(name, "textfile"));
    }
    // Dragged from the view box, so it counts as a move. The same drag is first asked about and
    // then dropped.
    t_jdrag *move = drag_of("three.txt", "textfile", true);
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(
                  x, gensym("item_acceptsdrag"), const_cast<project_category *>(category("data")), nullptr, move)),
              1);
    // The moved item lands before its target: three.txt dropped on one.txt turns one, two, three
    // into three, one, two, with no second copy left at the end.
    EXPECT_EQ(drop("data", "one.txt", move), 1);
    EXPECT_EQ(names("data"), (std::vector<std::string>{"three.txt", "one.txt", "two.txt"}));
    // With a sort mode set, the order comes from the sort and a position chosen by hand has no
    // meaning, so the same sort of drag now gets 0.
    object_attr_setlong(x, gensym("sortmode"), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(x, gensym("item_acceptsdrag"),
                                                       const_cast<project_category *>(category("data")), nullptr,
                                                       drag_of("two.txt", "textfile", true))),
              0);
}

TEST_F(ProjectItems, AMissingItemsMenuOffersOnlyItsRemoval)
{
    // No file of this name is written, so the search for it fails and the item is marked missing.
    project_item *missing = project_item_new_located(x, gensym("gone.txt"), nullptr, 1, 1, 0, 0);
    ASSERT_EQ(missing->missing, 1);
    EXPECT_EQ(missing->kind, gensym("file"));  // not found: no kind of its own, so among "other"
    ASSERT_EQ(project_item_add(x, missing), 0);
    long count = 0;
    symbol **labels = nullptr;
    object_method(x, gensym("getcontextualmenu"), const_cast<project_category *>(category("other")), gensym("gone.txt"),
                  &count, &labels);
    ASSERT_EQ(count, 4);
    std::vector<std::string> got;
    for (long i = 0; i < count; ++i)
        got.push_back(labels[i]->name);
    // Only the array is freed here; the labels in it are symbols, which belong to the symbol
    // table.
    sysmem_freeptr(labels);
    // A leading parenthesis marks an entry as disabled and "-" is a separator, which leaves the
    // last entry as the one that can be chosen.
    EXPECT_EQ(got, (std::vector<std::string>{"(Open", "(Reveal in Finder", "-", "Remove From Project"}));
    // The choice is counted from zero, so 3 is the fourth label, "Remove From Project".
    object_method(x, gensym("contextualmenuresult"), const_cast<project_category *>(category("other")),
                  gensym("gone.txt"), reinterpret_cast<void *>(3));
    EXPECT_EQ(project_item_find(x, gensym("gone.txt")), nullptr);
}

TEST_F(ProjectItems, ImplicitItemsAreAskedOfPatchersOnly)
{
    // Starts at a value other than zero, so the 0 expected below shows that the call wrote the
    // count even though it answers -1.
    long count = 7;
    atom *out = nullptr;
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(x, gensym("getimplicititemsforcategoryitem"),
                                                       const_cast<project_category *>(category("media")),
                                                       gensym("a.wav"), &count, &out)),
              -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ProjectItems, AWalkThatFreesEveryItemEmptiesTheProject)
{
    for (const char *name : {"a.txt", "b.wav", "c.vorlpat"})
        ASSERT_EQ(project_item_add(x, project_item_new(gensym(name), nullptr, 1, 0, 0, 0)), 0);
    // Attached after the three items are added, so only what the walk does is counted.
    Listener *listener = make_listener();
    object_attach_byptr(&listener->ob, &x->ob);
    // A callback result of 1 asks the walk to free the item it was just given, so the walk has to
    // go on correctly while its list shrinks. Its own result is still 0.
    EXPECT_EQ(project_item_walk(
                  x, [](t_project *, project_item *, const project_category *, void *) -> long { return 1; }, nullptr),
              0);
    EXPECT_EQ(project_item_count(x), 0);
    // One delete notification for each of the three items freed, not a single one for the walk.
    EXPECT_EQ(listener->deletes, 3);
    object_detach_byptr(&listener->ob, &x->ob);
    object_free(listener);
}

TEST_F(ProjectItems, DeletingFromTheKeyboardKeepsTheDevicesOwnPatcher)
{
    write("song/patch.vorlpat", patcher_text());
    object *patcher = load_patcher("song/patch.vorlpat");
    ASSERT_NE(patcher, nullptr);
    // This item stands for the patcher object itself. It is listed as "Song", not under the file
    // name patch.vorlpat, which is why the loop below asks for "Song".
    project_item *own = project_item_new_device(x, patcher);
    project_item_append(x, category("patchers"), own);
    object_attr_setobj(patcher, gensym("project"), &x->ob);
    project_item *plain = project_item_new(gensym("other.vorlpat"), nullptr, 1, 0, 0, 0);
    project_item_append(x, category("patchers"), plain);
    // Both items get the same message. The ordinary one goes, which shows that the message works
    // and that the device's patcher was really refused.
    for (const char *name : {"Song", "other.vorlpat"})
        object_method(x, gensym("deleteitem"), const_cast<project_category *>(category("patchers")), gensym(name));
    EXPECT_EQ(names("patchers"), (std::vector<std::string>{"Song"}));
    object_attr_setobj(patcher, gensym("project"), nullptr);
    // Taken out of the project's list before it is freed, or the list would keep a pointer to
    // freed memory. The link from the patcher is cleared first and the patcher itself goes last.
    project_item_take(x, own);
    project_item_free(x, own);
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test

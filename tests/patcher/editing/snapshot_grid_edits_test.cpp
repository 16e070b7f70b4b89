// The controller's snapshot edits over a snapshot list that keeps its containers and their files, and
// its grid snapping: what each edit does, what undo puts back and what redo makes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

// A snapshot list: containers in order, each with "ID", "name" and "value", and the ids whose file
// exists. An inserted container's file exists afterwards; the list keeps the flag of the last insert
// (1 when a replay asks for the file to be written again).
struct ListDouble {
    // Must stay the first member: the same memory is handled both as an object and as a
    // ListDouble.
    object ob;
    // Pointers rather than plain members, because the class is told only the size of the struct
    // and no C++ constructor runs on allocation. The fixture creates both collections and
    // list_free deletes them.
    std::vector<_dictionary *> *containers;
    std::set<std::string> *files;
    long lastreplay;
};

// Kept after the first use so that the class is made and registered once for all tests.
vorlclass *g_list_class = nullptr;

// Falls back to s_empty for a container without an id, so callers can read the name without
// checking for null.
symbol *id_of(_dictionary *d)
{
    symbol *id = nullptr;
    dictionary_getsym(d, gensym("ID"), &id);
    return id ? id : _common_symbols->s_empty;
}

// Returns -1 when no container has the id. Symbols are compared by pointer, so the id has to come
// from gensym like those in the dictionaries.
long position_of(ListDouble *x, symbol *id)
{
    const auto &c = *x->containers;
    const auto at = std::find_if(c.begin(), c.end(), [id](_dictionary *d) { return id_of(d) == id; });
    return at == c.end() ? -1 : static_cast<long>(at - c.begin());
}

void *list_getcontainerid(ListDouble *, _dictionary *d) { return id_of(d); }
void *list_getcontainerbyid(ListDouble *x, symbol *id)
{
    const long at = position_of(x, id);
    return at < 0 ? nullptr : (*x->containers)[static_cast<size_t>(at)];
}
// The position travels back as a pointer-sized value, because messages return void pointers. An
// unknown id comes back as -1 in the same way.
void *list_getcontainerposition(ListDouble *x, symbol *id) { return reinterpret_cast<void *>(position_of(x, id)); }
// Stores a clone, so the caller keeps its own dictionary and may free it. The index is clamped to
// the list: with three containers, 9 inserts at 3 and -1 at 0.
void list_insertcontainer(ListDouble *x, _dictionary *d, long index, long replay)
{
    auto &c = *x->containers;
    c.insert(c.begin() + std::clamp(index, 0L, static_cast<long>(c.size())), dictionary_clone(d));
    x->files->insert(id_of(d)->name);
    x->lastreplay = replay;
}
// Drops the container together with its file entry. An unknown id changes nothing.
void list_deletecontainerandfile(ListDouble *x, symbol *id)
{
    const long at = position_of(x, id);
    if (at < 0)
        return;
    object_free((*x->containers)[static_cast<size_t>(at)]);
    x->containers->erase(x->containers->begin() + at);
    x->files->erase(id->name);
}
// The position counts in the list after the container was taken out: moving s1 to 2 in s1 s2 s3
// leaves s2 s3 and then adds s1 at the end. It is not clamped, so it must lie between 0 and the
// number of remaining containers.
void list_movecontainer(ListDouble *x, symbol *id, long position)
{
    const long at = position_of(x, id);
    if (at < 0)
        return;
    _dictionary *d = (*x->containers)[static_cast<size_t>(at)];
    x->containers->erase(x->containers->begin() + at);
    x->containers->insert(x->containers->begin() + position, d);
}
// Changes the name inside the stored dictionary. Neither the order nor the files are touched.
void list_namecontainer(ListDouble *x, symbol *id, symbol *name)
{
    if (auto *d = static_cast<_dictionary *>(list_getcontainerbyid(x, id)))
        dictionary_appendsym(d, gensym("name"), name);
}
// Frees the old dictionary and puts a clone in the same slot, so the order stays as it was and the
// caller still owns what it passed.
void list_replacecontainer(ListDouble *x, symbol *id, _dictionary *d)
{
    const long at = position_of(x, id);
    if (at < 0)
        return;
    object_free((*x->containers)[static_cast<size_t>(at)]);
    (*x->containers)[static_cast<size_t>(at)] = dictionary_clone(d);
}
// Runs when the object is freed. The list owns its dictionaries, so they go before the vector that
// holds them.
void list_free(ListDouble *x)
{
    for (_dictionary *d : *x->containers)
        object_free(d);
    delete x->containers;
    delete x->files;
}

// Binds the functions above to message names, which lets the controller talk to the double without
// knowing its type. No constructor is registered, so whoever allocates an object must fill in both
// collections before sending it a message.
vorlclass *list_class()
{
    if (!g_list_class) {
        using vorl::as_method;
        vorlclass *c = class_new("snapshotlist_double", nullptr, as_method(list_free), sizeof(ListDouble), nullptr, 0);
        class_addmethod(c, as_method(list_getcontainerid), "getcontainerid", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_getcontainerbyid), "getcontainerbyid", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_getcontainerposition), "getcontainerposition", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_insertcontainer), "insertcontainer", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_deletecontainerandfile), "deletecontainerandfile", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_movecontainer), "movecontainer", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_namecontainer), "namecontainer", AT_DIRECT, 0);
        class_addmethod(c, as_method(list_replacecontainer), "replacecontainer", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        g_list_class = c;
    }
    return g_list_class;
}

// The caller owns the result. SetUp hands its three over to the list; the tests free theirs right
// after the edit.
_dictionary *snapshot(const char *id, const char *name, long value)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("ID"), gensym(id));
    dictionary_appendsym(d, gensym("name"), gensym(name));
    dictionary_appendlong(d, gensym("value"), value);
    return d;
}

class SnapshotEdits : public UndoFixture {
protected:
    // Builds a list of three snapshots, each with a file, and attaches it to a patcher. The list
    // is stored in the patcher and the "snapshotlist" method is added to this one object, so other
    // patchers made by a test have no list.
    void SetUp() override
    {
        UndoFixture::SetUp();
        list_ = static_cast<ListDouble *>(object_alloc(list_class()));
        list_->containers = new std::vector<_dictionary *>;
        list_->files = new std::set<std::string>;
        // The list takes these dictionaries directly, without the clone that an insert message
        // would make.
        for (const auto &[id, name, value] : {std::tuple{"s1", "one", 1L}, {"s2", "two", 2L}, {"s3", "three", 3L}}) {
            list_->containers->push_back(snapshot(id, name, value));
            list_->files->insert(id);
        }
        p_ = patcher_with(1);
        object_obex_store(p_, gensym("snapshotlist_double"), &list_->ob);
        object_addmethod(p_, vorl::as_method(owner_snapshotlist), "snapshotlist", AT_DIRECT, 0);
    }

    // Answers the "snapshotlist" message with the stored list, or null if the lookup leaves the
    // pointer unset.
    static void *owner_snapshotlist(_jpatcher *p)
    {
        object *list = nullptr;
        object_obex_lookup(p, gensym("snapshotlist_double"), &list);
        return list;
    }

    // "id:name:value" of each container in order, then "|" and the ids with a file.
    std::string state() const
    {
        // The files come from a set and are therefore listed sorted by id: a move changes the
        // first half of the text but not the second.
        std::string text;
        for (_dictionary *d : *list_->containers) {
            symbol *name = nullptr;
            dictionary_getsym(d, gensym("name"), &name);
            long value = 0;
            dictionary_getlong(d, gensym("value"), &value);
            text += std::string(id_of(d)->name) + ":" + name->name + ":" + std::to_string(value) + " ";
        }
        text += "|";
        for (const std::string &f : *list_->files)
            text += " " + f;
        return text;
    }

    object *owner() const { return &p_->p_ob; }

    _jpatcher *p_ = nullptr;
    ListDouble *list_ = nullptr;
};

TEST_F(SnapshotEdits, EachEditIsOneStepThatUndoTakesBackAndRedoMakesAgain)
{
    const std::string before = "s1:one:1 s2:two:2 s3:three:3 | s1 s2 s3";
    struct Case {
        const char *what;
        // Each edit gets the controller and the owner of the list and returns the controller's
        // answer, 0 on success.
        std::function<long(object *c, object *owner)> edit;
        const char *after;
    };
    const std::vector<Case> cases = {
        {"delete returns at its index, its file written again; redo deletes the file too",
         [](object *c, object *o) { return jpatchercontroller_deletesnapshot(c, o, gensym("s2"), 1); },
         "s1:one:1 s3:three:3 | s1 s3"},
        {"rename", [](object *c, object *o) {
             return jpatchercontroller_namesnapshot(c, o, gensym("s3"), gensym("three"), gensym("drei"));
         },
         "s1:one:1 s2:two:2 s3:drei:3 | s1 s2 s3"},
        {"move", [](object *c, object *o) { return jpatchercontroller_movesnapshot(c, o, gensym("s1"), 2); },
         "s2:two:2 s3:three:3 s1:one:1 | s1 s2 s3"},
        {"replace an existing one",
         [](object *c, object *o) {
             // The dictionary is freed as soon as the edit returns. Undo and redo run later, so
             // they can work only from what the edit has kept for itself.
             _dictionary *d = snapshot("s2", "two", 20);
             const long r = jpatchercontroller_replacesnapshot(c, o, gensym("s2"), d);
             object_free(d);
             return r;
         },
         "s1:one:1 s2:two:20 s3:three:3 | s1 s2 s3"},
        {"add at an index",
         [](object *c, object *o) {
             _dictionary *d = snapshot("s4", "four", 4);
             // Index 1 puts s4 between s1 and s2.
             const long r = jpatchercontroller_addsnapshot(c, o, d, 1);
             object_free(d);
             return r;
         },
         "s1:one:1 s4:four:4 s2:two:2 s3:three:3 | s1 s2 s3 s4"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one list, so each has to begin with what the undo of the one before
        // restored.
        ASSERT_EQ(state(), before);
        EXPECT_EQ(k.edit(controller(p_), owner()), 0);
        EXPECT_EQ(state(), k.after);
        // The previous case ended with an undo, so only the new edit counts here. A total of 2
        // would mean that the edit was recorded in two steps.
        ASSERT_EQ(undo_count(p_), 1);
        EXPECT_STREQ(newest(p_)->category->name, "snapshotlist");
        jpatchercontroller_undo(controller(p_));
        EXPECT_EQ(state(), before);
        jpatchercontroller_redo(controller(p_));
        EXPECT_EQ(state(), k.after);
        // Takes the redone edit back so that the next case starts from the original list.
        jpatchercontroller_undo(controller(p_));
    }
}

TEST_F(SnapshotEdits, OnlyAReplayedInsertAsksForTheFileToBeWrittenAgain)
{
    _dictionary *d = snapshot("s4", "four", 4);
    // A first insert passes 0, because the file of a new snapshot is not being restored.
    jpatchercontroller_addsnapshot(controller(p_), owner(), d, 0);
    object_free(d);
    EXPECT_EQ(list_->lastreplay, 0);
    jpatchercontroller_deletesnapshot(controller(p_), owner(), gensym("s1"), 1);
    // Undoing the delete inserts s1 again, this time with the flag at 1, since the delete removed
    // its file as well. It returns to index 1, where it stood behind s4.
    jpatchercontroller_undo(controller(p_));
    EXPECT_EQ(list_->lastreplay, 1);
    EXPECT_EQ(state(), "s4:four:4 s1:one:1 s2:two:2 s3:three:3 | s1 s2 s3 s4");
}

TEST_F(SnapshotEdits, AnObjectWithoutASnapshotListIsLeftAloneAndNothingIsRecorded)
{
    _jpatcher *other = patcher_with(1);
    // The call answers 0 although the patcher has no list: there is simply nothing to do. The id
    // exists in the fixture's own list, so the last check shows that the edit did not reach the
    // wrong one.
    EXPECT_EQ(jpatchercontroller_deletesnapshot(controller(other), &other->p_ob, gensym("s1"), 0), 0);
    EXPECT_EQ(undo_count(other), 0);
    EXPECT_EQ(state(), "s1:one:1 s2:two:2 s3:three:3 | s1 s2 s3");
}

class GridEdits : public UndoFixture {};

TEST_F(GridEdits, SnapsToTheNearestLineHalvesAwayFromZeroAsOneStep)
{
    // With a grid of 15, 22.5 is 1.5 steps and goes to 30, while -22.5 goes to -30, away from
    // zero. 10 is 0.67 steps and goes to 15; -7.4 is just under half a step and goes to 0.
    _jpatcher *p = boxes_at({{"a", 22.5, 10, 50, 20}, {"b", -22.5, -7.4, 44, 20}});
    const auto rect = [&](const char *id) {
        t_rect r{};
        jbox_get_rect_for_sym(box(p, id), _common_symbols->s_patching_rect, &r);
        return std::vector<double>{r.x, r.y, r.width, r.height};
    };
    struct Case {
        long size;
        std::vector<double> a, b;
    };
    // With the size flag at 0 width and height stay as they are. With 1 they are rounded as well:
    // 50 and 44 both become 45, and 20 becomes 15.
    for (const Case &k : {Case{0, {30, 15, 50, 20}, {-30, 0, 44, 20}}, Case{1, {30, 15, 45, 15}, {-30, 0, 45, 15}}}) {
        SCOPED_TRACE(k.size);
        // The first four atoms are the rectangle to change, the two grid steps and the size flag;
        // the boxes follow after them.
        std::vector<atom> args(4);
        atom_setsym(&args[0], _common_symbols->s_patching_rect);
        atom_setfloat(&args[1], 15);
        atom_setfloat(&args[2], 15);
        atom_setlong(&args[3], k.size);
        args.push_back(box_atom(p, "a"));
        args.push_back(box_atom(p, "b"));
        // The message name is given twice: once to find the method and once as the first argument
        // the method receives.
        object_method(controller(p), gensym("applygrid"), gensym("applygrid"), static_cast<long>(args.size()),
                      args.data());
        EXPECT_EQ(rect("a"), k.a);
        EXPECT_EQ(rect("b"), k.b);
        // Two boxes were moved, yet one undo must bring both back.
        EXPECT_EQ(undo_count(p), 1);
        jpatchercontroller_undo(controller(p));
        // Exact comparison is right here, because undo puts the remembered numbers back instead of
        // calculating them.
        EXPECT_EQ(rect("a"), (std::vector<double>{22.5, 10, 50, 20}));
        EXPECT_EQ(rect("b"), (std::vector<double>{-22.5, -7.4, 44, 20}));
        jpatchercontroller_redo(controller(p));
        EXPECT_EQ(rect("a"), k.a);
        jpatchercontroller_undo(controller(p));
    }
}

}  // namespace

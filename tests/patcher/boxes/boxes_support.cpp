// boxes_support.cpp: the fixture, the test box classes and the watching view of the box tests.
#include "boxes_support.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"

#include <cstddef>
#include <utility>

#include "kernel/base/method_cast.h"
#include "patcher/support/test_boxes.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// A box without an id is logged as "?" so that noting a message does not depend on the id being
// set.
std::string id_of(answering_box *x) { return x->box.id ? x->box.id->name : "?"; }

void note(answering_box *x, const std::string &what) { BoxesFixture::received().push_back(id_of(x) + " " + what); }

void on_int(answering_box *x, long n) { note(x, "int " + std::to_string(n)); }
// The number is wrapped in an atom so that it is written just like the numbers in a list message.
void on_float(answering_box *x, double v) { atom a; atom_setfloat(&a, v); note(x, "float " + atoms_text(1, &a)); }
// Handles both "list" and "anything". The selector comes first and the arguments follow only if
// there are some, so a message without arguments leaves no trailing space in the log.
void on_message(answering_box *x, symbol *s, long argc, atom *argv)
{
    note(x, std::string(s->name) + (argc ? " " + atoms_text(argc, argv) : ""));
}

vorl_err getvalueof(answering_box *x, long *ac, atom **av)
{
    // With no value set this still reports success and leaves the caller's count and pointer
    // untouched, so the caller has to start them out as empty.
    if (!x->value)
        return VORL_ERR_NONE;
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    // The whole text becomes one symbol: a value of "1 2" is a single atom containing a space, not
    // two numbers.
    atom_setsym(*av, gensym(x->value));
    return VORL_ERR_NONE;
}

// The output is written in both cases, so the caller never reads a stale pointer. A string made
// here is new on each call.
void getsummary(answering_box *x, _string **out) { *out = x->summary ? string_new(x->summary) : nullptr; }

long getindex(answering_box *x, object *) { return x->index; }

// Answers the value it is given, one more.
void *pupdate(answering_box *, void *value) { return static_cast<char *>(value) + 1; }

// The three test classes, by kind: 0 boxtestbox, 1 boxsummarybox, 2 boxplainbox.
vorlclass *g_classes[3] = {};

// A constructor is not told which of the three classes it serves, so each class gets its own
// instantiation with its index fixed at compile time. The slot in g_classes must be filled before
// the first box is made.
template <int Kind>
void *make_box(symbol *, long argc, atom *argv)
{
    return new_self_box<answering_box>(g_classes[Kind], 0, argc, argv);
}

template <int Kind>
void make_class(const char *name, bool answers_value, bool describes_itself)
{
    // Freeing a box releases only its header. The value and summary texts are plain pointers that
    // the box does not own, so a test can point them at string literals.
    vorlclass *c = class_new(name, as_method(make_box<Kind>), as_method(+[](answering_box *x) { jbox_free(&x->box); }),
                             sizeof(answering_box), nullptr, AT_VARARGS, 0);
    g_classes[Kind] = c;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(on_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(on_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(on_message), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(on_message), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(getindex), "getindex", AT_DIRECT, 0);
    // The two methods come as a pair; boxplainbox is made without them, so that tests can see how
    // a box that answers neither is treated.
    if (answers_value) {
        class_addmethod(c, as_method(getvalueof), "getvalueof", AT_DIRECT, 0);
        class_addmethod(c, as_method(pupdate), "pupdate", AT_DIRECT, 0);
    }
    if (describes_itself)
        class_addmethod(c, as_method(getsummary), "getsummary", AT_DIRECT, 0);
    // Attributes whose changes the box answers itself, one of them a painting one.
    for (const char *attribute : {"paintme", "border", "locked_bgcolor", "enablehscroll", "viewvisibility"})
        class_addattr(c, static_cast<object *>(attr_offset_new(attribute, _common_symbols->s_long, 0, nullptr, nullptr,
                                                               offsetof(answering_box, shown))));
    // Done after the loop because the attribute has to exist before it can be marked. All five
    // attributes share the field shown: after border is set to 3, paintme reads 3 as well.
    class_attr_addattr_parse(c, "paintme", "paint", _common_symbols->s_long, 0, "1");
    class_register(_common_symbols->s_box, c);
}

// A stand-in text field for boxes made without the view layer: the patcher keeps its text in it.
struct standin_textfield {
    object ob;
    // Room for the obex pointer. The class learns of its place through class_obexoffset_set.
    void *obex;
    long ready;
    long isediting;
};

vorlclass *g_textfield = nullptr;

void make_textfield_standin()
{
    // The constructor reads g_textfield when it is called, not when the class is made, so it works
    // once the assignment at the end of this function has run.
    vorlclass *c = class_new("textfield", as_method(+[](object *) -> void * { return object_alloc(g_textfield); }),
                             nullptr, sizeof(standin_textfield), nullptr, AT_OBJECT, 0);
    class_obexoffset_set(c, offsetof(standin_textfield, obex));
    for (const auto &[name, offset] : {std::pair{"ready", offsetof(standin_textfield, ready)},
                                       {"isediting", offsetof(standin_textfield, isediting)}})
        class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, 0, nullptr, nullptr,
                                                               static_cast<long>(offset))));
    g_textfield = c;
}

struct watching_view {
    object ob;
};

void view_boxnotify(watching_view *, symbol *, long argc, atom *argv)
{
    // Both the notification's name and its box are needed for an entry, so shorter messages are
    // dropped.
    if (argc < 2)
        return;
    // The id is copied into the log at once, because the box may be gone by the time a test reads
    // the entry.
    auto *box = static_cast<t_jbox *>(atom_getobj(argv + 1));
    BoxesFixture::notified().push_back(std::string(atom_getsym(argv)->name) + " " +
                                       (box && box->id ? box->id->name : "?"));
}

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("boxtestview", nullptr, nullptr, sizeof(watching_view), nullptr, 0);
        class_addmethod(made, as_method(view_boxnotify), "boxnotify", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

}  // namespace

void BoxesFixture::SetUp()
{
    // The base fixture comes first, since the classes below are built on what it sets up.
    PatcherRun::SetUp();
    test_boxes_up();
    // SetUp runs for every test, but the classes are made only once per process: the static's
    // initializer runs on the first call and is skipped afterwards.
    static const bool made = [] {
        make_textfield_standin();
        make_class<0>("boxtestbox", true, false);
        make_class<1>("boxsummarybox", true, true);
        make_class<2>("boxplainbox", false, false);
        return true;
    }();
    (void)made;
    stand_in_class(_common_symbols->s_nobox, g_textfield);
    received().clear();
    notified().clear();
}

void BoxesFixture::TearDown()
{
    // Views go before patchers, because unlinking needs a patcher that is still alive. The base
    // fixture is torn down last, once nothing made by the test remains.
    for (auto &[p, view] : views_) {
        jpatcher_unlinkview(p, view);
        object_free(view);
    }
    views_.clear();
    for (object *p : patchers_)
        object_free(p);
    patchers_.clear();
    PatcherRun::TearDown();
}

_jpatcher *BoxesFixture::from_text(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    // Only a patcher that was really made is remembered for TearDown; on failure the caller gets
    // null.
    if (p)
        patchers_.push_back(p);
    return reinterpret_cast<_jpatcher *>(p);
}

_jpatcher *BoxesFixture::layered(const std::vector<std::string> &ids)
{
    // Each new box goes to the head of the list, so the boxes are written last first.
    std::string text = R"({"patcher":{"boxes":[)";
    // The index is unsigned, so it is tested before it is decremented and the loop ends after 0.
    // For the ids A, B1 it writes B1 with a comma and then A without one; A is loaded last and so
    // heads the list.
    for (size_t i = ids.size(); i-- > 0;) {
        // Ids go into the JSON as they are, so they must not contain quotes or backslashes.
        text += R"({"box":{"id":")" + ids[i] + R"(","vorlclass":"boxtestbox","background":)" +
                (ids[i][0] == 'B' ? "1" : "0") + R"(,"patching_rect":[0,0,20,20]}})" + (i ? "," : "");
    }
    return from_text(text + "]}}");
}

void BoxesFixture::watch(_jpatcher *p)
{
    object *view = static_cast<object *>(object_alloc(view_class()));
    jpatcher_linkview(p, view);
    // Remembered together with its patcher, since TearDown needs both to unlink the view.
    views_.emplace_back(p, view);
}

t_jbox *BoxesFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

// Every box in the list must have an id, as it is read without a check.
std::vector<std::string> BoxesFixture::order(_jpatcher *p)
{
    std::vector<std::string> ids;
    for (void *item : jpatcher_listitems(p->boxes))
        ids.emplace_back(static_cast<t_jbox *>(item)->id->name);
    return ids;
}

// Static because the box methods are free functions with no fixture at hand. The log is shared by
// all tests, and SetUp empties it.
std::vector<std::string> &BoxesFixture::received()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> &BoxesFixture::notified()
{
    static std::vector<std::string> log;
    return log;
}

}  // namespace vorl::test

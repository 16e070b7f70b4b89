// patcher_test_support.cpp: the test box classes and the patcher helpers of the patcher tests.
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher_test_support.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"
#include "vorl/proxy.h"

namespace vorl::test {

namespace {

// Set by the first make_patcher call that succeeds and not reset between tests, so it belongs to
// the first patcher of the whole run.
symbol *g_first_originid = nullptr;

// The held object of object boxes: two inlets beyond its own and two outlets.
struct held_object {
    object ob;
};

// This class and the cord class are not listed in g_named_classes; the helpers here reach them
// through these pointers.
vorlclass *g_held_class = nullptr;

struct named_object {
    object ob;
    const char *name;
};

vorlclass *g_cord_class = nullptr;

// The classes the tests meet by name, each with its namespace: some take the names of the
// application's box classes ("newobj", "comment", "message") or of the text field, so they stand in
// for one test at a time.
std::vector<std::pair<symbol *, vorlclass *>> g_named_classes;
vorlclass *g_textfield_class = nullptr;

// Used twice for "testtextbox": when its class is set up in make_classes and when testbox_new
// makes a box of it.
constexpr long kTextBoxFlags = BOXF_TEXTFIELD | BOXF_TEXT;

// The text field double: made with its box, it records its freeing and takes the "ready" attribute
// and a text colour, black at first like a real text field's.
struct textfield_double {
    object ob;
    object *owner;
    char ready;
    double textcolor[4];
};

// Only the fourth component of the colour, its alpha, is written; the others stay as object_alloc
// leaves them.
void *textfield_double_new(object *owner)
{
    auto *x = static_cast<textfield_double *>(object_alloc(g_textfield_class));
    x->owner = owner;
    x->textcolor[3] = 1.0;
    return x;
}

void textfield_double_free(textfield_double *) { freed_log().push_back("textfield"); }

// The attributes read and write the fields by offset, so their types must match the struct: s_char
// for the char ready, and four s_float64 values for textcolor. The class is only listed here;
// patcher_up puts it in place for each test.
void make_textfield_double()
{
    vorlclass *c = class_new("textfield", as_method(textfield_double_new), as_method(textfield_double_free),
                             sizeof(textfield_double), nullptr, AT_OBJECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("ready", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(textfield_double, ready))));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("textcolor", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, offsetof(textfield_double, textcolor))));
    g_textfield_class = c;
    g_named_classes.emplace_back(_common_symbols->s_nobox, c);
}

void cord_free(named_object *x) { freed_log().push_back(x->name); }

// A user-interface box (its own object) with one extra inlet and one outlet; the object box
// ("testobjbox") holds a separate object and mirrors its chains.
void *testbox_new(symbol *name, long argc, atom *argv)
{
    // One constructor serves several classes, so the name it was called by selects the class to
    // allocate from.
    vorlclass *c = class_getifloaded(_common_symbols->s_box, name);
    auto *x = static_cast<test_box *>(object_alloc(c));
    if (!x)
        return nullptr;
    const bool object_box = name == gensym("testobjbox");
    // An object box gets no flags, "testtextbox" gets the text flags, and the other names,
    // "comment" and "newobj" among them, get BOXF_DRAWFIRSTIN.
    const long flags = object_box ? 0L : name == gensym("testtextbox") ? kTextBoxFlags : long{BOXF_DRAWFIRSTIN};
    if (jbox_new(&x->box, flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    if (object_box) {
        x->held = static_cast<object *>(object_alloc(g_held_class));
        // The inlets and outlets go on the held object and not on the box, so a test can tell
        // whether the box mirrors the chains of a separate object.
        inlet_append(x->held, x->held, nullptr, nullptr);
        inlet_append(x->held, x->held, nullptr, nullptr);
        outlet_new(x->held, nullptr);
        outlet_new(x->held, nullptr);
        x->box.object = x->held;
        // Set by hand because the object box passed no flags to jbox_new, where the other boxes
        // ask for BOXF_DRAWFIRSTIN.
        x->box.drawfirstin = 1;
    } else {
        x->box.object = &x->box.b_ob;
        inlet_append(x, x, nullptr, nullptr);
        outlet_new(x, nullptr);
    }
    jbox_ready(&x->box);
    return x;
}

// The id is logged before jbox_free takes the box apart; a box without one is logged as "?". The
// held object is freed last because box.object still points to it while jbox_free runs. Boxes that
// are their own object have nothing held.
void testbox_free(test_box *x)
{
    freed_log().push_back(x->box.id ? x->box.id->name : "?");
    jbox_free(&x->box);
    if (x->held)
        object_free(x->held);
}

// A bang reaching a test box's first inlet is recorded with the box's id.
void testbox_bang(test_box *x) { received_log().push_back(x->box.id ? x->box.id->name : "?"); }

// The class flags go onto the class before jbox_initclass sees it, while the box flags are passed
// to that call. Like the text field, the class is listed and not registered here.
void make_box_class(const char *name, method ctor, long class_flags, long box_flags = BOXF_COLOR)
{
    vorlclass *c = class_new(name, ctor, as_method(testbox_free), sizeof(test_box), nullptr, AT_VARARGS, 0);
    c->flags |= class_flags;
    jbox_initclass(c, box_flags);
    class_addmethod(c, as_method(testbox_bang), "bang", 0);
    g_named_classes.emplace_back(_common_symbols->s_box, c);
}

void make_classes()
{
    g_held_class = class_new("testheld", nullptr, nullptr, sizeof(held_object), nullptr, 0);
    g_cord_class = class_new("testcord", nullptr, as_method(cord_free), sizeof(named_object), nullptr, 0);
    for (const char *name : {"testbox", "testobjbox", "comment", "message", "newobj"})
        make_box_class(name, as_method(testbox_new), 0);
    make_box_class("testdictbox", as_method(testdictbox_new), CLASS_FLAG_NEWDICTIONARY);
    make_box_class("testtextbox", as_method(testbox_new), 0, kTextBoxFlags | BOXF_TEXTJUSTIFICATION);
    make_box_class("testlegacybox", as_method(testbox_new), 0, BOXF_COLOR | BOXF_LEGACYCOLOR);
    make_textfield_double();
}

}  // namespace

std::vector<std::string> &received_log()
{
    static std::vector<std::string> log;
    return log;
}

// Classes are made once per process, but they are put in place on every call, since they stand in
// for one test at a time. A test must call this before it makes patchers or boxes. Clearing the
// logs comes last, so the test starts with both empty.
void patcher_up()
{
    objects_up();
    static const bool made = [] {
        jpatcher_initclass();
        jpatchercontroller_initclass();
        make_classes();
        return true;
    }();
    (void)made;
    for (auto [name_space, c] : g_named_classes)
        stand_in_class(name_space, c);
    freed_log().clear();
    received_log().clear();
}

void *testdictbox_new(symbol *, long argc, atom *argv)
{
    return new_self_box<test_box>(class_getifloaded(_common_symbols->s_box, gensym("testdictbox")), 0, argc, argv);
}

// The atoms are the patcher's creation arguments; an empty list makes a plain patcher. The vector
// is taken by value because the constructor call needs atoms it may write to.
_jpatcher *make_patcher(std::vector<atom> atoms)
{
    auto *p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher,
                                                             static_cast<long>(atoms.size()), atoms.data()));
    if (p && !g_first_originid)
        g_first_originid = p->originid;
    return p;
}

// Null until make_patcher has made a patcher.
symbol *first_originid() { return g_first_originid; }

// If #P is still bound to this patcher, the binding saved in it is put back first. After
// object_free the symbol would point to freed memory, and the saved binding could no longer be
// read.
void free_patcher(_jpatcher *p)
{
    if (_common_symbols->s_pound_P->thing == p)
        _common_symbols->s_pound_P->thing = p->savedpatcherbinding;
    object_free(p);
}

// The second atom is filled only when there is a dictionary, and the count passed is then 2; with
// a count of 1 the unset atom is not read.
test_box *make_box_from(_jpatcher *p, const char *class_name, _dictionary *d)
{
    atom av[2];
    atom_setobj(av, p);
    if (d)
        atom_setobj(av + 1, d);
    return reinterpret_cast<test_box *>(object_new_typed(_common_symbols->s_box, gensym(class_name), d ? 2 : 1, av));
}

// The text is passed through "%s", so a percent sign in it is taken literally. An empty text means
// no dictionary at all; a null pointer is not allowed, as the first character is read. The
// dictionary is freed once the box is made, so the test has only the box to look after.
test_box *make_box(_jpatcher *p, const char *class_name, const char *attributes)
{
    _dictionary *d = attributes[0] ? dictionary_sprintf("%s", attributes) : nullptr;
    test_box *box = make_box_from(p, class_name, d);
    if (d)
        object_free(d);
    return box;
}

std::vector<std::string> &freed_log()
{
    static std::vector<std::string> log;
    return log;
}

// The name is kept as a pointer and read again by cord_free, so it must outlive the object; a
// string literal does.
object *make_cord(const char *name)
{
    auto *x = static_cast<named_object *>(object_alloc(g_cord_class));
    x->name = name;
    return &x->ob;
}

// An attribute that cannot be read gives an empty list, the same as one with no values.
std::vector<double> attr_numbers(void *x, const char *name)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<double> values;
    if (object_attr_getvalueof(x, gensym(name), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return values;
}

// The atoms are the patcher, the source box with its outlet 0, and the destination box with its
// inlet 0, so the cord joins the first outlet to the first inlet. The order is fixed by
// jpatchline_new, which is called directly here.
_jpatchline *make_cord_between(_jpatcher *p, t_jbox *from, t_jbox *to)
{
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, from);
    atom_setlong(av + 2, 0);
    atom_setobj(av + 3, to);
    atom_setlong(av + 4, 0);
    return jpatchline_new(gensym("jpatchline"), 5, av);
}

}  // namespace vorl::test

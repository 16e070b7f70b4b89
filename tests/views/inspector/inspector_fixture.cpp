// inspector_fixture.cpp: the inspected classes, patchers and inspectors of the inspector's tests.
#include "inspector_fixture.h"

#include <cstddef>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/atoms_text.h"
#include "support/patcher/patcher_run.h"
#include "support/patcher/self_box.h"
#include "support/views/shown_toolkit.h"
#include "views/dataview/jdataview_record.h"
#include "views/support/fontpanel_fixture.h"
#include "views/support/standin_boxes.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Registers the box and object classes that the tests inspect, then gives each test one patcher of
// inspected boxes and a second patcher that owns the inspector. Class registration runs once per
// process and has to precede the first box, because boxes are made from text that names their
// class. inspect hands the objects over in a box dictionary, shows the holder, waits for a view
// and selects one, so that row, shown and text have a filled table to read. Keeping the patchers
// apart lets renew_holder drop an inspector while the inspected boxes live on.
struct inspector_testbox {
    t_jbox box;
    long level;
    long x;
    char locked;
    long count;
    double bgcolor[4];
};

struct inspector_plain {
    object ob;
    long a, b, c;
};

vorlclass *s_testbox = nullptr;
constexpr long kUserReadOnly = 0x200;

void *testbox_new(symbol *, long argc, atom *argv)
{
    auto *x = new_self_box<inspector_testbox>(s_testbox, 0, argc, argv);
    // A failed creation skips the style setup and is passed on as null.
    if (x)
        object_style_init(&x->box.b_ob);
    return x;
}

// Getter and setter are both null, so the value lives directly at offset, which must be that of a
// long field because the type is fixed to s_long.
void add_long(vorlclass *c, const char *name, size_t offset, long flags = 0)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, flags, nullptr, nullptr,
                                                           static_cast<long>(offset))));
}

// value is given as text and read according to type: "1" with s_long becomes a number, "Level"
// with s_symbol a symbol.
void attr_attr(vorlclass *c, const char *name, const char *key, symbol *type, const char *value)
{
    class_attr_addattr_parse(c, name, key, type, 0, value);
}

void testbox_class()
{
    const auto *cs = _common_symbols;
    // The unary plus turns the captureless lambda into a plain function pointer, which as_method
    // can take.
    vorlclass *c = class_new("inspector.testbox", vorl::as_method(testbox_new),
                             vorl::as_method(+[](inspector_testbox *x) { jbox_free(&x->box); }),
                             sizeof(inspector_testbox), nullptr, AT_VARARGS, 0);
    jbox_initclass(c, BOXF_COLOR | BOXF_FONTATTRS);
    add_long(c, "level", offsetof(inspector_testbox, level));
    attr_attr(c, "level", "label", cs->s_symbol, "Level");
    attr_attr(c, "level", "category", cs->s_symbol, "Behavior");
    attr_attr(c, "level", "basic", cs->s_long, "1");
    attr_attr(c, "level", "default", cs->s_long, "4");
    // The attribute's name differs from its field x. The leading underscore is what the table test
    // relies on when it expects "(hidden)" in the "attrname" column.
    add_long(c, "_x", offsetof(inspector_testbox, x));
    attr_attr(c, "_x", "label", cs->s_symbol, "Secret");
    attr_attr(c, "_x", "category", cs->s_symbol, "#Zeta");
    class_addattr(c, static_cast<object *>(attr_offset_new("locked", cs->s_char, kUserReadOnly, nullptr, nullptr,
                                                           offsetof(inspector_testbox, locked))));
    attr_attr(c, "locked", "style", cs->s_symbol, "onoff");
    attr_attr(c, "locked", "category", cs->s_symbol, "#Alpha");
    // Read-only like "locked" but without a style, so the tests can tell a disabled check box from
    // a row with no editor at all.
    add_long(c, "count", offsetof(inspector_testbox, count), kUserReadOnly);
    // Type and count have to match the double[4] field: four float64 values handled as one
    // attribute.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                   offsetof(inspector_testbox, bgcolor))));
    attr_attr(c, "bgcolor", "style", cs->s_symbol, "rgba");
    attr_attr(c, "bgcolor", "category", cs->s_symbol, "Color");
    // Lets a style supply the colour, which the "Set to Default" test observes through
    // object_attr_getinherited.
    class_attr_setstyle(c, "bgcolor");
    class_register(cs->s_box, c);
    // testbox_new reads this pointer, so it has to be set before the first box of the class is
    // made.
    s_testbox = c;
}

// An object class of the box namespace with the named long attributes, each marked Basic when asked.
void plain_class(const char *name, std::vector<const char *> attributes, bool basic)
{
    static std::vector<vorlclass *> made;
    // The constructor captures nothing and finds its class by the name it is called with, so the
    // same lambda serves each class made here. The class must therefore be registered in the box
    // namespace before an instance is made.
    vorlclass *c = class_new(name, vorl::as_method(+[](symbol *s, long, atom *) -> void * {
                                 return object_alloc(class_findbyname(_common_symbols->s_box, s));
                             }),
                             nullptr, sizeof(inspector_plain), nullptr, AT_VARARGS, 0);
    // Names are paired with fields by position: {"speed", "depth"} lands in a and b and leaves c
    // without an attribute. There are three offsets, so attributes may hold at most three names.
    const size_t offsets[] = {offsetof(inspector_plain, a), offsetof(inspector_plain, b), offsetof(inspector_plain, c)};
    for (size_t i = 0; i < attributes.size(); ++i) {
        add_long(c, attributes[i], offsets[i]);
        if (basic)
            attr_attr(c, attributes[i], "basic", _common_symbols->s_long, "1");
    }
    class_register(_common_symbols->s_box, c);
    made.push_back(c);
}

}  // namespace

void inspector_classes_up()
{
    // The initialiser of a local static runs on the first call only, so every test can call this
    // without registering the classes twice.
    static const bool up = [] {
        patcher_classes_up();
        shown_patchers_up();
        jinspector_initclass();
        testbox_class();
        plain_class("inspector.two", {"speed", "depth"}, false);
        plain_class("inspector.three", {"red", "green", "blue"}, true);
        // Dropping a row makes a box of class "message", so a class of that name has to exist for
        // the tools tests.
        standin_box_class("message", true);
        return true;
    }();
    (void)up;
}

void InspectorTest::SetUp()
{
    inspector_classes_up();
    // Recent entries are not held in the fixture's members, so they are cleared here to keep one
    // test from starting with another's.
    jinspector_clearrecent();
    patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    jpatcher_initstyle(patcher);
    holder = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
}

void InspectorTest::TearDown()
{
    // The inspector goes with its holder, and goes first, while the boxes it observes still exist.
    object_free(holder);
    object_free(patcher);
}

void InspectorTest::renew_holder()
{
    object_free(holder);
    // The old inspector was freed with the holder, so the pointer is cleared before anything can
    // read through it.
    inspector = nullptr;
    holder = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
}

object *InspectorTest::testbox(double x)
{
    // x is the left edge of a box 60 wide: the default 20 spans 20 to 80, so a second box at 120
    // does not overlap it.
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass inspector.testbox @patching_rect %g 20 60 20", x);
    return box ? &box->b_ob : nullptr;
}

object *InspectorTest::objectbox(const char *classname)
{
    // The class name is quoted so that it reaches the object box as a single text value.
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass newobj @text \"%s\" @patching_rect 20 80 80 20", classname);
    return box ? &box->b_ob : nullptr;
}

t_jinspector *InspectorTest::inspect(const std::vector<object *> &objects, const char *attributes)
{
    _dictionary *d = dictionary_new();
    // newobject_fromdictionary takes the class of the box to make from this entry.
    dictionary_appendsym(d, _common_symbols->s_vorlclass, gensym("inspector"));
    std::vector<atom> atoms(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        atom_setobj(&atoms[i], objects[i]);
    // The dictionary borrows the inspected objects, as an owner's box dictionary does.
    dictionary_appendatoms_flags(d, _common_symbols->s_inspectees, static_cast<long>(atoms.size()), atoms.data(),
                                 DICTIONARY_ENTRY_BORROWED);
    // The search is for the bare word, so "@boxtarget 0" from the caller suppresses the default
    // instead of competing with it.
    if (!std::strstr(attributes, "boxtarget"))
        dictionary_appendlong(d, gensym("boxtarget"), 1);
    long ac = 0;
    atom *av = nullptr;
    // ac and av start as zero and null so that the parser allocates the array; it is released
    // below once its values are in the dictionary.
    atom_setparse(&ac, &av, attributes);
    attr_args_dictionary(d, static_cast<short>(ac), av);
    sysmem_freeptr(av);
    t_jbox *box = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(holder), d);
    // The inspected objects outlive the dictionary because their entry was marked as borrowed.
    object_free(d);
    // The cast holds because an inspector is itself a box, with its t_jbox at the start of the
    // structure.
    inspector = box ? reinterpret_cast<t_jinspector *>(box) : nullptr;
    // The table lists, sorts and scrolls its rows through a view: the inspector's patcher is shown.
    if (inspector && inspector->dv) {
        object_method(holder, gensym("vis"));
        // The view may appear only after pending work has run, so this waits for it before a table
        // view is chosen.
        EXPECT_TRUE(settle_until([this] { return !inspector->dv->parts->views.empty(); }));
        // As its owners do once it is made: the view of all attributes.
        jinspector_selectview(inspector, 3, nullptr);
    }
    return inspector;
}

t_attreditor *InspectorTest::row(const char *name) const
{
    // Null means either no inspector or no row of that name; tests use it to assert that a row has
    // gone.
    return inspector ? views::inspector::row_named(inspector, gensym(name)) : nullptr;
}

// Builds one string per section that has rows: a section S with rows red and green gives "S: red
// green". Sections without rows are left out, so the result can be shorter than the section count.
std::vector<std::string> InspectorTest::shown() const
{
    std::vector<std::string> out;
    t_jdataview *dv = inspector->dv;
    for (long i = 0; i < jdataview_numsections(dv); ++i) {
        t_jdv_section *section = jdataview_getnthsection(dv, i);
        long count = 0;
        // The row array belongs to the caller, so both the empty path and the full one release it.
        void **rows = jdataview_section_getallrows(dv, section, &count);
        if (count == 0) {
            sysmem_freeptr(rows);
            continue;
        }
        std::string line = std::string(jdataview_section_getname(dv, section)->name) + ":";
        for (long r = 0; r < count; ++r)
            line += std::string(" ") + static_cast<t_attreditor *>(rows[r])->name->name;
        sysmem_freeptr(rows);
        out.push_back(line);
    }
    return out;
}

std::string InspectorTest::text(const char *column, const char *name) const
{
    char buffer[512];
    jdataview_getcelltext(inspector->dv, gensym(column), row(name), buffer, sizeof buffer);
    return buffer;
}

// Reads the object itself, not the table's cell, so a test can prove that an edit reached the
// object. Values come back as text, such as "1. 0.5 0.25 1." for a colour.
std::string InspectorTest::value(object *o, const char *name) const
{
    owned_atoms v;
    object_attr_getvalueof(o, gensym(name), &v.ac, &v.av);
    return atoms_text(v.ac, v.av);
}

long InspectorTest::undo_count() const { return undo_steps(patcher); }
std::string InspectorTest::newest_undo() const { return newest_step(patcher); }

}  // namespace vorl::test

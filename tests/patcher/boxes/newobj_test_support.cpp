// newobj_test_support.cpp: the classes and the fixture of the object box tests.
#include "newobj_test_support.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/boxes/jbox.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jsonreader.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"

namespace vorl::test {

namespace {

// Set once by make_classes. The constructors allocate from them, and SetUp puts them back under
// their names before each test.
vorlclass *g_int = nullptr;
vorlclass *g_keeper = nullptr;
vorlclass *g_ui = nullptr;
vorlclass *g_textfield = nullptr;

// Notes the class of a new object and the box and patcher found in its extension store. It is
// called from inside the constructors, so what it finds is what was already attached while the
// object was being made.
void record(object *x)
{
    object *box = nullptr;
    object *patcher = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_B, &box);
    object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
    constructions().push_back({object_classname(x)->name, box, patcher});
}

// Serves both classes, and the name it is called by picks which: "keeper" makes a keeper, and any
// other name an int. Without arguments the value is 0.
void *int_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<int_object *>(object_alloc(name == gensym("keeper") ? g_keeper : g_int));
    if (!x)
        return nullptr;
    x->value = argc > 0 ? atom_getlong(argv) : 0;
    x->out = outlet_new(x, "int");
    record(&x->ob);
    return x;
}

void int_int(int_object *x, long n) { x->value = n; }

// Writes the text that would make the object again, with its present value: after "keeper 5" that
// is "#N keeper 5".
void keeper_save(int_object *x, binbuf *b) { binbuf_vinsert(b, "ssl", gensym("#N"), gensym("keeper"), x->value); }

void keeper_save2(int_object *, binbuf *b) { binbuf_vinsert(b, "sss", gensym("#B"), gensym("hint"), gensym("kept")); }

// The class is only built here. Putting it under its name is left to SetUp, and making it
// reachable for the constructor object to reach_by_name.
vorlclass *make_int_class(const char *name)
{
    vorlclass *c = class_new(name, as_method(int_new), nullptr, sizeof(int_object), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(int_int), "int", AT_LONG, 0);
    return c;
}

void add_keeper_state(vorlclass *c)
{
    class_addmethod(c, as_method(keeper_save), "save", AT_DIRECT, 0);
    class_addmethod(c, as_method(keeper_save2), "save2", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("level", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(int_object, level))));
    // Marks "level" to be saved with its object. "mode" is left without the mark on purpose, so
    // that it is saved only when frozen.
    class_attr_addattr_parse(c, "level", "save", _common_symbols->s_long, 0, "1");
    class_addattr(c, static_cast<object *>(attr_offset_new("mode", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(int_object, mode))));
}

// Made from a box dictionary it is a box holding itself; made from a text it is an object without a box
// (an object box frees it and becomes a box of its class).
void *ui_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<ui_box *>(object_alloc(g_ui));
    if (!x)
        return nullptr;
    // Recorded before the two ways part, so objects made from a text are counted as well as boxes.
    record(&x->box.b_ob);
    if (!object_dictionaryarg(argc, argv))
        return x;
    // The order matters: jbox_new sets up the box, then it is made its own object, then the
    // dictionary's attributes are applied, and only then is it declared ready. If jbox_new fails,
    // the half-made box is freed and null returned.
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    return x;
}

void ui_free(ui_box *x)
{
    // An object made from a text never went through jbox_new. It has no patcher, and there is
    // nothing for jbox_free to take down.
    if (x->box.patcher)
        jbox_free(&x->box);
}

void make_ui_class()
{
    g_ui = class_new("uibox", as_method(ui_new), as_method(ui_free), sizeof(ui_box), nullptr, AT_VARARGS, 0);
    // Tells that the class is made from a dictionary, which is what ui_new looks for among its
    // arguments.
    g_ui->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(g_ui, 0);
    class_addattr(g_ui, static_cast<object *>(attr_offset_new("size", _common_symbols->s_long, 0, nullptr, nullptr,
                                                              offsetof(ui_box, size))));
    class_set_ui(g_ui);
}

// It keeps the text it is given in its extension store, as a field without its own text does.
struct textfield_double {
    object ob;
    void *obex;
    object *owner;
    // Each of these is registered as a char attribute by its offset, so a change of type here
    // needs the same change in make_textfield_double.
    char ready, editonclick, wantsreturn, autofixwidth;
    double textmargins[4];
};

void *textfield_new(object *owner)
{
    auto *x = static_cast<textfield_double *>(object_alloc(g_textfield));
    x->owner = owner;
    // The other two switches are left as object_alloc gives them.
    x->editonclick = x->wantsreturn = 1;
    return x;
}

void make_textfield_double()
{
    vorlclass *c = class_new("textfield", as_method(textfield_new), nullptr, sizeof(textfield_double), nullptr,
                             AT_OBJECT, 0);
    struct Switch {
        const char *name;
        long offset;
    };
    for (const Switch &s : {Switch{"ready", offsetof(textfield_double, ready)},
                            Switch{"editonclick", offsetof(textfield_double, editonclick)},
                            Switch{"wantsreturn", offsetof(textfield_double, wantsreturn)},
                            Switch{"autofixwidth", offsetof(textfield_double, autofixwidth)}})
        class_addattr(c, static_cast<object *>(attr_offset_new(s.name, _common_symbols->s_char, 0, nullptr, nullptr, s.offset)));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("textmargins", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, offsetof(textfield_double, textmargins))));
    // Tells the class which field holds the extension store, where the text is kept.
    class_obexoffset_set(c, offsetof(textfield_double, obex));
    g_textfield = c;
}

// The constructor object learns each test class's name, as it does for classes made by name.
void reach_by_name(const char *name, method constructor)
{
    // Replaces instead of adding, because the constructor object may already have a method of this
    // name: "int" is also a class of the application.
    class_replacemethod(object_class(g_vorl_qnewobj.load()), constructor, name, AT_VARARGS, 0);
}

void make_classes()
{
    g_int = make_int_class("int");
    g_keeper = make_int_class("keeper");
    add_keeper_state(g_keeper);
    make_ui_class();
    for (const char *name : {"int", "keeper"})
        reach_by_name(name, as_method(int_new));
    reach_by_name("uibox", as_method(ui_new));
    jbogus_initclass();
    make_textfield_double();
}

}  // namespace

// One list for the whole run, returned by reference so that record can add to it and SetUp can
// empty it. A test therefore sees only the objects made since its own SetUp.
std::vector<construction> &constructions()
{
    static std::vector<construction> made;
    return made;
}

// Makes a JSON string of a text by escaping quotes and backslashes: a"b becomes "a\"b". Other
// characters pass as they are, so the texts should hold no line breaks or other control
// characters.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

void NewobjTest::SetUp()
{
    objects_up();
    // Classes are made once for the whole run, whereas the names below are set again before each
    // test, since other tests may have put other classes under them.
    static const bool made = [] {
        jpatcher_initclass();
        jpatchercontroller_initclass();
        jnewobj_initclass();
        make_classes();
        return true;
    }();
    (void)made;
    // "int" is also the application's class, and the text field double has the name of the others'.
    for (vorlclass *c : {g_int, g_keeper, g_ui})
        stand_in_class(_common_symbols->s_box, c);
    stand_in_class(_common_symbols->s_nobox, g_textfield);
    // A text that begins with a number is a list, which the built-in "pack" makes under its other name
    // once a test of the objects has registered it: here it makes nothing.
    free_class_name(_common_symbols->s_box, gensym("list"));
    // Emptied after the setting up, so nothing done above counts as the test's own.
    constructions().clear();
    core_double().clear();
    // TearDown compares with these counts and not with zero, so patchers or boxes left by an
    // earlier test do not fail this one.
    patchers_at_start_ = vorl::patcher::patcher_instances();
    boxes_at_start_ = vorl::patcher::box_instances();
}

// Frees the documents but no patchers: each test frees its own, and a derived fixture that holds
// one must free it before calling this, or the counts below will not match.
void NewobjTest::TearDown()
{
    for (_dictionary *d : documents_)
        object_free(d);
    documents_.clear();
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start_) << "every patcher is freed";
    EXPECT_EQ(vorl::patcher::box_instances(), boxes_at_start_) << "every box is freed";
}

// Parses JSON into a dictionary that the fixture owns until TearDown, so callers must not free it.
// Text that does not parse, or does not give an object, fails the test without stopping it and
// returns null.
_dictionary *NewobjTest::keep(const char *json)
{
    t_jsonreader *reader = jsonreader_new();
    atom result;
    // Gives the atom a known value, so that it can be examined even if the parser writes nothing
    // to it.
    atom_setobj(&result, nullptr);
    const bool parsed = jsonreader_parse(reader, json, &result) == 0 && atom_gettype(&result) == AT_OBJECT;
    object_free(reader);
    auto *d = parsed ? static_cast<_dictionary *>(atom_getobj(&result)) : nullptr;
    EXPECT_NE(d, nullptr) << json;
    if (d)
        documents_.push_back(d);
    return d;
}

// The patcher belongs to the test, which frees it, while the document it was made from stays with
// the fixture.
_jpatcher *NewobjTest::loaded(const char *json)
{
    atom a;
    atom_setobj(&a, keep(json));
    return reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
}

// Makes a patcher with one object box, "obj-1". The text is quoted here, but more is raw JSON put
// in after a comma: it is given as "varname":"seven", with no comma of its own.
_jpatcher *NewobjTest::with_box(const std::string &text, const std::string &more)
{
    const std::string json = R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":)" + quoted(text) +
                             R"(,"patching_rect":[10.0,20.0,60.0,22.0])" + (more.empty() ? "" : "," + more) + "}}]}}";
    return loaded(json.c_str());
}

// Three boxes one below the other, joined by two cords. The second cord goes into inlet 1, so a
// cord put back at the wrong inlet shows in cords() as something other than "obj-2:0>obj-3:1".
_jpatcher *NewobjTest::chain()
{
    return loaded(R"({"patcher":{"boxes":[
        {"box":{"id":"obj-1","vorlclass":"newobj","text":"io.a 1","patching_rect":[10.0,10.0,40.0,22.0]}},
        {"box":{"id":"obj-2","vorlclass":"newobj","text":"io.a 3","patching_rect":[10.0,60.0,40.0,22.0]}},
        {"box":{"id":"obj-3","vorlclass":"newobj","text":"io.a 2","patching_rect":[10.0,110.0,40.0,22.0]}}],
        "lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}},
                 {"patchline":{"source":["obj-2",0],"destination":["obj-3",1]}}]}})");
}

// The cast holds only for ids of object boxes. For a box of another class, only the common box
// part may be used.
t_jnewobj *NewobjTest::box(_jpatcher *p, const char *id)
{
    return reinterpret_cast<t_jnewobj *>(jpatcher_getboxfromid(p, gensym(id)));
}

// Writes each cord as source:outlet>destination:inlet. The multiset ignores the order of the cords
// but still counts two between the same ends as two. A patcher without a list of lines gives an
// empty set.
std::multiset<std::string> NewobjTest::cords(_jpatcher *p)
{
    std::multiset<std::string> found;
    for (linklistelem *e = p->lines ? p->lines->head : nullptr; e; e = e->next) {
        auto *cord = static_cast<_jpatchline *>(e->obj);
        found.insert(std::string(cord->box1->id->name) + ":" + std::to_string(cord->outletnum) + ">" +
                     cord->box2->id->name + ":" + std::to_string(cord->inletnum));
    }
    return found;
}

// Ids in the order of the patcher's box list, from its head, so a box put back at another place in
// the list shows as a difference.
std::vector<std::string> NewobjTest::order(_jpatcher *p)
{
    std::vector<std::string> ids;
    for (linklistelem *e = p->boxes->head; e; e = e->next)
        ids.push_back(static_cast<t_jbox *>(e->obj)->id->name);
    return ids;
}

}  // namespace vorl::test

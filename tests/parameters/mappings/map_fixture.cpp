// map_fixture.cpp: the mapping tests' fixture.
#include "map_fixture.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/sched/eventcontext.h"
#include "parameters/api/parameter_api.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atoms_text.h"
#include "support/patcher/controller_edits_table.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/keyfeed.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

void *mapview_focus(MapView *x) { return x->focus; }
void mapview_setfocus(MapView *x, object *box) { x->focus = box; }
// Writes one line of text per call: on, type and the red part of the colour. With on 0, a null
// type and red 1 it gives "mappingenabled 0 none 1.000000"; a null colour gives "-". Tests compare
// this text, so its form must not change alone.
void mapview_enabled(MapView *x, long on, symbol *type, t_jrgba *colour)
{
    x->heard->push_back("mappingenabled " + std::to_string(on) + " " + (type ? type->name : "none") + " " +
                        (colour ? std::to_string(colour->red) : std::string("-")));
}
void mapview_repaint(MapView *x) { x->heard->push_back("repaintlearningfocusbox"); }

vorlclass *mapview_class()
{
    // The static runs the lambda on the first call only, so the class is registered once however
    // many fixtures are set up in the process.
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("maptestview", nullptr, nullptr, sizeof(MapView), nullptr, 0);
        class_addmethod(made, as_method(mapview_focus), "getlearningfocusbox", AT_DIRECT, 0);
        class_addmethod(made, as_method(mapview_setfocus), "setlearningfocusbox", AT_DIRECT, 0);
        class_addmethod(made, as_method(mapview_enabled), "mappingenabled", AT_DIRECT, 0);
        class_addmethod(made, as_method(mapview_repaint), "repaintlearningfocusbox", 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("nextview", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(MapView, nextview))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

void MapFixture::SetUp()
{
    HubFixture::SetUp();
    // The call returns the table that was in place, and TearDown needs it to leave the process as
    // it found it for other tests.
    previous_controller_ = set_jpatchercontroller_interface(controller_edits_table());
    global_eventnotifier_init();
    parameter_map_init();
}

void MapFixture::TearDown()
{
    // Each view is unlinked through its plain patcher pointer, so a patcher given to view_of must
    // still exist when this runs. The heard vector was made with new and the class has no free
    // method, so it is deleted by hand before object_free takes the view.
    for (MapView *v : views_) {
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(v->patcher), &v->ob);
        delete v->heard;
        object_free(v);
    }
    views_.clear();
    HubFixture::TearDown();
    set_jpatchercontroller_interface(previous_controller_);
}

object *MapFixture::standard_patcher()
{
    // Goes into all six boxes. The tests send events back to back and read the value after each
    // one, so they count on no change being held back.
    const std::string unlimited = R"(,"parameter_speedlim":0.0)";
    object *p = patcher_of(param_box("a", "Volume", R"(,"parameter_mmax":100.0)" + unlimited) + "," +
                           param_box("b", "Level", R"(,"parameter_mmax":1.0)" + unlimited) + "," +
                           param_box("c", "Mode", R"(,"parameter_type":2,"parameter_enum":["w","x","y","z"])" +
                                                      unlimited) +
                           "," + param_box("d", "Fine", R"(,"parameter_mmax":1.0)" + unlimited) + "," +
                           param_box("e", "Pan", R"(,"parameter_mmax":1.0)" + unlimited) + "," +
                           param_box("f", "Gate", R"(,"parameter_mmax":1.0)" + unlimited));
    // A patcher that failed to load is returned as null without a view, and the test has to check
    // for it.
    if (p)
        view_of(p);
    return p;
}

MapView *MapFixture::view_of(object *patcher)
{
    // object_alloc runs no C++ constructors, which is why heard is a pointer to a vector made here
    // and not a vector in the struct.
    auto *v = static_cast<MapView *>(object_alloc(mapview_class()));
    v->heard = new std::vector<std::string>;
    v->patcher = patcher;
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(patcher), &v->ob);
    views_.push_back(v);
    return v;
}

_dictionary *MapFixture::full_form(const char *srctype, const char *srcname, const char *dstname,
                                   const std::vector<std::pair<const char *, std::string>> &values)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("srctype"), gensym(srctype));
    dictionary_appendsym(d, gensym("srcname"), gensym(srcname));
    dictionary_appendsym(d, gensym("dstname"), gensym(dstname));
    for (const auto &[key, v] : values) {
        // The text decides the type: "100." is stored as the float 100 and "2" as the integer 2.
        // Text without a dot goes through stol, so "1e3" would become 1, and text that starts with
        // no number throws.
        if (v.find('.') != std::string::npos)
            dictionary_appendfloat(d, gensym(key), std::stod(v));
        else
            dictionary_appendlong(d, gensym(key), std::stol(v));
    }
    // The dictionary belongs to the caller; map frees it once the mapping is made.
    return d;
}

long MapFixture::map(object *patcher, const char *srctype, const char *srcname, const char *dstname,
                     const std::vector<std::pair<const char *, std::string>> &values)
{
    _dictionary *d = full_form(srctype, srcname, dstname, values);
    const long answer = parameter_map_docreate_direct(patcher, d);
    object_free(d);
    return answer;
}

// Calls itself for nested dictionaries and returns "" for an empty one, so a patcher without
// mappings compares equal to "". An entry "min" holding 0. inside "Volume" comes out as "Volume:
// {min: 0.}".
std::string map_dictionary_text(_dictionary *d)
{
    std::string text;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        object *inner = nullptr;
        text += std::string(i ? " " : "") + keys[i]->name + ":";
        // Asked first, as a result other than 0 is what tells a plain value from a nested
        // dictionary.
        if (dictionary_getdictionary(d, keys[i], &inner) == 0) {
            text += " {" + map_dictionary_text(reinterpret_cast<_dictionary *>(inner)) + "}";
        } else {
            long argc = 0;
            atom *argv = nullptr;
            dictionary_getatoms(d, keys[i], &argc, &argv);
            text += " " + atoms_text(argc, argv);
        }
    }
    dictionary_freekeys(d, count, keys);
    return text;
}

std::string MapFixture::saved_map(object *patcher)
{
    _dictionary *d = dictionary_new();
    parameter_map_appendtodictionary(patcher, d);
    std::string text = map_dictionary_text(d);
    object_free(d);
    return text;
}

double MapFixture::value(object *patcher, const char *name)
{
    // Passes in room for one atom and reads the answer back through av. The -12345 returned on
    // failure lies outside the ranges of the six parameters, so a failed read cannot pass for a
    // value.
    atom a;
    atom *av = &a;
    long ac = 1;
    return parameter_api_getvalue(patcher, gensym(name), &ac, &av) == 0 ? atom_getfloat(av) : -12345;
}

void MapFixture::set(object *patcher, const char *name, double v)
{
    atom a;
    atom_setfloat(&a, v);
    parameter_api_setvalue(patcher, gensym(name), 1, &a);
}

void MapFixture::midi(uint8_t kind, uint8_t data1, uint8_t data2, int64_t channel, int16_t letter)
{
    // Letter 0 means no port: the name is then null. Any other letter comes with the name "Fake
    // In", so a source naming port 2 is reached with letter 2.
    _midi_eventnotification event{kind, data1, data2, channel, letter ? gensym("Fake In") : nullptr, letter};
    parameter_map_global_midievent(&event);
}

void MapFixture::key(bool press, long character, long code, long modifiers, long program)
{
    if (press)
        vorl_unicodekeydown_flags(character, code, modifiers, program, 1);
    else
        vorl_unicodekeyup_flags(character, code, modifiers, program);
}

// Gives -1 when there is no controller, which keeps that case apart from an empty undo stack, 0.
long MapFixture::undo_count(object *patcher)
{
    auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
    return c ? linklist_getsize(c->undomanager->undostack) : -1;
}

// The result code is dropped, so a test has to check the state after the call to know that a step
// was undone.
void MapFixture::undo(object *patcher) { jpatchercontroller_undo(jpatcher_get_controller(patcher)); }

}  // namespace vorl::test

// fontpanel_fixture.cpp: the global stand-in, the font boxes and the controller's reset.
#include "views/support/fontpanel_fixture.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "support/patcher/self_box.h"
#include "views/fontpanel/fontpanel.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// Gives font panel tests a global object bound to the symbol "vorl", a box class with font
// attributes, and helpers that read the undo history and the panel's lists. The global comes
// first: fontpanel_patcher and fontpanel_forget both bring it up before they do anything else, and
// that also registers the box class. The global and the classes last for the whole program, while
// patchers belong to the test. State left in the panel by one test is emptied by fontpanel_forget.
struct font_box {
    t_jbox box;
};

vorlclass *s_font_box = nullptr;

void *font_box_new(symbol *, long argc, atom *argv) { return new_self_box<font_box>(s_font_box, 0, argc, argv); }

// Registers the box class once; the null check makes further calls harmless. The font attributes
// come from BOXF_FONTATTRS, given before the class is registered.
void font_box_class()
{
    if (s_font_box)
        return;
    s_font_box = class_new("fontpanel.box", vorl::as_method(font_box_new),
                           vorl::as_method(+[](font_box *x) { jbox_free(&x->box); }), sizeof(font_box), nullptr,
                           AT_VARARGS, 0);
    jbox_initclass(s_font_box, BOXF_FONTATTRS);
    class_register(_common_symbols->s_box, s_font_box);
}

// The patcher must already have a controller, since the answer is read straight through it.
_undomanager *history(object *patcher)
{
    return as_controller(jpatcher_get_controller(patcher))->undomanager;
}

}  // namespace

fontpanel_global *fontpanel_global_up()
{
    // Made on the first call and kept to the end of the program, so values a test sets on it are
    // still there for the next test.
    static fontpanel_global *const x = [] {
        patcher_classes_up();
        font_box_class();
        const auto *cs = _common_symbols;
        vorlclass *c = class_new("fontpanel.globalstandin", nullptr, nullptr, sizeof(fontpanel_global), nullptr, 0);
        // Each row ties an attribute name to its type and field offset. A new scalar field needs a
        // row here, with a type that matches the field's C++ type, or the attribute would read and
        // write the wrong bytes.
        const struct {
            const char *name;
            symbol *type;
            size_t at;
        } scalars[] = {{"fontpanelfontname", cs->s_symbol, offsetof(fontpanel_global, fontpanelfontname)},
                       {"fontpanelfontsize", cs->s_float64, offsetof(fontpanel_global, fontpanelfontsize)},
                       {"fontpanelfontface", cs->s_long, offsetof(fontpanel_global, fontpanelfontface)},
                       {"activewindow", cs->s_object, offsetof(fontpanel_global, activewindow)},
                       {"nativefontpanel", cs->s_long, offsetof(fontpanel_global, nativefontpanel)}};
        for (const auto &s : scalars)
            class_addattr(c, static_cast<object *>(attr_offset_new(s.name, s.type, 0, nullptr, nullptr, static_cast<long>(s.at))));
        class_addattr(c, static_cast<object *>(attr_offset_array_new("fontpanelfontcolor", cs->s_float64, 4, 0, nullptr,
                                                                     nullptr, 0, offsetof(fontpanel_global, fontpanelfontcolor))));
        class_register(cs->s_nobox, c);
        auto *made = static_cast<fontpanel_global *>(object_alloc(c));
        made->fontpanelfontname = gensym("Arial");
        made->fontpanelfontsize = 12;
        // The fourth component is alpha, so the starting colour is opaque.
        made->fontpanelfontcolor[3] = 1;
        // The binding is what lets code that looks up "vorl" by symbol reach this object.
        gensym("vorl")->thing = &made->ob;
        return made;
    }();
    return x;
}

object *fontpanel_patcher()
{
    fontpanel_global_up();
    return static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
}

// Relies on the box class being registered already, which fontpanel_patcher sees to. For "Arial"
// and 12 the text ends in @fontname "Arial" @fontsize 12; the quotes keep a name with spaces, such
// as "Times New Roman", in one piece. Returns null when no box was made.
object *font_box_in(object *patcher, const char *font, double size)
{
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass fontpanel.box @patching_rect 0 0 40 20 @fontname \"%s\" @fontsize %g",
                                    font, size);
    return box ? &box->b_ob : nullptr;
}

void fontpanel_forget()
{
    fontpanel_global_up();
    object *panel = fontpanel_getinstance();
    // The zero is passed at pointer width, like the other two arguments, because the message takes
    // untyped arguments.
    object_method(panel, gensym("set"), reinterpret_cast<void *>(0L), nullptr, nullptr);
    // Both dictionaries are emptied in place, not replaced, so pointers to them stay good.
    dictionary_clear(fontpanel_getrecent(0));
    dictionary_clear(fontpanel_getfavorites());
}

// Returns the key names in the order dictionary_getkeys_ordered gives them; no keys give an empty
// vector.
std::vector<std::string> dictionary_keys(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(keys[i]->name);
    // The names were copied into strings above, so the key array can go now.
    dictionary_freekeys(d, count, keys);
    return out;
}

long undo_steps(object *patcher) { return linklist_getsize(history(patcher)->undostack); }

std::string newest_step(object *patcher)
{
    auto *step = static_cast<_undoable_command *>(linklist_getindex(history(patcher)->undostack, 0));
    // A missing step and a step without a name both come out as an empty string.
    return step && step->name ? step->name : "";
}

}  // namespace vorl::test

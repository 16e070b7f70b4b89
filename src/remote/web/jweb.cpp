// jweb.cpp: the placeholder box. It keeps its box header and outlet so that patchers holding one load,
// save and connect as before; it reports once, when made, that it does nothing.
#include "remote/web/jweb.h"

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"
#include "vorl/post.h"

namespace {

using vorl::as_method;

// The box header comes first, so a pointer to this record is also a pointer to its t_jbox.
struct t_jweb {
    t_jbox box;
};

vorlclass *g_jweb_class = nullptr;

constexpr t_jrgba kPlaceholderGrey = {0.867, 0.867, 0.867, 1.0};

void *jweb_new(symbol *, long argc, atom *argv)
{
    // The box is built from its dictionary; without one there is nothing to read its attributes
    // from and none is made.
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_jweb *>(object_alloc(g_jweb_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    // The box stands for itself: there is no separate object inside it.
    x->box.object = &x->box.b_ob;
    // Nothing here sends through this outlet. It is there so that a saved cord from the box finds
    // something to connect to.
    outlet_new(x, nullptr);
    // The saved attributes are applied between jbox_new and jbox_ready, so the box is declared
    // ready with its saved values in place.
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    object_error(&x->box.b_ob, "This version of Vorl does not support jweb");
    return x;
}

void jweb_free(t_jweb *x) { jbox_free(&x->box); }

void jweb_paint(t_jweb *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    // Without a graphics context or a rectangle for this view, nothing is drawn.
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    // Inset by one unit on each side: a box of 320 by 240 gets a fill of 318 by 238 starting at 1,
    // 1.
    jgraphics_rectangle(g, 1, 1, r.width - 2, r.height - 2);
    jgraphics_set_source_jrgba(g, &kPlaceholderGrey);
    jgraphics_fill(g);
    t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 16);
    // The layout and the font are made for each paint and destroyed once the text is drawn, so
    // both must outlive the draw call.
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_set(layout, "jweb not supported", font, 0, 0, r.width, r.height, JGRAPHICS_TEXT_JUSTIFICATION_CENTERED,
                    static_cast<t_jgraphics_textlayout_flags>(JGRAPHICS_TEXTLAYOUT_NOWRAP | JGRAPHICS_TEXTLAYOUT_USEELLIPSIS));
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

// Accepts messages and drops them, so a patcher that still sends to the box keeps running.
void jweb_anything(t_jweb *, symbol *, long, atom *) {}

vorlclass *make_jweb_class()
{
    vorlclass *c = class_new("jweb", as_method(jweb_new), as_method(jweb_free), sizeof(t_jweb), nullptr, AT_VARARGS, 0);
    // Asks for the dictionary that jweb_new requires among its arguments.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(jweb_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(jweb_anything), "anything", AT_VARARGS, 0);
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 320. 240.");
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void cweb_initclass()
{
    // Made and registered on the first call; later calls set the same class again.
    static vorlclass *const made = make_jweb_class();
    g_jweb_class = made;
}

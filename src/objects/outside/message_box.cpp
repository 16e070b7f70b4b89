// message_box.cpp: the message box's least working form. Its atoms are the box's own text buffer, which
// the box header reads from "text" and saves under it; the outlet is the first receiver of their
// evaluation, so that what comes before a semicolon goes out of it.
#include "objects/outside/message_box.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/outlet.h"

namespace {

using vorl::as_method;

struct t_messagebox {
    t_jbox box;
    outlet *out;
};

// A box of text typed into a field, with one inlet (the box itself) that takes its messages whether or
// not the patcher is locked.
constexpr long kClassFlags = BOXF_TEXTFIELD | BOXF_FIXWIDTH | BOXF_TEXTJUSTIFICATION;
constexpr long kBoxFlags = BOXF_TEXTFIELD | BOXF_TEXT | BOXF_DRAWFIRSTIN | BOXF_FILLFRAME;
// The fill a message box is told from an object box by, and the rounding of its corners.
constexpr t_jrgba kFill{0.867, 0.867, 0.867, 1.0};
constexpr double kCorner = 6.0;

vorlclass *g_class = nullptr;

// The atoms go out, those after a semicolon to the receiver they name; the arguments stand for $1 to $9.
void send_out(t_messagebox *x, long argc, atom *argv)
{
    if (x->box.text)
        binbuf_eval(x->box.text, static_cast<short>(argc), argv, x->out);
}

void message_bang(t_messagebox *x) { send_out(x, 0, nullptr); }

void message_int(t_messagebox *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    send_out(x, 1, &a);
}

void message_float(t_messagebox *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    send_out(x, 1, &a);
}

void message_list(t_messagebox *x, symbol *, long argc, atom *argv) { send_out(x, argc, argv); }

// New atoms, shown at once; nothing goes out.
void message_set(t_messagebox *x, symbol *, long argc, atom *argv)
{
    if (!x->box.text)
        return;
    binbuf_set(x->box.text, nullptr, static_cast<short>(argc), argv);
    jbox_updatetextfield(&x->box);
    jbox_redraw(&x->box);
}

// The text typed into the box becomes its atoms.
void message_enter(t_messagebox *x)
{
    object *field = jbox_get_textfield(&x->box);
    if (!field || !x->box.text)
        return;
    char *text = const_cast<char *>(interface_textfield_gettext(field));
    binbuf_text(x->box.text, &text, static_cast<long>(std::strlen(text)));
    jbox_redraw(&x->box);
}

// A click in a locked view sends the atoms, as a bang does.
void message_mousedown(t_messagebox *x, object *view, t_pt, long)
{
    if (view && patcherview_get_locked(view))
        message_bang(x);
}

void message_paint(t_messagebox *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    jgraphics_set_source_jrgba(g, &kFill);
    jgraphics_rectangle_rounded(g, 0.0, 0.0, r.width, r.height, kCorner, kCorner);
    jgraphics_fill(g);
}

void *message_new(symbol *, long argc, atom *argv)
{
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_messagebox *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->out = outlet_new(x, nullptr);
    // Typed into in place while unlocked, fitted to its text, its edit ended by Return.
    if (object *field = jbox_get_textfield(&x->box)) {
        const common_symbols_table &s = *_common_symbols;
        object_attr_setlong(field, gensym("editwhenunlocked"), 1);
        object_attr_setlong(field, s.s_autofixwidth, 1);
        object_attr_setlong(field, s.s_editonclick, 0);
        object_attr_setlong(field, s.s_wantsreturn, 0);
        textfield_set_textmargins(field, 5.0, 4.0, 5.0, 4.0);
    }
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    return x;
}

void message_free(t_messagebox *x) { jbox_free(&x->box); }

}  // namespace

namespace vorl::objects {

void message_box_initclass()
{
    if (g_class || class_findbyname(_common_symbols->s_box, _common_symbols->s_message))
        return;
    vorlclass *c = class_new("message", as_method(message_new), as_method(message_free), sizeof(t_messagebox),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, kClassFlags);
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 50. 22.");
    class_addmethod(c, as_method(message_bang), "bang", 0);
    class_addmethod(c, as_method(message_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(message_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(message_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(message_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(message_enter), "enter", 0);
    class_addmethod(c, as_method(message_mousedown), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(message_paint), "paint", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}

}  // namespace vorl::objects

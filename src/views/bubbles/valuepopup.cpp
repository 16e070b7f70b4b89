// valuepopup.cpp: the "valuepopup" class: the text of a box's value, its label, and keeping the value
// bubble up to date as the box changes.
#include "views/bubbles/valuepopup.h"

#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Turns the value of a box's object into text and hands it to a bubble. An instance attaches
// itself to the box, so a "modified" notification reaches valuepopup_notify, which gets a new text
// from valuepopup_gettext, passes it to the bubble and frees it. The text comes from the object's
// own "tostring" when it has one and from its atoms otherwise. valuepopup_initclass has to run
// first, as it makes the class and the symbols the other functions use.
vorlclass *g_class = nullptr;
symbol *s_tostring = nullptr;
symbol *s_valuepopuplabel = nullptr;

// The room an object's "tostring" gets.
constexpr long kTextRoom = 4096;

void *valuepopup_new(object *box, MyBubbleMessageComponent *bubble)
{
    auto *x = static_cast<t_valuepopup *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->box = box;
    // Looked up once and kept; without a box it stays null, and valuepopup_gettext then gives no
    // text.
    x->boxobject = box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr;
    x->bubble = bubble;
    // A box is registered when something first listens to it.
    if (box)
        object_attach_byptr_register(&x->ob, box, _common_symbols->s_box);
    return x;
}

void valuepopup_free(t_valuepopup *x)
{
    if (x->box)
        object_detach_byptr(&x->ob, x->box);
}

void valuepopup_notify(t_valuepopup *x, symbol *, symbol *message, void *, void *)
{
    if (message != _common_symbols->s_modified || !x->bubble)
        return;
    char *text = nullptr;
    valuepopup_gettext(x, &text);
    // With no text the bubble keeps what it showed before.
    if (!text)
        return;
    x->bubble->setText(juce::String::fromUTF8(text));
    sysmem_freeptr(text);
}

// A new block holding the value, after the label and one space when there is a label.
char *labelled(symbol *label, const char *value)
{
    // Label "Gain" and value "-6" give "Gain -6": 7 characters, so 8 bytes are asked for with the
    // terminator.
    std::string text = label && label != _common_symbols->s_empty ? std::string(label->name) + " " + value : value;
    auto *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(text.size() + 1)));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

void valuepopup_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("valuepopup", as_method(valuepopup_new), as_method(valuepopup_free),
                             sizeof(t_valuepopup), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(valuepopup_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(valuepopup_gettext), "gettext", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_tostring = gensym("tostring");
    s_valuepopuplabel = gensym("valuepopuplabel");
    g_class = c;
}

symbol *valuepopup_getlabel(object *box)
{
    static symbol *const longname = gensym("_parameter_longname"), *const shortname = gensym("_parameter_shortname");
    auto *b = reinterpret_cast<t_jbox *>(box);
    symbol *label = nullptr;
    switch (object_attr_getlong(box, s_valuepopuplabel)) {
    case 1: label = jbox_get_hint(b); break;
    case 2: label = jbox_get_varname(b); break;
    case 3: label = object_attr_getsym(box, longname); break;
    case 4: label = object_attr_getsym(box, shortname); break;
    default: break;
    }
    return label ? label : _common_symbols->s_empty;
}

void valuepopup_gettext(t_valuepopup *x, char **text)
{
    *text = nullptr;
    object *o = x->boxobject;
    if (!o)
        return;
    symbol *label = valuepopup_getlabel(x->box);
    if (zgetfn(o, s_tostring)) {
        char buffer[kTextRoom] = "";
        object_method(o, s_tostring, buffer, reinterpret_cast<void *>(kTextRoom));
        // An object with "tostring" never falls back to its atoms: an empty answer leaves the text
        // null.
        if (*buffer)
            *text = labelled(label, buffer);
        return;
    }
    long ac = 0;
    atom *av = nullptr;
    if (object_getvalueof(o, &ac, &av) != 0 || ac <= 0) {
        // The atoms are released on this path too, since a call that failed or gave no atoms may
        // still have set the pointer.
        sysmem_freeptr(av);
        return;
    }
    long size = 0;
    char *value = nullptr;
    atom_gettext(ac, av, &size, &value, ATOMTEXT_NO_ESCAPE);
    sysmem_freeptr(av);
    // labelled copies the characters into a block of its own, so the atoms' text is freed here
    // whichever way this goes.
    if (value)
        *text = labelled(label, value);
    sysmem_freeptr(value);
}

}  // namespace vorl::views

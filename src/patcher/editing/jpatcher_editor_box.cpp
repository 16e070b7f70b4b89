// jpatcher_editor_box.cpp: what the box showing a patcher offers for it: the items of the box's context
// menu (the original file of an abstraction, or a copy or a new view of what the box shows), the
// transforms into a bpatcher and into an embedded subpatcher, and the background the patcher takes
// inside the box.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/utils/strutil.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_editor.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// An abstraction shown as it is in its file, not edited in place: its box offers only its original.
bool shows_unedited_abstraction(_jpatcher *p) { return p->abstraction && !p->editedabstraction; }

bool box_shows_view(_jpatcher *p)
{
    static symbol *const viewvisibility = gensym("viewvisibility");
    object *box = &p->box->b_ob;
    return interface_jboxview_can_display_containingview(box) && object_attr_getlong(box, viewvisibility) != 0;
}

symbol *labelled(const char *format, symbol *name)
{
    char text[512];
    std::snprintf(text, sizeof text, format, name ? name->name : "");
    return gensym(text);
}

// A new default patcher holding a copy of the patcher's contents, pasted as one edit.
void open_copy(_jpatcher *p)
{
    static symbol *const appendtodictionary = gensym("appendtodictionary");
    _jpatcher *copy = jpatcher_newdefault();
    if (!copy)
        return;
    _dictionary *d = dictionary_new();
    object_method(&p->p_ob, appendtodictionary, d);
    if (copy->controller)
        jpatchercontroller_pastefromdictionary(copy->controller, d, 0);
    object_free(d);
}

// The atoms of the box's text after its first word, as the new box's "args"; none without any.
void append_arguments(_jpatcher *p, _dictionary *d)
{
    object *textfield = jbox_get_textfield(p->box);
    const char *text = textfield ? interface_textfield_gettext(textfield) : nullptr;
    long argc = 0;
    atom *argv = nullptr;
    if (text && *text)
        atom_setparse(&argc, &argv, text);
    if (argc > 1)
        dictionary_appendatoms(d, gensym("args"), argc - 1, argv + 1);
    sysmem_freeptr(argv);
}

}  // namespace

void jpatcher_contextmenu(_jpatcher *p, long *item, symbol **items)
{
    if (!item || !p->box)
        return;
    if (*item == 0) {
        if (!items)
            return;
        if (shows_unedited_abstraction(p)) {
            std::vector<char> name(p->name->name, p->name->name + std::strlen(p->name->name) + 1);
            debracket(name.data());
            items[0] = labelled("Open Original \"%s\"", gensym(name.data()));
            *item = 1;
        } else if (box_shows_view(p)) {
            items[0] = labelled("New Patcher With Contents of %s", p->name);
            items[1] = labelled("New View of %s", p->name);
            *item = 2;
        }
        return;
    }
    if (shows_unedited_abstraction(p)) {
        static symbol *const openoriginal = gensym("openoriginal");
        object_method(&p->p_ob, openoriginal);
        return;
    }
    if (!box_shows_view(p))
        return;
    if (*item == 2) {
        if (object *view = jpatcher_newview(p, nullptr))
            object_method(view, _common_symbols->s_vis);
    } else if (*item == 1) {
        open_copy(p);
    }
}

long jpatcher_transform_tobpatcher(_jpatcher *p, symbol *, _dictionary **out)
{
    if (!out)
        return -1;
    *out = dictionary_new();
    dictionary_appendsym(*out, _common_symbols->s_vorlclass, gensym("bpatcher"));
    const bool from_file = p->vol != 0;
    if (from_file)
        dictionary_appendsym(*out, _common_symbols->s_name, p->name);
    else
        dictionary_appendlong(*out, gensym("embed"), 1);
    if (p->box)
        append_arguments(p, *out);
    if (!from_file)
        jpatcher_appendtodictionary(p, *out);
    return 0;
}

long jpatcher_transform_tosubpatcher(_jpatcher *p, symbol *, _dictionary **out)
{
    static symbol *const appendchangedattrs = gensym("appendchangedattrs");
    if (!out)
        return -1;
    object *textfield = p->box ? jbox_get_textfield(p->box) : nullptr;
    const char *text = textfield ? interface_textfield_gettext(textfield) : nullptr;
    const std::string boxtext = text && *text ? std::string("patcher ") + text : std::string("patcher");
    *out = dictionary_new();
    dictionary_appendsym(*out, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    dictionary_appendstring(*out, _common_symbols->s_text, boxtext.c_str());
    if (p->box && zgetfn(&p->box->b_ob, appendchangedattrs))
        object_method(&p->box->b_ob, appendchangedattrs, *out);
    jpatcher_appendtodictionary(p, *out);
    return 0;
}

void jpatcher_transform_tosubpatcher_enable(_jpatcher *p, symbol *, char *enabled)
{
    if (enabled)
        *enabled = p->vol != 0 ? 1 : 0;
}

void jpatcher_bgcolor_override(_jpatcher *p, t_jrgba *colour)
{
    static symbol *const bgmode = gensym("bgmode"), *const bgcolor = gensym("bgcolor");
    if (!p || !colour || !p->box || !box_shows_view(p))
        return;
    switch (object_attr_getlong(&p->box->b_ob, bgmode)) {
    case 1:
        break;
    case 2:
        object_attr_getcolor(&p->box->b_ob, bgcolor, colour);
        break;
    default:
        colour->alpha = 0.0;
        break;
    }
}

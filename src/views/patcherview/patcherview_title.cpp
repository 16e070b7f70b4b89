// patcherview_title.cpp: the window title of a patcher view. A title names the patcher first; a
// subpatcher that sits in an ordinary box is bracketed, so that it is not taken for a file. In the
// editor the title then says in parentheses what object shows the patcher and whether the view is
// unlocked or in presentation. The title is bounded as a symbol's text must be, and a cut never splits
// a character.
#include "views/patcherview/patcherview_title.h"

#include <string>

#include "kernel/base/editor_target.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/views/jpatcher_describe.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr size_t kTitleBytes = 511;

// The owner's title when it has one that can be read.
symbol *owners_title(_patcherview *x)
{
    if (!x->owner || !object_attr_get(x->owner, _common_symbols->s_title))
        return nullptr;
    long ac = 0;
    atom *av = nullptr;
    symbol *title = nullptr;
    if (object_attr_getvalueof(x->owner, _common_symbols->s_title, &ac, &av) == 0 && ac > 0 &&
        atom_gettype(av) == AT_SYMBOL)
        title = atom_getsym(av);
    sysmem_freeptr(av);
    return title;
}

// A patcher shown inside another object's box (not the box that holds it as a subpatcher).
bool embedded(object *patcher)
{
    object *box = jpatcher_get_box(patcher);
    return box && jbox_get_object(reinterpret_cast<t_jbox *>(box)) != patcher;
}

// Cut to the bound, back to the start of the character the bound falls in.
void bound(std::string &text)
{
    if (text.size() <= kTitleBytes)
        return;
    size_t end = kTitleBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

// "(" and what shows the patcher, then the view's mode; "(" alone when there is nothing to say.
std::string suffix(_patcherview *x, object *shower)
{
    std::string s = "(";
    if (shower) {
        s += object_classname(shower)->name;
        if (x->presentation || !x->locked)
            s += " | ";
    }
    if (!x->locked)
        s += str_tr("unlocked");
    if (x->presentation) {
        if (s.size() > 1)
            s += ' ';
        s += str_tr("presentation");
    }
    return s;
}

}  // namespace

object *patcherview_getpatcherowner(_patcherview *x)
{
    static symbol *const owner = gensym("owner");
    static symbol *const interface_class = gensym("plq_joxa_interface");
    static symbol *const pound_b = gensym("#B");
    object *assoc = jpatcher_getassoc(reinterpret_cast<_jpatcher *>(x->patcher));
    object *o = assoc ? object_attr_getobj(assoc, owner) : nullptr;
    if (!o || object_classname(o) != interface_class)
        return o;
    object *box = nullptr;
    object_obex_lookup(o, pound_b, &box);
    object *boxed = box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr;
    return boxed ? boxed : o;
}

symbol *patcherview_title(_patcherview *x)
{
    static symbol *const newobj = gensym("newobj");
    static symbol *const zarnowner = gensym("zarnowner");
    if (symbol *title = owners_title(x))
        return title;
    if (x->title)
        return x->title;
    long custom = 0;
    symbol *w = jpatcher_get_windowtitle(reinterpret_cast<_jpatcher *>(x->patcher), &custom);
    const bool boxspace = reinterpret_cast<_jpatcher *>(x->patcher)->classnamespace == _common_symbols->s_box;
    object *assoc = boxspace ? jpatcher_getassoc(reinterpret_cast<_jpatcher *>(x->patcher)) : nullptr;
    const bool associated = !boxspace || (assoc && object_classname(assoc) != newobj);
    const bool bracketed = !custom && jpatcher_get_box(x->patcher) && !embedded(x->patcher);
    if (!associated && !bracketed && !x->presentation && x->locked)
        return w;
    std::string text = bracketed ? "[" : "";
    text += w && *w->name ? w->name : str_tr("subpatcher");
    if (bracketed)
        text += ']';
    const bool ownerSays = x->owner && object_classname(x->owner) == zarnowner;
    if (editor_test_target() && (!custom || !boxspace || ownerSays)) {
        object *shower = !boxspace ? patcherview_getpatcherowner(x) : (associated && !custom ? assoc : nullptr);
        const std::string s = suffix(x, shower);
        if (s.size() > 1)
            text += " " + s + ")";
    }
    bound(text);
    return gensym(text.c_str());
}

}  // namespace vorl::views

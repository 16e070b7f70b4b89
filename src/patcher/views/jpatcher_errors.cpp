// jpatcher_errors.cpp: the patcher's obtrusive errors, kept as dictionaries in arrival order. Without
// a window the errors stay with the patcher, for its window to show when it opens; with one, they go
// to the patcher whose window shows them and that window comes forward. The messages "error",
// "errorhideable" and "errorwithlink" post the line and add the error on the main thread.
#include "patcher/views/jpatcher_errors.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "patcher/model/atoms_text.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_views.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::as_method;

namespace {

symbol *key(const char *name) { return gensym(name); }

object *still_valid(object *x) { return x && x->magic == OBJECT_MAGIC ? x : nullptr; }

_jpatcher *patcher_of_view(object *view)
{
    object *p = patcherview_get_patcher(view);
    return p && jpatcher_is_patcher(p) ? reinterpret_cast<_jpatcher *>(p) : nullptr;
}

// The patcher whose window will show an error of p, and the view of that window (null: none shown,
// the error stays with p). A view found for an enclosing patcher is asked again from there, until
// the view found belongs to the patcher asked.
struct Shown {
    _jpatcher *patcher;
    object *view;
};

Shown where_shown(_jpatcher *p)
{
    constexpr long flags = JPATCHER_GETVIEW_VISIBLE | JPATCHER_GETVIEW_WINDOW | JPATCHER_GETVIEW_PARENTS;
    object *view = jpatcher_getview(p, flags);
    // A view whose patcher chain loops is cut off rather than followed for ever.
    for (long hops = 0; view && hops < 4096; ++hops) {
        _jpatcher *owner = patcher_of_view(view);
        if (!owner || owner == p)
            break;
        p = owner;
        view = jpatcher_getview(p, flags);
    }
    return {p, view};
}

long same_message(void *error, void *message)
{
    return jpatcher_match_msg_obstrusive_cb(static_cast<_dictionary *>(error), static_cast<const char *>(message));
}

long same_dontshowid(void *error, void *dontshowid)
{
    return jpatcher_match_dontshowid_obstrusive_cb(static_cast<_dictionary *>(error), static_cast<symbol *>(dontshowid));
}

_dictionary *error_at(_jpatcher *p, long index)
{
    if (!p || !p->obtrusiveerrors || index < 0 || index >= linklist_getsize(p->obtrusiveerrors))
        return nullptr;
    return static_cast<_dictionary *>(linklist_getindex(p->obtrusiveerrors, index));
}

// The atoms as text, the empty text for none.
std::string atoms_text(long argc, atom *argv)
{
    return argc > 0 ? vorl::patcher::atoms_text(argc, argv, 0).value_or(std::string()) : std::string();
}

// The main-thread half of the error messages: the console line, then the error. The selector tells
// which message asked, since the atoms are already split into text, link text and key.
void post_error_deferred(_jpatcher *p, symbol *s, short argc, atom *argv)
{
    static symbol *const hideable = gensym("errorhideable");
    static symbol *const withlink = gensym("errorwithlink");
    const bool keyed = s == hideable || s == withlink;
    const std::string text = atoms_text(keyed ? argc - 1 : argc, argv);
    symbol *dontshowid = nullptr;
    std::string linktext;
    if (s == hideable)
        dontshowid = atom_getsym(argv + argc - 1);
    else if (s == withlink)
        linktext = atoms_text(1, argv + argc - 1);
    object_error(&p->p_ob, "%s", text.c_str());
    jpatcher_error_obtrusive_owner(p, nullptr, text.c_str(), nullptr, 0, s == withlink ? linktext.c_str() : nullptr,
                                   nullptr, dontshowid);
}

void error_message(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    static symbol *const error = gensym("error");
    if (!p || (s != error && argc < 1))
        return;
    defer(p, as_method(post_error_deferred), s, static_cast<short>(argc), argv);
}

}  // namespace

void jpatcher_error_obtrusive_owner_options(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                            const char *linktext, const char *hyperlink, symbol *dontshowid,
                                            long keepback)
{
    if (!p || !message)
        return;
    const Shown shown = where_shown(p);
    if (shown.patcher != p)
        keepback = 0;
    p = shown.patcher;
    if (!p->obtrusiveerrors && !(p->obtrusiveerrors = linklist_new()))
        return;
    void *same = nullptr;
    linklist_findfirst(p->obtrusiveerrors, &same, same_message, const_cast<char *>(message));
    if (same)
        return;
    _dictionary *d = dictionary_new();
    if (!d)
        return;
    constexpr long referred = 1;
    dictionary_appendobject_flags(d, key("object"), x, referred);
    if (owner)
        dictionary_appendobject_flags(d, key("owner"), owner, referred);
    dictionary_appendlong(d, key("param"), param);
    dictionary_appendstring(d, key("message"), message);
    if (linktext)
        dictionary_appendstring(d, key("linktext"), linktext);
    if (hyperlink)
        dictionary_appendstring(d, key("hyperlink"), hyperlink);
    if (dontshowid)
        dictionary_appendsym(d, key("dontshowid"), dontshowid);
    linklist_append(p->obtrusiveerrors, d);
    jpatcher_patchernotify(p, _common_symbols->s_obtrusiveerror);
    if (shown.view && !keepback)
        object_method(shown.view, _common_symbols->s_vis);
}

void jpatcher_error_obtrusive_owner(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                    const char *linktext, const char *hyperlink, symbol *dontshowid)
{
    jpatcher_error_obtrusive_owner_options(p, x, message, owner, param, linktext, hyperlink, dontshowid, 0);
}

void jpatcher_error_obtrusive(_jpatcher *p, object *x, const char *message, const char *linktext,
                              const char *hyperlink, symbol *dontshowid)
{
    if (!p || !message)
        return;
    object_error(x ? x : &p->p_ob, "%s", message);
    jpatcher_error_obtrusive_owner(p, x, message, nullptr, 0, linktext, hyperlink, dontshowid);
}

long jpatcher_match_msg_obstrusive_cb(_dictionary *error, const char *message)
{
    const char *text = nullptr;
    return message && dictionary_getstring(error, key("message"), &text) == 0 && text &&
           std::strcmp(text, message) == 0;
}

long jpatcher_match_dontshowid_obstrusive_cb(_dictionary *error, symbol *dontshowid)
{
    symbol *id = nullptr;
    return dictionary_getsym(error, key("dontshowid"), &id) == 0 && id == dontshowid;
}

void jpatcher_clear_obtrusiveerror(_jpatcher *p, long index)
{
    _dictionary *d = error_at(p, index);
    if (!d)
        return;
    object *owner = nullptr;
    if (dictionary_getobject(d, key("owner"), &owner) == 0 && still_valid(owner)) {
        long param = 0;
        dictionary_getlong(d, key("param"), &param);
        object_method(owner, gensym("errordismissed"), reinterpret_cast<void *>(param));
    }
    // The owner may have cleared errors of its own meanwhile: the entry is removed by identity.
    linklist_deleteobject(p->obtrusiveerrors, d);
    if (!p->freed)  // a patcher being freed has no views left to tell
        jpatcher_patchernotify(p, _common_symbols->s_obtrusiveerror);
}

long jpatcher_clear_obtrusiveerror_matching_dontshowid(_jpatcher *p, symbol *dontshowid)
{
    if (!p || !p->obtrusiveerrors)
        return -1;
    void *found = nullptr;
    const long index = linklist_findfirst(p->obtrusiveerrors, &found, same_dontshowid, dontshowid);
    if (index < 0 || !found)
        return -1;
    jpatcher_clear_obtrusiveerror(p, index);
    return 0;
}

void jpatcher_clear_obtrusiveerrors(_jpatcher *p)
{
    while (jpatcher_obtrusiveerror_count(p) > 0)
        jpatcher_clear_obtrusiveerror(p, 0);
}

long jpatcher_obtrusiveerror_count(_jpatcher *p)
{
    return p && p->obtrusiveerrors ? linklist_getsize(p->obtrusiveerrors) : 0;
}

long jpatcher_get_obtrusiveerror(_jpatcher *p, long index, object **x, const char **message, object **owner,
                                 long *param, const char **linktext, const char **hyperlink, symbol **dontshowid)
{
    if (x)
        *x = nullptr;
    if (message)
        *message = nullptr;
    _dictionary *d = error_at(p, index);
    if (!d)
        return -1;
    object *found = nullptr;
    if (x && dictionary_getobject(d, key("object"), &found) == 0)
        *x = still_valid(found);
    if (owner) {
        found = nullptr;
        dictionary_getobject(d, key("owner"), &found);
        *owner = still_valid(found);
    }
    if (message)
        dictionary_getstring(d, key("message"), message);
    if (param && dictionary_getlong(d, key("param"), param) != 0)
        *param = 0;
    if (linktext)
        dictionary_getstring(d, key("linktext"), linktext);
    if (hyperlink)
        dictionary_getstring(d, key("hyperlink"), hyperlink);
    if (dontshowid)
        dictionary_getsym(d, key("dontshowid"), dontshowid);
    return 0;
}

void jpatcher_obtrusiveerror_linkclicked(void *, void *, const char *link)
{
    static constexpr char prefix[] = "vorl:";
    // Any object can put a message on the bar, so a link reaches the global object only with one of the
    // messages the application's own messages link to, and without arguments.
    static constexpr std::string_view linked_messages[] = {"savesingletonspref"};
    if (!link || std::strncmp(link, prefix, sizeof prefix - 1) != 0)
        return;
    long argc = 0;
    atom *argv = nullptr;
    if (atom_setparse(&argc, &argv, link + sizeof prefix - 1) != 0 || argc != 1 || atom_gettype(argv) != AT_SYMBOL) {
        sysmem_freeptr(argv);
        return;
    }
    symbol *message = atom_getsym(argv);
    sysmem_freeptr(argv);
    object *global = static_cast<object *>(_common_symbols->s_vorl->thing);
    if (!global || std::find(std::begin(linked_messages), std::end(linked_messages), message->name) ==
                       std::end(linked_messages))
        return;
    object_method_typed(global, message, 0, nullptr, nullptr);
}

void jpatcher_error(_jpatcher *p, symbol *s, long argc, atom *argv) { error_message(p, s, argc, argv); }
void jpatcher_error_hideable(_jpatcher *p, symbol *s, long argc, atom *argv) { error_message(p, s, argc, argv); }
void jpatcher_error_with_link(_jpatcher *p, symbol *s, long argc, atom *argv) { error_message(p, s, argc, argv); }

void jpatcher_errors_addmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpatcher_error), "error", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_error_hideable), "errorhideable", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_error_with_link), "errorwithlink", AT_VARARGS, 0);
}

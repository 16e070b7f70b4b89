// jpatcher_tabs.cpp: subpatchers shown as tabs of their parent's or top-level patcher's window. The
// attribute "showontab" picks the host; the host keeps the tab records in the order of their boxes
// (its own root tab first), re-sorts when a box moves, and dissolves its list when nothing but its own
// record is left in it. Every change of the list is announced to the host's views as "tabschanged".
#include "patcher/workspace/jpatcher_tabs.h"

#include <string>

#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/owned.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

vorlclass *g_class = nullptr;

symbol *s_tabschanged() { static symbol *const s = gensym("tabschanged"); return s; }
symbol *s_showontab() { static symbol *const s = gensym("showontab"); return s; }

bool empty(symbol *s) { return !s || s == _common_symbols->s_empty; }

patchertabimpl *own_record(_jpatcher *p) { return reinterpret_cast<patchertabimpl *>(p->tabimpl); }

// The patcher's own record, made with the mode; null when it cannot be made.
patchertabimpl *made_own_record(_jpatcher *p, int64_t mode)
{
    patchertabimpl *own = patchertabimpl_new(p, mode);
    if (own)
        p->tabimpl = &own->ob;
    return own;
}

void announce(_jpatcher *host)
{
    if (!host->freed)
        jpatcher_patchernotify(host, s_tabschanged());
}

// The box that shows the tab patcher: its own, else the one the object it belongs to names. Found
// once; the record then hears of the box's moves (a box of a kind that is not registered, as an object
// box, is registered for it).
void find_box(patchertabimpl *x)
{
    static symbol *const parentbox = gensym("parentbox");
    if (x->box)
        return;
    _jpatcher *p = x->tabpatcher;
    t_jbox *box = p->box;
    if (!box && p->assoc && zgetfn(p->assoc, parentbox))
        box = static_cast<t_jbox *>(object_method(p->assoc, parentbox));
    if (box && object_attach_byptr_register(&x->ob, &box->b_ob, _common_symbols->s_box) == 0)
        x->box = box;
}

// The root tab stands first, then tabs without a box, then by the x and y of the box's patching rectangle.
long stands_before(void *a, void *b)
{
    const auto *x = static_cast<patchertabimpl *>(a);
    const auto *y = static_cast<patchertabimpl *>(b);
    const bool x_first = !x->box || x->tabpatcher == x->host;
    const bool y_first = !y->box || y->tabpatcher == y->host;
    if (x_first || y_first)
        return x_first ? 1 : 0;
    t_rect rx{}, ry{};
    jbox_get_patching_rect(x->box, &rx);
    jbox_get_patching_rect(y->box, &ry);
    return rx.x < ry.x || (rx.x == ry.x && rx.y <= ry.y) ? 1 : 0;
}

bool in_order(_linklist *tabs)
{
    void *previous = nullptr;
    for (void *item : jpatcher_listitems(tabs)) {
        if (previous && !stands_before(previous, item))
            return false;
        previous = item;
    }
    return true;
}

void insert(_jpatcher *host, patchertabimpl *x)
{
    x->host = host;
    linklist_insert_sorted(host->tabs, x, stands_before);
}

// Out of the host's list, without dissolving it.
void unlink(patchertabimpl *x)
{
    if (x->host && x->host->tabs)
        linklist_chuckobject(x->host->tabs, x);
    x->host = nullptr;
}

// A record in a host leaves it, takes the mode and goes back (where mode 0 keeps it out).
void change_mode(patchertabimpl *x, int64_t mode)
{
    _jpatcher *host = x->host;
    if (!host) {
        x->mode = mode;
        return;
    }
    patchertabimpl_removetab(x);
    x->mode = mode;
    patchertabimpl_addtab(x, host);
}

// The host no longer hosts tabs: it may be shown on another patcher's tabs again.
void dissolve(_jpatcher *host)
{
    jpatcher_tabs_droplist(host);
    jpatcher_tabs_freerecord(host);
    object_attr_setdisabled(host, s_showontab(), 0);
}

// "tabname": the tab patcher's window title ("unnamed" without one), marked when it is the host's root tab.
long get_tabname(patchertabimpl *x, void *, long *ac, atom **av)
{
    static symbol *const fulltitle = gensym("fulltitle");
    symbol *title = object_attr_getsym(x->tabpatcher, fulltitle);
    std::string text = empty(title) ? "unnamed" : title->name;
    if (x->host && x->host == x->tabpatcher)
        text += " (root)";
    return vorl::patcher::out_symbol(gensym(text.c_str()), ac, av);
}

long refuse(patchertabimpl *, void *, long, atom *) { return -1; }

void patchertabimpl_notify(patchertabimpl *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const patching_rect = gensym("patching_rect");
    if (!x->box || sender != &x->box->b_ob)
        return;
    if (message == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, sender);
        x->box = nullptr;
    } else if (message == _common_symbols->s_attr_modified && data && x->host && x->host->tabs &&
               object_method(data, _common_symbols->s_getname) == patching_rect && !in_order(x->host->tabs)) {
        linklist_sort(x->host->tabs, stands_before);
        announce(x->host);
    }
}

void patchertabimpl_updatename(patchertabimpl *x)
{
    if (x->host)
        announce(x->host);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("patchertabimpl", as_method(patchertabimpl_new), as_method(patchertabimpl_free),
                             sizeof(patchertabimpl), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(patchertabimpl_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(patchertabimpl_updatename), "updatename", AT_DIRECT, 0);
    class_addmethod(c, as_method(patchertabimpl_addtab), "addtab", AT_DIRECT, 0);
    class_addmethod(c, as_method(patchertabimpl_removetab), "removetab", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attribute_new("tabname", _common_symbols->s_symbol, 0,
                                                         as_method(get_tabname), as_method(refuse))));
    class_addattr(c, static_cast<object *>(attr_offset_new("tabpatcher", _common_symbols->s_object, 0, nullptr,
                                                           as_method(refuse), offsetof(patchertabimpl, tabpatcher))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// "showontab": the record's mode, 0 without one.
long get_showontab(_jpatcher *p, void *, long *ac, atom **av)
{
    patchertabimpl *own = own_record(p);
    return vorl::patcher::out_long(own ? static_cast<long>(own->mode) : 0, ac, av);
}

// A subpatcher goes on its top-level patcher's tabs for 2, its parent's otherwise; a top-level patcher
// only keeps the mode.
long set_showontab(_jpatcher *p, void *, long ac, atom *av)
{
    const int64_t mode = ac > 0 && av ? atom_getlong(av) : 0;
    _jpatcher *parent = jpatcher_getparentpatcher(p);
    _jpatcher *host = parent && mode == 2 ? jpatcher_gettoppatcher(p) : parent;
    patchertabimpl *own = own_record(p);
    if (own && own->mode != mode)
        change_mode(own, mode);
    else if (!own && !(own = made_own_record(p, mode)))
        return -4;
    if (host)
        patchertabimpl_addtab(own, host);
    return 0;
}

long set_showrootpatcherontab(_jpatcher *p, void *, long ac, atom *av)
{
    return ac > 0 && av ? jpatcher_set_showrootpatcherontab(p, static_cast<char>(atom_getlong(av) != 0)) : -1;
}

void attribute_setting(vorlclass *c, const char *name, const char *key, symbol *type, const char *text)
{
    class_attr_addattr_parse(c, name, key, type, 0, text);
}

void attribute_text(vorlclass *c, const char *name, const char *key, const char *text)
{
    atom a;
    atom_setsym(&a, gensym_tr(text));
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_symbol, 0, 1, &a);
}

}  // namespace

void patchertabimpl_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}

patchertabimpl *patchertabimpl_new(_jpatcher *tabpatcher, int64_t mode)
{
    patchertabimpl_initclass();
    auto *x = static_cast<patchertabimpl *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->mode = mode;
    x->tabpatcher = tabpatcher;
    return x;
}

void patchertabimpl_free(patchertabimpl *x)
{
    patchertabimpl_removetab(x);
    if (x->box)
        object_detach_byptr(&x->ob, &x->box->b_ob);
    x->box = nullptr;
}

void patchertabimpl_addtab(patchertabimpl *x, _jpatcher *host)
{
    patchertabimpl_removetab(x);
    if (x->mode == 0 || !host)
        return;
    find_box(x);
    x->host = host;
    jpatcher_addtab(host, x);
}

void patchertabimpl_removetab(patchertabimpl *x)
{
    if (x->host)
        jpatcher_removetab(x->host, x);
}

void jpatcher_addtab(_jpatcher *host, patchertabimpl *x)
{
    if (!host->tabs) {
        host->tabs = linklist_new();
        linklist_flags(host->tabs, 1);
        jpatcher_set_showrootpatcherontab(host, host->showrootpatcherontab);
        object_attr_setdisabled(host, s_showontab(), 1);
    }
    insert(host, x);
    announce(host);
}

void jpatcher_removetab(_jpatcher *host, patchertabimpl *x)
{
    if (!host->tabs || x->host != host)
        return;
    unlink(x);
    const long left = linklist_getsize(host->tabs);
    patchertabimpl *own = own_record(host);
    if (left == 0 || (left == 1 && own && linklist_getindex(host->tabs, 0) == own))
        dissolve(host);
    announce(host);
}

long jpatcher_set_showrootpatcherontab(_jpatcher *p, char flag)
{
    p->showrootpatcherontab = flag;
    if (!p->tabs)
        return 0;
    patchertabimpl *own = own_record(p);
    if (own)
        own->mode = flag;
    else if (!(own = made_own_record(p, flag)))
        return -4;
    if (own->host != p)
        patchertabimpl_removetab(own);
    unlink(own);
    if (flag) {
        find_box(own);
        insert(p, own);
    }
    announce(p);
    return 0;
}

_jpatcher *jpatcher_gettabpatcherbyname(_jpatcher *p, symbol *name)
{
    for (void *item : jpatcher_listitems(p->tabs)) {
        _jpatcher *tab = static_cast<patchertabimpl *>(item)->tabpatcher;
        if (tab->title == name || (empty(tab->title) && tab->name == name))
            return tab;
    }
    return nullptr;
}

_jpatcher *jpatcher_gettabpatcherbyindex(_jpatcher *p, long index)
{
    auto *x = p->tabs && index >= 0 ? static_cast<patchertabimpl *>(linklist_getindex(p->tabs, index)) : nullptr;
    return x ? x->tabpatcher : nullptr;
}

void jpatcher_register_tab(vorlclass *c)
{
    static const char *const showontab = "showontab";
    static const char *const showroot = "showrootpatcherontab";
    class_addattr(c, static_cast<object *>(attribute_new(showontab, _common_symbols->s_atom, 0,
                                                         as_method(get_showontab), as_method(set_showontab))));
    attribute_text(c, showontab, "label", "Show on Patcher Tab");
    attribute_setting(c, showontab, "style", _common_symbols->s_symbol, "enumindex");
    atom choices[3];
    atom_setsym(choices, gensym_tr("none"));
    atom_setsym(choices + 1, gensym_tr("parent"));
    atom_setsym(choices + 2, gensym_tr("top-level"));
    class_attr_addattr_atoms(c, showontab, "enumvals", _common_symbols->s_symbol, 0, 3, choices);
    attribute_setting(c, showontab, "selfsave", _common_symbols->s_long, "1");
    attribute_text(c, showontab, "category", "View");

    class_addattr(c, static_cast<object *>(attr_offset_new(showroot, _common_symbols->s_char, 0, nullptr,
                                                           as_method(set_showrootpatcherontab),
                                                           offsetof(_jpatcher, showrootpatcherontab))));
    attribute_setting(c, showroot, "style", _common_symbols->s_symbol, "onoff");
    attribute_text(c, showroot, "label", "Show Root Patcher on Tab");
    attribute_setting(c, showroot, "invisible", _common_symbols->s_long, "1");

    class_addmethod(c, as_method(jpatcher_gettabpatcherbyname), "gettabpatcherbyname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_gettabpatcherbyindex), "gettabpatcherbyindex", AT_DIRECT, 0);
}

void jpatcher_tabs_imbed(_jpatcher *p)
{
    static symbol *const addtab = gensym("addtab");
    patchertabimpl *own = own_record(p);
    _jpatcher *holder = p->box ? reinterpret_cast<_jpatcher *>(p->box->patcher) : nullptr;
    if (!own || !holder)
        return;
    _jpatcher *host = own->mode == 2 ? jpatcher_gettoppatcher(holder) : holder;
    object_method(own, addtab, host);
}

void jpatcher_tabs_freerecord(_jpatcher *p)
{
    if (patchertabimpl *own = own_record(p)) {
        p->tabimpl = nullptr;
        object_free(own);
    }
}

void jpatcher_tabs_droplist(_jpatcher *p)
{
    for (void *item : jpatcher_listitems(p->tabs))
        static_cast<patchertabimpl *>(item)->host = nullptr;
    vorl::patcher::drop_list(p->tabs);
}

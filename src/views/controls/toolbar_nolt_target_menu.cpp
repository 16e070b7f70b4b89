// toolbar_nolt_target_menu.cpp: the export target menu and its control class, which follows the active
// view, the export patcher owning it and the global object "vorl".
#include "views/controls/toolbar_nolt_target_menu.h"

#include "kernel/base/method_cast.h"
#include "patcher/services/noltpatcher.h"
#include "prefs/translation/translation.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// Offers the remotes of an export patcher as menu entries and tells the view's owner which one was
// chosen. The control caches the remote list and the component builds its entries from it, keeping
// for each entry the remote's place in that list. A choice goes from the component to the control
// as an entry index and is turned back into a remote there. Notifications drop the cached list or
// move the control to another view, and the entries are then rebuilt at once or at the next paint.
symbol *sym_id()
{
    static symbol *const s = gensym("id");
    return s;
}

// The synchronised remote's position as the control reports it; negative for none.
long synced_index(object *control)
{
    atom index;
    // Set beforehand so that a missing control, or one that writes nothing, reads as no remote.
    atom_setlong(&index, -1);
    if (control)
        object_method(control, gensym("synced_remote_index"), &index);
    return atom_getlong(&index);
}

}  // namespace

namespace vorl::views {

ToolbarNoltTargetMenuComponent::ToolbarNoltTargetMenuComponent(PatcherToolbarItemComponent *hostingItem,
                                                               object *controlObject, t_jcontrol *definition)
    : ToolbarMenuComponent(hostingItem, controlObject, definition)
{
}

void ToolbarNoltTargetMenuComponent::clearEntries()
{
    // The entries and their positions run in parallel, so they are emptied together and each entry
    // added later needs a position too.
    items.clear();
    positions.clear();
    selection = -1;
}

void ToolbarNoltTargetMenuComponent::initialize()
{
    static symbol *const label = gensym("label"), *const separator = gensym("###separator###");
    _linklist *remotes = nullptr;
    // The list is only borrowed: the control keeps and frees it, so the pointer is not held beyond
    // this method.
    if (getOwner())
        object_method(getOwner(), gensym("menulist"), &remotes);
    // No list is not the same as an empty one: the entries stay as they are, and if there are
    // none, the next paint tries again.
    if (!remotes)
        return;
    clearEntries();
    const long count = linklist_getsize(remotes);
    if (count <= 0) {
        items.emplace_back(str_tr("No Remotes to Sync"), 0);
        positions.push_back(-1);
        // The offset is the number of leading entries that only inform; the control ignores a
        // choice of these.
        offset = 1;
        selection = 0;
        repaint();
        return;
    }
    const long synced = synced_index(getOwner());
    offset = 0;
    // Only without a synchronised remote does a prompt lead the list, and it is then the selected
    // entry.
    if (synced < 0) {
        items.emplace_back(str_tr("Sync to Remote"), 0);
        positions.push_back(-1);
        offset = 1;
    }
    for (long i = 0; i < count; ++i) {
        auto *remote = static_cast<_dictionary *>(linklist_getindex(remotes, i));
        symbol *id = nullptr, *name = nullptr;
        // A nonzero result means that the key was not found. Skipped remotes still use up a
        // number: with A, one without a label, and B, the positions are 0 and 2, so entry 1 stands
        // for remote 2.
        if (!remote || dictionary_getsym(remote, sym_id(), &id) || !id)
            continue;
        if (id == separator) {
            items.push_back(MenuItem::separatorItem());
            positions.push_back(-1);
        } else if (!dictionary_getsym(remote, label, &name) && name) {
            items.emplace_back(name->name, static_cast<double>(i));
            positions.push_back(i);
        }
    }
    if (synced < 0)
        selection = 0;
    else
        selectRemote(synced);
    repaint();
}

void ToolbarNoltTargetMenuComponent::selectRemote(long position)
{
    // The position must not be negative, since -1 marks prompts and separators and would match
    // those. A position that is not in the menu leaves the selection unchanged.
    for (size_t entry = 0; entry < positions.size(); ++entry)
        if (positions[entry] == position)
            selection = static_cast<int64_t>(entry);
}

long ToolbarNoltTargetMenuComponent::remotePosition(int64_t entry) const
{
    // Entries out of range give -1, the same answer as for prompts and separators.
    return entry >= 0 && entry < static_cast<int64_t>(positions.size()) ? positions[static_cast<size_t>(entry)] : -1;
}

void ToolbarNoltTargetMenuComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    // The entries are built at the first paint that finds none, so clearing them and repainting is
    // enough to refresh the menu.
    if (items.empty())
        initialize();
    ToolbarMenuComponent::paint(g);
}

void ToolbarNoltTargetMenuComponent::itemSelected()
{
    // Sends the entry's index in the menu, not the remote's position; the control does the
    // conversion.
    if (getOwner())
        object_method(getOwner(), gensym("setitem"), reinterpret_cast<void *>(static_cast<intptr_t>(selection)));
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarNoltTargetMenuComponent;

struct t_nolttargetmenu {
    t_toolbarcontrol family;
    object *view;     // the view followed; attached to
    object *nolt;     // the export patcher owning it; attached to
    _linklist *remotes;  // the cached remote list, owned
};

vorlclass *s_target_class = nullptr;

object *global_object() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

ToolbarNoltTargetMenuComponent *component_of(t_nolttargetmenu *x)
{
    return static_cast<ToolbarNoltTargetMenuComponent *>(x->family.component);
}

void forget_list(t_nolttargetmenu *x)
{
    if (x->remotes)
        object_free(x->remotes);
    // Null makes the next menulist call fetch a new list; a pointer left here would hand out a
    // freed one.
    x->remotes = nullptr;
}

// A list cached from another export patcher names that patcher's remotes: it goes with it.
void bind_owner(t_nolttargetmenu *x)
{
    object *owner = vorl::patcher::noltpatcher_owning(x->view);
    // An unchanged owner keeps both the cached list and the entries.
    if (owner == x->nolt)
        return;
    if (x->nolt)
        object_detach_byptr(&x->family.ob, x->nolt);
    x->nolt = owner;
    forget_list(x);
    if (ToolbarNoltTargetMenuComponent *component = component_of(x)) {
        // Cleared together with the list so that no entry keeps a position in a list that is gone.
        component->clearEntries();
        component->repaint();
    }
    if (owner)
        object_attach_byptr_register(&x->family.ob, owner, _common_symbols->s_nobox);
}

void follow(t_nolttargetmenu *x, object *view)
{
    if (x->view)
        object_detach_byptr(&x->family.ob, x->view);
    x->view = view;
    if (view)
        object_attach_byptr(&x->family.ob, view);
    // Comes last because the owner is looked up from the view just set.
    bind_owner(x);
}

void *nolttargetmenu_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_nolttargetmenu *>(vorl::views::toolbarcontrol_new(s_target_class, item, control));
    if (!x)
        return nullptr;
    x->view = x->nolt = nullptr;
    x->remotes = nullptr;
    follow(x, item ? item->getActivePatcherview() : nullptr);
    // The global object reports changes of the active window, which the notify method uses to
    // change views.
    if (object *global = global_object())
        object_attach_byptr(&x->family.ob, global);
    return x;
}

void nolttargetmenu_free(t_nolttargetmenu *x)
{
    // The patcher is detached and forgotten before follow drops the view, so that it is not
    // detached a second time.
    if (x->nolt)
        object_detach_byptr(&x->family.ob, x->nolt);
    x->nolt = nullptr;
    follow(x, nullptr);
    if (object *global = global_object())
        object_detach_byptr(&x->family.ob, global);
    forget_list(x);
}

void nolttargetmenu_createcomponent(t_nolttargetmenu *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new ToolbarNoltTargetMenuComponent(x->family.item, &x->family.ob, x->family.control), out);
}

object *view_owner(t_nolttargetmenu *x)
{
    return x->view ? object_attr_getobj(x->view, _common_symbols->s_owner) : nullptr;
}

void nolttargetmenu_menulist(t_nolttargetmenu *x, _linklist **out)
{
    static symbol *const remotemenu = gensym("remotemenu");
    object *owner = view_owner(x);
    // The owner is asked only while nothing is cached, and only if it has such a method. The list
    // it fills in then belongs to this control.
    if (!x->remotes && owner && zgetfn(owner, remotemenu))
        object_method(owner, remotemenu, &x->remotes);
    if (out)
        *out = x->remotes;
}

void nolttargetmenu_synced_remote_index(t_nolttargetmenu *x, atom *out)
{
    static symbol *const synced = gensym("synced_remote_index");
    if (!out)
        return;
    // Written first so that an owner without the method, or no owner at all, reports no remote.
    atom_setlong(out, -1);
    object *owner = view_owner(x);
    if (owner && zgetfn(owner, synced))
        object_method(owner, synced, out);
}

// The entry index is mapped to the remote's position in the list: entries skipped for want of a label
// would otherwise shift the index sent for every later remote.
void nolttargetmenu_setitem(t_nolttargetmenu *x, intptr_t entry)
{
    ToolbarNoltTargetMenuComponent *component = component_of(x);
    // Leading prompts lie below the offset. Without a cached list, a position would have nothing
    // to refer to.
    if (!component || entry < component->getOffset() || !x->remotes)
        return;
    const long position = component->remotePosition(entry);
    // A separator has position -1, so it finds no remote and the choice ends below without a
    // message.
    auto *remote = position >= 0 ? static_cast<_dictionary *>(linklist_getindex(x->remotes, position)) : nullptr;
    symbol *id = nullptr;
    object *owner = view_owner(x);
    if (!remote || dictionary_getsym(remote, sym_id(), &id) || !id || !owner)
        return;
    atom args[2];
    atom_setlong(args, position);
    atom_setsym(args + 1, id);
    object_method_typed(owner, gensym("noltremote"), 2, args, nullptr);
}

void nolttargetmenu_notify(t_nolttargetmenu *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const remotetarget = gensym("remotetarget"), *const activewindow = gensym("activewindow"),
                         *const remotelist = gensym("remotelist");
    ToolbarNoltTargetMenuComponent *component = component_of(x);
    if (message == _common_symbols->s_free && sender) {
        // What goes is forgotten, never detached from afterwards.
        if (sender == x->nolt)
            x->nolt = nullptr;
        if (sender == x->view)
            x->view = nullptr;
        return;
    }
    // The remotes themselves changed: the cached list has to go before initialize runs, or it
    // would rebuild the menu from the old one.
    if (message == remotelist) {
        forget_list(x);
        if (component) {
            component->clearEntries();
            component->initialize();
        }
        return;
    }
    if (message != _common_symbols->s_attr_modified || !data)
        return;
    auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
    if (name == remotetarget) {
        atom index;
        nolttargetmenu_synced_remote_index(x, &index);
        // Only the selection moves here; the entries stay as they were built. A negative index
        // changes nothing.
        if (component && atom_getlong(&index) >= 0) {
            component->selectRemote(atom_getlong(&index));
            component->repaint();
        }
    } else if (name == _common_symbols->s_owner && sender == x->view) {
        bind_owner(x);
    } else if (name == activewindow && sender == global_object() && object_attr_getobj(sender, activewindow)) {
        object *active = x->family.item ? x->family.item->getActivePatcherview() : nullptr;
        // Following the same view again would only detach from it and attach once more.
        if (active != x->view)
            follow(x, active);
    }
}

}  // namespace

void nolttargetmenu_initclass()
{
    using vorl::as_method;
    // A second call keeps the class already registered. It has to exist before the first control
    // is made, since construction passes it on.
    if (!s_target_class)
        s_target_class = vorl::views::toolbarcontrol_register(
            "nolttargetmenu", as_method(nolttargetmenu_new), as_method(nolttargetmenu_free),
            sizeof(t_nolttargetmenu),
            {{as_method(nolttargetmenu_createcomponent), "createcomponent"},
             {as_method(nolttargetmenu_notify), "notify"},
             {as_method(nolttargetmenu_menulist), "menulist"},
             {as_method(nolttargetmenu_synced_remote_index), "synced_remote_index"},
             {as_method(nolttargetmenu_setitem), "setitem"}});
}

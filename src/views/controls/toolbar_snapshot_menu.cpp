// toolbar_snapshot_menu.cpp: the snapshot menu box and its click area. The snapshot object is reached by
// its messages alone: "updatefilesnapshots", "getnumsnapshots", "getcurrentsnapshot", "getsnapshotname",
// "proposename", "addsnapshot" and "restore"; it tells its clients "snapshotlistchanged".
#include "views/controls/toolbar_snapshot_menu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/glue/ui_event_scope.h"
#include "views/widgets/contained_component.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// At most this many snapshots are listed; the values from here on are taken for no snapshot.
constexpr long kMaxEntries = 10000;

// Numbers travel through object_method as pointers: the argument is widened to pointer size on the
// way in, and the returned pointer is read back as an integer.
long ask_long(object *x, const char *message, long argument = 0)
{
    return static_cast<long>(reinterpret_cast<intptr_t>(
        object_method(x, gensym(message), reinterpret_cast<void *>(static_cast<intptr_t>(argument)))));
}

symbol *ask_symbol(object *x, const char *message, long index)
{
    auto *s = static_cast<symbol *>(object_method(x, gensym(message), reinterpret_cast<void *>(
                                                                          static_cast<intptr_t>(index))));
    // A null answer becomes the empty symbol, so callers can read ->name without a check.
    return s ? s : _common_symbols->s_empty;
}

}  // namespace

namespace vorl::views {

// Passes itself to BasicMenu as the component and keeps the box, which is the object that later
// receives "itemselected".
ToolbarSnapshotMenuComponent::ToolbarSnapshotMenuComponent(object *menuBox, object *menuView)
    : BasicMenu(this, nullptr, menuView), box(menuBox)
{
    textHeight = graphics::make_font(systemfontname(), false, true, kFontSize).getHeight();
    arrowPlacement = 2;
    textInset = 1;
    ellipsis = true;
}

void ToolbarSnapshotMenuComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    mouseDownMenu(e, true);
}

// The selection is a position in the item list, while the box is sent the value stored in that
// item. With two snapshots the list has positions 0, 1 and 2; choosing position 2, "New...", sends
// kNewSnapshot (-99) and not 2.
void ToolbarSnapshotMenuComponent::itemSelected()
{
    const bool chosen = selection >= 0 && selection < static_cast<int64_t>(items.size());
    const auto value = chosen ? static_cast<intptr_t>(items[static_cast<size_t>(selection)].value) : 0;
    object_method(box, gensym("itemselected"), reinterpret_cast<void *>(value));
}

}  // namespace vorl::views

namespace {

using vorl::as_method;
using vorl::views::ToolbarSnapshotMenuComponent;

constexpr long kBoxFlags = BOXF_DRAWFIRSTIN | BOXF_NOFRAME | BOXF_GROWBOTH;

// Null until the class is registered; toolbarsnapshotmenu_new refuses to make a box before that.
vorlclass *s_class = nullptr;

// The list read anew from the snapshot object, the current snapshot selected, then "New...".
void fill_menu(t_toolbarsnapshotmenu *x)
{
    object *snapshots = x->snapshotobject;
    if (!snapshots)
        return;
    // Sent before the count and names are asked for, so that these describe the updated list. It
    // is sent even when there is no component yet to fill.
    object_method(snapshots, gensym("updatefilesnapshots"));
    ToolbarSnapshotMenuComponent *c = x->component.getComponent();
    if (!c)
        return;
    // Capped so that every listed value lies in 0 to 9999, the range
    // toolbarsnapshotmenu_itemselected accepts for a restore. The count is read once and serves as
    // the bound for both the loop and the current snapshot.
    const long count = std::min(ask_long(snapshots, "getnumsnapshots"), kMaxEntries);
    const long current = ask_long(snapshots, "getcurrentsnapshot");
    // Items and selection are reset together, since an old selection could point past the end of a
    // shorter new list.
    c->getItems().clear();
    c->setSelection(-1);
    // Each item's value is the snapshot's own index, so position and index are the same here.
    for (long i = 0; i < count; ++i)
        c->getItems().emplace_back(ask_symbol(snapshots, "getsnapshotname", i)->name, static_cast<double>(i));
    // A current index outside the list, such as a negative one for none, leaves nothing selected.
    if (current >= 0 && current < count)
        c->setSelection(current);
    c->repaint();
    // Added last so that it does not shift the snapshots: position i must stay snapshot i for
    // setSelection(current) to mark the right entry.
    c->getItems().emplace_back(str_tr("New..."), static_cast<double>(ToolbarSnapshotMenuComponent::kNewSnapshot));
}

// Can be called repeatedly: after the first call the pointer is null and nothing more is detached.
// Hiding the view, its being freed and the freeing of the box all come through here.
void detach_view(t_toolbarsnapshotmenu *x)
{
    if (x->view)
        object_detach_byptr(&x->box.b_ob, x->view);
    x->view = nullptr;
}

void *toolbarsnapshotmenu_new(symbol *, long argc, atom *argv)
{
    // The box is built from a dictionary alone; without one in the arguments nothing is allocated.
    if (!s_class || !object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_toolbarsnapshotmenu *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // object_alloc runs no C++ constructors, so the SafePointer is constructed in place. This and
    // the clearing of the two object pointers come before jbox_new, because its failure leads to
    // object_free and so to toolbarsnapshotmenu_free, which reads all three.
    new (&x->component) juce::Component::SafePointer<ToolbarSnapshotMenuComponent>();
    x->view = x->snapshotobject = nullptr;
    // The default is set before the dictionary's attributes are processed, so a saved "visible"
    // replaces it.
    x->visible = 1;
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Runs the attribute setters, so a snapshot object named in the dictionary is attached to
    // here. No component exists yet; the menu is filled later, in
    // toolbarsnapshotmenu_newpatcherview.
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    return x;
}

void toolbarsnapshotmenu_free(t_toolbarsnapshotmenu *x)
{
    detach_view(x);
    if (x->snapshotobject)
        object_detach_byptr(&x->box.b_ob, x->snapshotobject);
    x->snapshotobject = nullptr;
    jbox_free(&x->box);
    // Matches the placement new in toolbarsnapshotmenu_new: the struct's memory is released
    // without running destructors, so this one is called by hand.
    x->component.~SafePointer();
}

void toolbarsnapshotmenu_patcherview_vis(t_toolbarsnapshotmenu *x, object *view)
{
    // The same view shown again must not be attached to twice, as detach_view detaches once.
    if (view == x->view)
        return;
    detach_view(x);
    x->view = view;
    if (view)
        object_attach_byptr_register(&x->box.b_ob, view, _common_symbols->s_nobox);
}

void toolbarsnapshotmenu_patcherview_invis(t_toolbarsnapshotmenu *x, object *) { detach_view(x); }

void toolbarsnapshotmenu_newpatcherview(t_toolbarsnapshotmenu *x, object *view)
{
    auto made = std::make_unique<ToolbarSnapshotMenuComponent>(&x->box.b_ob, view);
    made->setAlwaysOnTop(true);
    // "visible" may have been set before there was a component, so the stored value is applied to
    // the new one.
    made->setVisible(x->visible != 0);
    // Ownership passes to the view's container. The SafePointer only watches, and reads as null
    // once the component is deleted, which is why toolbarsnapshotmenu_freepatcherview has nothing
    // to clear.
    x->component = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(made));
    fill_menu(x);
}

void toolbarsnapshotmenu_freepatcherview(t_toolbarsnapshotmenu *, object *) {}

// Takes an item's value: kNewSnapshot adds a snapshot, 0 to 9999 restores the one with that index,
// and other values do nothing.
void toolbarsnapshotmenu_itemselected(t_toolbarsnapshotmenu *x, intptr_t value)
{
    object *snapshots = x->snapshotobject;
    if (!snapshots)
        return;
    if (value == ToolbarSnapshotMenuComponent::kNewSnapshot) {
        const long current = ask_long(snapshots, "getcurrentsnapshot");
        symbol *name = ask_symbol(snapshots, "proposename", current);
        atom args[2];
        // The count is also the first unused index: with three snapshots, numbered 0 to 2, the
        // first argument is 3. The second is the name the snapshot object proposes.
        atom_setlong(args, ask_long(snapshots, "getnumsnapshots"));
        atom_setsym(args + 1, name);
        // Taken as the user's own edit of the snapshot object.
        eventcontext_begin(2, 772, 0, snapshots);
        // Must stay between eventcontext_begin and eventcontext_end, with no early return between
        // them, or the context would remain open.
        object_method_typed(snapshots, gensym("addsnapshot"), 2, args, nullptr);
        eventcontext_end();
    } else if (value >= 0 && value < kMaxEntries) {
        atom index;
        atom_setlong(&index, static_cast<long>(value));
        object_method_typed(snapshots, gensym("restore"), 1, &index, nullptr);
    }
}

void *toolbarsnapshotmenu_notify(t_toolbarsnapshotmenu *x, symbol *s, symbol *message, object *sender, void *data)
{
    static symbol *const snapshotlistchanged = gensym("snapshotlistchanged");
    // Refills only while there is both a component and a shown view. A list that changes in the
    // meantime is read in full by the next fill_menu.
    if (message == snapshotlistchanged && sender == x->snapshotobject && x->component && x->view)
        fill_menu(x);
    else if (message == _common_symbols->s_free && sender == x->view)
        detach_view(x);
    else if (message == _common_symbols->s_free && sender == x->snapshotobject)
        x->snapshotobject = nullptr;  // gone: never detached from afterwards
    // The box's own handling gets every message, including those dealt with above.
    return reinterpret_cast<void *>(static_cast<intptr_t>(jbox_notify(&x->box, s, message, sender, data)));
}

long toolbarsnapshotmenu_setvisible(t_toolbarsnapshotmenu *x, void *, long argc, atom *argv)
{
    // Reduced to 0 or 1 before the cast, since a value such as 256 would become 0 in a char. No
    // argument means hidden.
    x->visible = static_cast<char>(argc > 0 && argv ? atom_getlong(argv) != 0 : 0);
    if (x->view && x->component)
        x->component->setVisible(x->visible != 0);
    return 0;
}

long toolbarsnapshotmenu_setsnapshotobject(t_toolbarsnapshotmenu *x, void *, long argc, atom *argv)
{
    // The old object is let go before the new one is stored, so the box listens to one snapshot
    // object at a time and toolbarsnapshotmenu_free has one to detach.
    if (x->snapshotobject)
        object_detach_byptr(&x->box.b_ob, x->snapshotobject);
    x->snapshotobject = argc > 0 && argv ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    if (x->snapshotobject) {
        object_attach_byptr_register(&x->box.b_ob, x->snapshotobject, _common_symbols->s_nobox);
        fill_menu(x);
    }
    return 0;
}

}  // namespace

void toolbarsnapshotmenu_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("toolbarsnapshotmenu", as_method(toolbarsnapshotmenu_new),
                             as_method(toolbarsnapshotmenu_free), sizeof(t_toolbarsnapshotmenu), nullptr,
                             AT_VARARGS, 0);
    // Goes with the check in toolbarsnapshotmenu_new, which expects a dictionary among its
    // arguments.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_patcherview_vis), "patcherview_vis", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_itemselected), "itemselected", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarsnapshotmenu_notify), "notify", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("visible", _common_symbols->s_char, 0, nullptr,
                                                           as_method(toolbarsnapshotmenu_setvisible),
                                                           offsetof(t_toolbarsnapshotmenu, visible))));
    class_addattr(c, static_cast<object *>(attr_offset_new("snapshotobject", _common_symbols->s_object, 0, nullptr,
                                                           as_method(toolbarsnapshotmenu_setsnapshotobject),
                                                           offsetof(t_toolbarsnapshotmenu, snapshotobject))));
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

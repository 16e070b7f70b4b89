// jpreset_links.cpp: menus ("umenu", "chooser") and "nodes" objects patched into the preset's inlet.
// A menu gets one item per slot record (item 0 empty), enabled when the slot is stored, and is set to
// each recalled slot; a nodes object shows one node per stored slot, placed round a circle, and its
// weight lists come back as mixes.
#include "presets/preset/jpreset.h"

#include <cstdio>

#include "kernel/atoms/atom_values.h"
#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"

namespace {

symbol *links_sym(const char *text) { return gensym(text); }

// The call takes a mutable atom pointer, hence the const_cast. The atoms live in the initializer
// list just until the call is over.
void links_send(object *o, const char *selector, std::initializer_list<atom> args)
{
    atom result;
    object_method_typed(o, links_sym(selector), static_cast<long>(args.size()), const_cast<atom *>(args.begin()), &result);
}

using vorl::float_atom;
using vorl::long_atom;
using vorl::sym_atom;

// The list is walked by index, so fn must not take entries off it: the one after a removed entry
// would be skipped.
template <typename Fn>
void links_each(_linklist *list, Fn fn)
{
    for (long i = 0; i < linklist_getsize(list); ++i)
        fn(static_cast<object *>(linklist_getindex(list, i)));
}

bool is_class(object *o, const char *name) { return o && object_classname(o) == links_sym(name); }

// Item numbers match slot numbers because the blank item goes in first and every slot then adds
// one item, stored or not. An unnamed slot 3 appears as the integer 3, one named intro as "3:"
// followed by the name.
void fill_menu(t_jpreset *x, object *menu)
{
    links_send(menu, "clear", {});
    links_send(menu, "append", {sym_atom(_common_symbols->s_empty)});
    // This is a copy, so the loop is not disturbed if linking to the storage adds slots to the
    // index.
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    object *storage = jpreset_storage(x);
    for (long k = 1; k <= static_cast<long>(slots.size()); ++k) {
        symbol *name = storage ? jpreset_slotname(x, k) : slots[static_cast<size_t>(k - 1)]->slotname;
        if (!name || name == _common_symbols->s_empty) {
            links_send(menu, "append", {long_atom(k)});
        } else {
            char number[32];
            std::snprintf(number, sizeof number, "%ld:", k);
            links_send(menu, "append", {sym_atom(links_sym(number)), sym_atom(name)});
        }
        // A clicked slot with its store pending counts as stored, by the same test that
        // jpreset_recall uses.
        const bool enabled = slots[static_cast<size_t>(k - 1)]->stored || (x->storepending && x->clicked == k);
        links_send(menu, "enableitem", {long_atom(k), long_atom(enabled ? 1 : 0)});
    }
}

void createnode(object *nodes, long k)
{
    static symbol *const nodenumber = links_sym("nodenumber"), *const maxdynamicnodes = links_sym("maxdynamicnodes"),
                         *const filter = links_sym("filternodeschanges"), *const silent = links_sym("silent");
    const long known = object_attr_getlong(nodes, nodenumber);
    const long count = object_attr_getlong(nodes, maxdynamicnodes);
    const long filtering = object_attr_getlong(nodes, filter);
    // The filter setting is changed for the edits that follow and put back at the end to the value
    // read above; silent ends at 0 whatever it was before.
    object_attr_setlong(nodes, filter, 1);
    object_attr_setlong(nodes, silent, 1);
    if (known < k)
        object_attr_setlong(nodes, nodenumber, k);
    // Nodes are spread evenly over 360 degrees from 0: with a maximum of 8, node 3 sits at 90. A
    // count of 0 gives angle 0 instead of a division by zero.
    const double angle = count > 0 ? static_cast<double>(k - 1) * 360.0 / static_cast<double>(count) : 0.0;
    links_send(nodes, "setnodead", {long_atom(k), float_atom(angle), float_atom(0.75)});
    links_send(nodes, "setsize", {long_atom(k), float_atom(0.23)});
    char name[32];
    std::snprintf(name, sizeof name, "%ld", k);
    links_send(nodes, "setnodename", {long_atom(k), sym_atom(links_sym(name))});
    links_send(nodes, "active", {long_atom(k), long_atom(1)});
    object_attr_setlong(nodes, filter, filtering);
    object_attr_setlong(nodes, links_sym("displayknob"), 1);
    object_attr_setlong(nodes, links_sym("candycane"), 8);
    object_attr_setlong(nodes, silent, 0);
}

// Slots past maxdynamicnodes get no node. A slot that is not stored has its node switched off if
// the object had that many nodes when the pass began; known is not read again after createnode
// raises the number.
void update_nodes(t_jpreset *x, object *nodes)
{
    const long count = object_attr_getlong(nodes, links_sym("maxdynamicnodes"));
    const long known = object_attr_getlong(nodes, links_sym("nodenumber"));
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    for (long k = 1; k <= count; ++k) {
        t_preobj *slot = k <= static_cast<long>(slots.size()) ? slots[static_cast<size_t>(k - 1)] : nullptr;
        if (slot && slot->stored)
            createnode(nodes, k);
        else if (k - 1 < known)
            links_send(nodes, "active", {long_atom(k), long_atom(0)});
    }
}

void links_link(t_jpreset *x, _linklist *list, object *o)
{
    // A second cord from the same object must not add a second entry, since links_unlink takes off
    // one at a time.
    if (linklist_objptr2index(list, o) >= 0)
        return;
    linklist_append(list, o);
    if (t_jbox *box = vorl::presets::box_of(o))
        object_attach_byptr_register(&x->box.b_ob, &box->b_ob, _common_symbols->s_box);
}

void links_unlink(t_jpreset *x, _linklist *list, object *o)
{
    if (linklist_chuckobject(list, o) != 0)
        return;
    if (t_jbox *box = vorl::presets::box_of(o))
        object_detach_byptr(&x->box.b_ob, &box->b_ob);
}

}  // namespace

// Refilling clears each menu, so the current slot is set again afterwards.
void jpreset_updatemenus(t_jpreset *x)
{
    links_each(x->menulist, [x](object *menu) { fill_menu(x, menu); });
    if (x->current != 0)
        jpreset_setmenuvalue(x, x->current);
}

void jpreset_setmenuvalue(t_jpreset *x, long n)
{
    if (n != 0)
        links_each(x->menulist, [n](object *menu) { links_send(menu, "set", {long_atom(n)}); });
}

void jpreset_updatenodes(t_jpreset *x)
{
    links_each(x->nodeslist, [x](object *nodes) { update_nodes(x, nodes); });
}

// Kind 0 takes the object at the cord's source off its list and kind 1 puts it on; other kinds and
// other inlets are ignored. A new menu refills all linked menus, while a new nodes object is
// filled alone, and only when it is dynamic.
void jpreset_patchline_links(t_jpreset *x, long kind, object *src, long, object *, long inletnum)
{
    if (inletnum != 0 || !src || (kind != 0 && kind != 1))
        return;
    if (is_class(src, "nodes")) {
        if (kind == 0) {
            links_unlink(x, x->nodeslist, src);
            return;
        }
        links_link(x, x->nodeslist, src);
        if (object_attr_getlong(src, links_sym("dynamic")))
            update_nodes(x, src);
    } else if (is_class(src, "umenu") || is_class(src, "chooser")) {
        if (kind == 0) {
            links_unlink(x, x->menulist, src);
            return;
        }
        links_link(x, x->menulist, src);
        jpreset_updatemenus(x);
    }
}

bool jpreset_islinked(t_jpreset *x, object *o)
{
    return linklist_objptr2index(x->nodeslist, o) >= 0 || linklist_objptr2index(x->menulist, o) >= 0;
}

bool jpreset_fromnodes(t_jpreset *x)
{
    // The pointer bound to this symbol counts only if it is one of the linked nodes objects; with
    // nothing bound the answer is false.
    auto *source = static_cast<object *>(links_sym("__nodesrc__")->thing);
    return source && linklist_objptr2index(x->nodeslist, source) >= 0;
}

void jpreset_nodes_notify(t_jpreset *x, object *sender, symbol *)
{
    links_each(x->nodeslist, [x, sender](object *nodes) {
        t_jbox *box = vorl::presets::box_of(nodes);
        // links_link attaches to the box, so the sender can be the box rather than the object in
        // it; both are compared.
        if ((nodes == sender || (box && &box->b_ob == sender)) &&
            object_attr_getlong(nodes, links_sym("dynamic"))) {
            links_send(nodes, "clear", {});
            update_nodes(x, nodes);
        }
    });
}

// The first entry is taken until none is left, as an index moving up would step over entries while
// the list shrinks.
void jpreset_unlinkall(t_jpreset *x)
{
    while (linklist_getsize(x->nodeslist) > 0)
        links_unlink(x, x->nodeslist, static_cast<object *>(linklist_getindex(x->nodeslist, 0)));
    while (linklist_getsize(x->menulist) > 0)
        links_unlink(x, x->menulist, static_cast<object *>(linklist_getindex(x->menulist, 0)));
}

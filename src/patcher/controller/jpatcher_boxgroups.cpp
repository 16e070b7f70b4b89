// jpatcher_boxgroups.cpp: box groups. A group is a "jboxgroup" in "nobox" holding boxes of one
// patcher; the patcher's list of groups (under "##jboxgrouplist##" in its object extension) owns them.
// A group hears its boxes and views as their client: a box that goes leaves its groups, and no group
// is ever left with fewer than two boxes. Everything here runs on the main thread.
#include "patcher/controller/jpatcher_boxgroups.h"

#include <algorithm>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/owned.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::patcher::BoxGroupComponent;

namespace {

using vorl::as_method;

// Set by jboxgroup_initclass, which jboxgroup_new calls before it allocates, so the class is there
// for the first group whoever makes it.
vorlclass *g_class = nullptr;
// The log of groups made (not owning them), while a paste keeps one.
_linklist *g_logged = nullptr;

symbol *sym(const char *text) { return gensym(text); }
symbol *s_grouplist() { static symbol *const s = gensym("##jboxgrouplist##"); return s; }
symbol *s_boxgroups() { static symbol *const s = gensym("boxgroups"); return s; }
symbol *s_boxes() { static symbol *const s = gensym("boxes"); return s; }

// Makes a list that only refers to its items: dropping an item or the whole list leaves the items
// alive. A group's boxes and outlines, the log and the list of dissolved groups are kept this way.
_linklist *new_reference_list()
{
    _linklist *list = linklist_new();
    if (list)
        linklist_flags(list, HASHTAB_FLAG_NOT_OWNED);
    return list;
}

// Copies the list's items into a vector, so a caller may drop boxes, delete outlines or free
// groups in its loop without upsetting the walk through the list.
template <class T>
std::vector<T *> items(_linklist *list)
{
    std::vector<T *> out;
    for (void *item : jpatcher_listitems(list))
        out.push_back(static_cast<T *>(item));
    return out;
}

// A group made without boxes has null lists, so a null list is read as an empty one here and in
// components().
std::vector<t_jbox *> members(const _jboxgroup *g) { return g->boxes ? items<t_jbox>(g->boxes) : std::vector<t_jbox *>{}; }
std::vector<BoxGroupComponent *> components(const _jboxgroup *g)
{
    return g->components ? items<BoxGroupComponent>(g->components) : std::vector<BoxGroupComponent *>{};
}

// Looks only for the pointer in the list and reads nothing through it here, which is why
// jboxgroup_notify can ask this of a sender that may be a view and not a box.
bool holds(const _jboxgroup *g, const t_jbox *box)
{
    return box && g->boxes && linklist_objptr2index(g->boxes, const_cast<t_jbox *>(box)) >= 0;
}

// The boxes the atoms name as objects, null entries skipped.
std::vector<t_jbox *> boxes_of(long count, const atom *atoms)
{
    std::vector<t_jbox *> out;
    for (long i = 0; atoms && i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT && atom_getobj(atoms + i))
            out.push_back(static_cast<t_jbox *>(atom_getobj(atoms + i)));
    return out;
}

std::vector<atom> atoms_of(const std::vector<t_jbox *> &boxes)
{
    std::vector<atom> out(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        atom_setobj(&out[i], boxes[i]);
    return out;
}

// The boxes handed out by the getter convention: the caller's array when it is large enough, else a
// new one.
long give_boxes(const std::vector<t_jbox *> &boxes, long *count, atom **out)
{
    char made = 0;
    // Count and array are read as well as written: a caller that wants a new array passes a count
    // of 0 and a null pointer. The flag telling whether an array was made is not handed on, so the
    // caller has to know from what it passed in.
    if (atom_alloc_array(static_cast<long>(boxes.size()), count, out, &made) != 0)
        return -1;
    for (size_t i = 0; i < boxes.size(); ++i)
        atom_setobj(*out + i, boxes[i]);
    *count = static_cast<long>(boxes.size());
    return 0;
}

// The boxes in a new block owned by the caller: 0 and null for none.
void new_block(const std::vector<t_jbox *> &boxes, long *count, atom **out)
{
    *count = 0;
    *out = nullptr;
    if (boxes.empty())
        return;
    *out = static_cast<atom *>(sysmem_newptr(static_cast<long>(boxes.size() * sizeof(atom))));
    if (!*out)
        return;
    // The count grows with each box written and stays 0 when the block could not be allocated, so
    // count and block agree on every way out.
    for (t_jbox *box : boxes)
        atom_setobj(*out + (*count)++, box);
}

// Finds the patcher's list of groups. With make false a patcher without groups answers null and
// gets no list, so merely asking about groups leaves it unchanged.
_linklist *group_list(_jpatcher *p, bool make)
{
    object *list = nullptr;
    if (!p)
        return nullptr;
    if (object_obex_lookup(p, s_grouplist(), &list) == 0 && list)
        return reinterpret_cast<_linklist *>(list);
    if (!make)
        return nullptr;
    // Unlike the reference lists this one is not flagged as not owning: deleting an item from it
    // frees the group.
    _linklist *made = linklist_new();
    if (made)
        object_obex_store(p, s_grouplist(), &made->ob);
    return made;
}

std::vector<_jboxgroup *> groups_of(_jpatcher *p)
{
    _linklist *list = group_list(p, false);
    return list ? items<_jboxgroup>(list) : std::vector<_jboxgroup *>{};
}

// The patcher the group's boxes lie in: that of its first box still in a patcher.
_jpatcher *owner(const _jboxgroup *g)
{
    // A box without a patcher is passed over and the next one tried. When no box answers the
    // result is null, which delete_group takes as nothing to delete.
    for (t_jbox *box : members(g))
        if (box->patcher)
            return reinterpret_cast<_jpatcher *>(box->patcher);
    return nullptr;
}

object *first_view(_jpatcher *p)
{
    return p && p->views ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

_jpatcher *patcher_of_view(object *view)
{
    return view ? reinterpret_cast<_jpatcher *>(patcherview_get_patcher(view)) : nullptr;
}

// Gives the groups their places in the list, counted from 1, and repaints their outlines. With
// groups 1, 2 and 3, deleting the second makes the third number 2.
void renumber(_jpatcher *p)
{
    int64_t index = 1;
    for (_jboxgroup *g : groups_of(p)) {
        g->index = index++;
        for (BoxGroupComponent *c : components(g))
            c->repaint();
    }
}

// Deleting a group is freeing it through the list that owns it.
void delete_group(_jpatcher *p, _jboxgroup *g)
{
    _linklist *list = group_list(p, false);
    // The test keeps a null patcher, or a group that is not in its list, from being deleted. After
    // the deletion the pointer to the group is dead, so callers must not use it again.
    if (list && linklist_objptr2index(list, g) >= 0) {
        linklist_deleteobject(list, g);
        renumber(p);
    }
}

// A group hears its boxes through the "box" namespace, where a box not registered yet is entered.
void attach_box(_jboxgroup *g, t_jbox *box) { object_attach_byptr_register(&g->ob, &box->b_ob, _common_symbols->s_box); }

// Once attached, the group hears the view's attribute changes and its end through
// jboxgroup_notify.
void attach_view(_jboxgroup *g, object *view)
{
    if (view)
        object_attach_byptr_register(&g->ob, view, _common_symbols->s_nobox);
}

// The group's outline in the view: the one whose patcher component the view answers, or, for no view,
// one made without a patcher component.
BoxGroupComponent *component_for(const _jboxgroup *g, object *view)
{
    object *pc = view ? static_cast<object *>(object_method(view, sym("patchercomponent"))) : nullptr;
    // A view that answers no patcher component has no outline. Without this test it would match an
    // outline made without a patcher component, which belongs to the case of a null view.
    if (view && !pc)
        return nullptr;
    for (BoxGroupComponent *c : components(g))
        if (c->patchercomponent() == pc)
            return c;
    return nullptr;
}

void destroy_component(_jboxgroup *g, BoxGroupComponent *c)
{
    // The list does not own the outline, so taking it out and deleting it are two steps, the list
    // first so that it does not hold a dead pointer.
    if (g->components)
        linklist_chuckobject(g->components, c);
    delete c;
}

void set_selected(_jboxgroup *g, object *view, bool selected)
{
    if (BoxGroupComponent *c = component_for(g, view))
        c->setSelected(selected);
}

// Drops the box from the group without showing or deleting anything.
void drop_box(_jboxgroup *g, t_jbox *box)
{
    // The box is detached as well as dropped, so the group hears no more from it. The group may
    // now hold fewer than two boxes; the caller has to check that and delete it.
    object_detach_byptr(&g->ob, &box->b_ob);
    linklist_chuckobject(g->boxes, box);
}

// A view's attribute change that concerns its groups.
void view_attribute_changed(_jboxgroup *g, object *view, symbol *name)
{
    // A change of selection marks the outline as selected when at least one of the group's boxes
    // is selected; it need not be all of them.
    if (name == _common_symbols->s_selectedboxes) {
        long count = 0;
        atom *selected = nullptr;
        bool any = false;
        if (object_attr_getvalueof(view, name, &count, &selected) == 0) {
            for (t_jbox *box : boxes_of(count, selected))
                any = any || holds(g, box);
            // The atoms came from the attribute getter as a new block, which is released here once
            // the boxes have been compared.
            sysmem_freeptr(selected);
        }
        // Showing comes first because it makes the outline when the view has none yet;
        // set_selected does nothing without an outline.
        if (any)
            jboxgroup_show(g, view);
        set_selected(g, view, any);
    } else if (name == _common_symbols->s_locked) {
        BoxGroupComponent *c = component_for(g, view);
        if (!c)
            return;
        // Locking fades the outline. Unlocking measures it afresh and shows it again, since boxes
        // may have moved meanwhile.
        if (patcherview_get_locked(view))
            c->fade();
        else
            jboxgroup_updaterect(g, view);
    } else if (name == _common_symbols->s_presentation) {
        // The span is measured for the view, so switching to or from presentation calls for a new
        // outline rectangle.
        jboxgroup_show(g, view);
    }
}

// A box that goes leaves its groups whatever removed it; the outlines in every view follow.
void remove_freed_box(_jboxgroup *g, t_jbox *box)
{
    // The patcher is found before the box is dropped, because it is found through the boxes:
    // afterwards no remaining box might lead to it, and the group could not be deleted from its
    // list.
    _jpatcher *p = owner(g);
    drop_box(g, box);
    // A group of two that loses one has 1 left and is deleted. The return matters: the group no
    // longer exists for the loop below.
    if (linklist_getsize(g->boxes) < 2) {
        delete_group(p, g);
        return;
    }
    for (void *view : jpatcher_listitems(p ? p->views : nullptr))
        jboxgroup_show(g, static_cast<object *>(view));
}

bool is_view_of(object *sender, _jboxgroup *g)
{
    _jpatcher *p = owner(g);
    return p && p->views && linklist_objptr2index(p->views, sender) >= 0;
}

// Hears the group's boxes and views. An ending box leaves the group, an ending view loses its
// outline, a moved or resized box has the outline measured again, and a view's attribute change
// goes to view_attribute_changed.
void *jboxgroup_notify(_jboxgroup *g, symbol *, symbol *message, object *sender, void *data)
{
    if (message == _common_symbols->s_free) {
        // Boxes are tried first; a sender that is not a member is treated as a view, and its
        // outline is deleted with it.
        if (holds(g, reinterpret_cast<t_jbox *>(sender))) {
            remove_freed_box(g, reinterpret_cast<t_jbox *>(sender));
            return nullptr;
        }
        object_detach_byptr(&g->ob, sender);
        if (BoxGroupComponent *c = component_for(g, sender))
            destroy_component(g, c);
    } else if (message == sym("moved_or_resized")) {
        // Here the data is the view in which the change is to be shown, not the attribute object
        // that comes with an attribute change.
        jboxgroup_show(g, static_cast<object *>(data));
    } else if (message == _common_symbols->s_attr_modified && data && !holds(g, reinterpret_cast<t_jbox *>(sender))) {
        // The data of an attribute change is the attribute itself, which is asked for its name.
        // Members are excluded above, and the sender must be in the patcher's list of views.
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (name && is_view_of(sender, g))
            view_attribute_changed(g, sender, name);
    }
    return nullptr;
}

// Takes an outline that is going away off the list without deleting it; destroy_component is the
// path that deletes.
void jboxgroup_componentnotify(_jboxgroup *g, symbol *message, BoxGroupComponent *c)
{
    if (message == _common_symbols->s_free && g->components)
        linklist_chuckobject(g->components, c);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("jboxgroup", as_method(jboxgroup_new), as_method(jboxgroup_free), sizeof(_jboxgroup),
                             nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(jboxgroup_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jboxgroup_componentnotify), "componentnotify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jboxgroup_getindex), "getindex", AT_DIRECT, 0);
    class_addmethod(c, as_method(jboxgroup_getboxes), "getboxes", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// The groups holding any of the boxes, each once, in list order.
std::vector<_jboxgroup *> groups_touching(_jpatcher *p, const std::vector<t_jbox *> &boxes)
{
    std::vector<_jboxgroup *> out;
    for (_jboxgroup *g : groups_of(p))
        if (std::any_of(boxes.begin(), boxes.end(), [g](t_jbox *box) { return holds(g, box); }))
            out.push_back(g);
    return out;
}

// Answers the groups that would have fewer than two boxes once the given ones are gone, without
// changing any. From a group of three, giving one box leaves 2 and the group stays; giving two
// leaves 1 and it is listed.
std::vector<_jboxgroup *> groups_dissolved_by(_jpatcher *p, const std::vector<t_jbox *> &boxes)
{
    std::vector<_jboxgroup *> out;
    const std::vector<_jboxgroup *> candidates = boxes.empty() ? groups_of(p) : groups_touching(p, boxes);
    for (_jboxgroup *g : candidates) {
        long remaining = g->boxes ? linklist_getsize(g->boxes) : 0;
        for (t_jbox *box : boxes)
            remaining -= holds(g, box) ? 1 : 0;
        if (remaining < 2)
            out.push_back(g);
    }
    return out;
}

// The "boxgroups" array of the groups, those without boxes left out; nothing when none is written.
void append_groups(_dictionary *d, const std::vector<_jboxgroup *> &groups)
{
    _atomarray *written = atomarray_new(0, nullptr);
    // With this flag the array frees the dictionaries put in it, so freeing the array, or the
    // dictionary that takes it, frees them too.
    atomarray_flags(written, ATOMARRAY_FLAG_FREECHILDREN);
    for (_jboxgroup *g : groups) {
        const std::vector<t_jbox *> boxes = members(g);
        if (boxes.empty())
            continue;
        // Boxes are written by id, not by pointer, so that jboxgroup_restorefromdictionary can
        // find them again, under new ids if they were renamed.
        std::vector<atom> ids(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            atom_setsym(&ids[i], boxes[i]->id);
        _dictionary *entry = dictionary_new();
        dictionary_appendatoms(entry, s_boxes(), static_cast<long>(ids.size()), ids.data());
        atom a;
        atom_setobj(&a, entry);
        atomarray_appendatom(written, &a);
    }
    // The array either goes to the dictionary, which then owns it, or is freed here, so a patcher
    // without groups gets no "boxgroups" entry.
    if (atomarray_getsize(written) > 0)
        dictionary_appendatomarray(d, s_boxgroups(), &written->ob);
    else
        object_free(written);
}

// The ids of one "boxgroups" element: a bare array, or a dictionary whose "boxes" holds them.
std::vector<atom> ids_of(const atom *element)
{
    long count = 0;
    atom *ids = nullptr;
    if (atom_gettype(element) != AT_OBJECT || !atom_getobj(element))
        return {};
    auto *x = static_cast<object *>(atom_getobj(element));
    if (object_classname(x) == _common_symbols->s_dictionary) {
        if (dictionary_getatoms(reinterpret_cast<_dictionary *>(x), s_boxes(), &count, &ids) != 0)
            return {};
    } else if (object_classname(x) == _common_symbols->s_atomarray) {
        atomarray_getatoms(reinterpret_cast<_atomarray *>(x), &count, &ids);
    }
    // An element that is neither a dictionary nor an array leaves the pointer null and gives no
    // ids. Otherwise the ids are copied, and the result does not depend on the element's storage.
    return ids ? std::vector<atom>(ids, ids + count) : std::vector<atom>{};
}

// An id is a symbol, or a string object where an array inside an array was read.
symbol *id_of(const atom *a)
{
    if (atomisstring(a))
        return gensym(string_getptr(static_cast<_string *>(atom_getobj(a))));
    return atom_gettype(a) == AT_SYMBOL ? atom_getsym(a) : nullptr;
}

}  // namespace

namespace vorl::patcher {

_linklist *boxgroups(_jpatcher *p) { return group_list(p, false); }

}  // namespace vorl::patcher

long jpatcher_newboxgroup(_jpatcher *p, symbol *, long count, atom *boxes)
{
    // The group is shown in the patcher's first view. Without a view it is made all the same, only
    // with no outline, and the message answers 0 whatever came of it.
    jboxgroup_newforpatcherview(first_view(p), p, count, boxes);
    return 0;
}

void jpatcher_boxgroups_addmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpatcher_newboxgroup), "newboxgroup", AT_VARARGS, 0);
}

void jboxgroup_initclass()
{
    // The static makes the class once, however often this is called; later calls only store the
    // same pointer again.
    static vorlclass *const made = make_class();
    g_class = made;
}

// Makes a group that no patcher owns yet: the caller must put it in a patcher's list or free it.
// Without boxes both lists stay null.
_jboxgroup *jboxgroup_new(long count, atom *boxes)
{
    jboxgroup_initclass();
    auto *g = static_cast<_jboxgroup *>(object_alloc(g_class));
    if (!g)
        return nullptr;
    if (count > 0 && boxes) {
        g->boxes = new_reference_list();
        g->components = new_reference_list();
        for (t_jbox *box : boxes_of(count, boxes)) {
            // A box given twice is entered and attached once: the atoms a, a, b make a group of
            // two.
            if (holds(g, box))
                continue;
            linklist_append(g->boxes, box);
            attach_box(g, box);
        }
    }
    // While a log is kept each new group enters it, and jboxgroup_free takes it out again, so the
    // log holds no freed group.
    if (g_logged)
        linklist_append(g_logged, g);
    return g;
}

void jboxgroup_free(_jboxgroup *g)
{
    for (BoxGroupComponent *c : components(g))
        destroy_component(g, c);
    // The boxes outlive the group, so each is detached; otherwise they would go on notifying a
    // freed object.
    for (t_jbox *box : members(g))
        object_detach_byptr(&g->ob, &box->b_ob);
    if (g_logged)
        linklist_chuckobject(g_logged, g);
    vorl::patcher::drop_list(g->boxes);
    vorl::patcher::drop_list(g->components);
}

long jboxgroup_newforpatcherview(object *view, _jpatcher *p, long count, atom *boxes)
{
    if (!p || count <= 0 || !boxes)
        return -1;
    _jboxgroup *g = jboxgroup_new(count, boxes);
    _linklist *list = g ? group_list(p, true) : nullptr;
    if (!list) {
        // Until it is in a list nobody owns the group, so it is freed here when the patcher's list
        // cannot be made.
        if (g)
            object_free(g);
        return -1;
    }
    linklist_append(list, g);
    // The group was just added at the end, so the size of the list is its number counted from 1.
    g->index = linklist_getsize(list);
    g->active = 1;
    if (view) {
        attach_view(g, view);
        jboxgroup_show(g, view);
        // Selecting comes after showing, which makes the outline that is to be selected.
        set_selected(g, view, true);
    }
    return 0;
}

// Answers 1 when removing the box deleted the group, and the caller must then leave the group
// alone; 0 means it still exists. From three boxes one removal answers 0, the next answers 1.
long jboxgroup_removebox(_jboxgroup *g, t_jbox *box, object *view)
{
    if (!g || !holds(g, box))
        return 0;
    _jpatcher *p = owner(g);
    drop_box(g, box);
    if (linklist_getsize(g->boxes) > 1) {
        jboxgroup_show(g, view);
        return 0;
    }
    delete_group(p, g);
    return 1;
}

// Fits the group's outline in the view to the span of its boxes, making the outline at first need,
// and shows it when the view is unlocked and the outline is not selected.
void jboxgroup_updaterect(_jboxgroup *g, object *view)
{
    if (!g)
        return;
    BoxGroupComponent *c = component_for(g, view);
    std::vector<atom> boxes = atoms_of(members(g));
    t_rect span{};
    // A count of 0 would span every box of the patcher.
    if (!boxes.empty())
        jpatcher_boxspan(reinterpret_cast<object *>(owner(g)), view, static_cast<long>(boxes.size()), boxes.data(),
                         &span);
    // An empty span neither moves an outline nor makes one. An outline is made only for a view,
    // though an existing one is updated for a null view too.
    if (span.width > 0.0 && span.height > 0.0) {
        if (c) {
            c->updateBoxes(static_cast<long>(boxes.size()), boxes.data());
        } else if (g->components && view) {
            object *pc = static_cast<object *>(object_method(view, sym("patchercomponent")));
            c = interface_jboxview_boxgroupcomponent_new(pc, g, static_cast<long>(boxes.size()), boxes.data());
            if (c)
                linklist_append(g->components, c);
        }
    }
    if (c && !(view && patcherview_get_locked(view)) && !c->isSelected())
        c->show();
}

void jboxgroup_show(_jboxgroup *g, object *view) { jboxgroup_updaterect(g, view); }

void jboxgroup_getboxes(_jboxgroup *g, long *count, atom **boxes)
{
    if (count && boxes)
        new_block(g ? members(g) : std::vector<t_jbox *>{}, count, boxes);
}

long jboxgroup_getindex(_jboxgroup *g) { return g ? static_cast<long>(g->index) : 0; }

long jboxgroup_boxes_forbox(t_jbox *box, long *count, atom **boxes)
{
    _jboxgroup *found = nullptr;
    // The walk does not stop at the first match, so for a box in several groups the last in list
    // order answers.
    for (_jboxgroup *g : groups_of(box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr))
        if (holds(g, box))
            found = g;
    if (!found)
        return -1;
    // Without places for the result the call only tells whether the box is grouped, which is how
    // jboxgroup_boxisgrouped uses it.
    if (count && boxes)
        return give_boxes(members(found), count, boxes);
    return 0;
}

long jboxgroup_boxisgrouped(t_jbox *box) { return jboxgroup_boxes_forbox(box, nullptr, nullptr) == 0 ? 1 : 0; }

void jboxgroup_appendtodictionary(_jpatcher *p, _dictionary *d)
{
    if (p && d)
        append_groups(d, groups_of(p));
}

void jboxgroup_restorefromdictionary(_jpatcher *p, _dictionary *d)
{
    long count = 0;
    atom *elements = nullptr;
    if (!p || !d || dictionary_getatoms(d, s_boxgroups(), &count, &elements) != 0 || !elements)
        return;
    // The elements are copied before any group is made, so the loop does not lean on the
    // dictionary's own array.
    const std::vector<atom> groups(elements, elements + count);
    object *view = first_view(p);
    for (const atom &element : groups) {
        std::vector<t_jbox *> boxes;
        for (const atom &id : ids_of(&element)) {
            symbol *name = id_of(&id);
            if (!name)
                continue;
            // Pasted boxes may have been given new ids: if "obj-1" became "obj-7", the group must
            // take the box now called "obj-7". An id that finds no box is skipped.
            if (symbol *renamed = jpatcher_getnamechange(p, name))
                name = renamed;
            if (t_jbox *box = jpatcher_getboxfromid(p, name))
                boxes.push_back(box);
        }
        std::vector<atom> atoms = atoms_of(boxes);
        // An element whose ids find no box at all gives a count of 0, which is refused, so no
        // empty group arises.
        jboxgroup_newforpatcherview(view, p, static_cast<long>(atoms.size()), atoms.data());
    }
}

void jboxgroup_attach_patcherview(object *view)
{
    for (_jboxgroup *g : groups_of(patcher_of_view(view))) {
        attach_view(g, view);
        jboxgroup_show(g, view);
    }
}

void jboxgroup_beginlognewgroups()
{
    // Beginning again while a log is kept goes on with the same log and loses none of its groups.
    if (!g_logged)
        g_logged = new_reference_list();
}

long jboxgroup_loggedgroupscount() { return g_logged ? linklist_getsize(g_logged) : 0; }

long jboxgroup_boxes_forloggedgroup(long index, long *count, atom **boxes)
{
    auto *g = g_logged ? static_cast<_jboxgroup *>(linklist_getindex(g_logged, index)) : nullptr;
    if (!g || !g->boxes || !count || !boxes)
        return -1;
    return give_boxes(members(g), count, boxes);
}

void jboxgroup_endlognewgroups() { vorl::patcher::drop_list(g_logged); }

long patcherview_creategroup_withboxes(object *view, long count, atom *boxes)
{
    return jboxgroup_newforpatcherview(view, patcher_of_view(view), count, boxes);
}

long patcherview_appendtogroup_withboxes(object *view, long count, atom *boxes, long *outcount, atom **outboxes)
{
    const std::vector<t_jbox *> given = boxes_of(count, boxes);
    if (given.empty())
        return -1;
    const std::vector<_jboxgroup *> touched = groups_touching(patcher_of_view(view), given);
    // The given boxes must touch exactly one group, which the others then join. With a group of a
    // and b, giving b and c adds c; giving only c, or boxes from two groups, answers -1.
    if (touched.size() != 1 || !touched.front()->boxes)
        return -1;
    _jboxgroup *g = touched.front();
    std::vector<t_jbox *> appended;
    for (t_jbox *box : given) {
        if (holds(g, box))
            continue;
        linklist_append(g->boxes, box);
        attach_box(g, box);
        appended.push_back(box);
    }
    // Only the boxes that joined are handed out, in a block the caller owns. This comes before the
    // test for none, so the caller gets 0 and null in that case.
    if (outcount && outboxes)
        new_block(appended, outcount, outboxes);
    if (appended.empty())
        return -1;
    jboxgroup_show(g, view);
    return 0;
}

long patcherview_removefromgroup_withboxes(object *view, long count, atom *boxes, long *outcount, atom **outboxes)
{
    const std::vector<t_jbox *> given = boxes_of(count, boxes);
    _jpatcher *p = patcher_of_view(view);
    const std::vector<_jboxgroup *> touched = groups_touching(p, given);
    // The members are handed out before the removal below, while the group still has all of them.
    // When the boxes touch no group or several, the caller's count and array are left as they
    // were.
    if (outcount && outboxes && touched.size() == 1)
        give_boxes(members(touched.front()), outcount, outboxes);
    std::vector<_jboxgroup *> all = groups_of(p);
    // A result of 1 means the group is gone, so the inner loop must end before it asks the same
    // group about another box.
    for (auto g = all.rbegin(); g != all.rend(); ++g)
        for (t_jbox *box : given)
            if (jboxgroup_removebox(*g, box, view) == 1)
                break;
    return 0;
}

long patcherview_freegroup_withboxes(object *view, long count, atom *boxes)
{
    _jpatcher *p = patcher_of_view(view);
    // A null patcher has no list either, so this return also guards the reading of its controller
    // below.
    if (!group_list(p, false))
        return 0;
    object *controller = p->controller;
    const std::vector<_jboxgroup *> dissolved = groups_dissolved_by(p, boxes_of(count, boxes));
    long err = 0;
    // When each group keeps at least two boxes they are only removed; when one group would
    // dissolve, the controller's delete is called with the same boxes.
    if (dissolved.empty()) {
        err = jpatchercontroller_jboxgroup_remove(controller, count, boxes);
    } else if (dissolved.size() == 1) {
        err = jpatchercontroller_jboxgroup_delete(controller, count, boxes);
    } else {
        // Each dissolved group goes with its own boxes; the first error ends the run.
        for (_jboxgroup *g : dissolved) {
            std::vector<atom> own = atoms_of(members(g));
            err = jpatchercontroller_jboxgroup_delete(controller, static_cast<long>(own.size()), own.data());
            if (err)
                break;
        }
    }
    renumber(p);
    return err;
}

long patcherview_removalwoulddeletegroup(object *view, long count, atom *boxes, _linklist **groups)
{
    const std::vector<_jboxgroup *> dissolved = groups_dissolved_by(patcher_of_view(view), boxes_of(count, boxes));
    if (groups) {
        *groups = new_reference_list();
        // The caller gets a list that refers to the groups without owning them, and has to free it
        // itself.
        for (_jboxgroup *g : dissolved)
            if (*groups)
                linklist_append(*groups, g);
    }
    return static_cast<long>(dissolved.size());
}

void patcherview_appendgroupstodictionary(object *view, _dictionary *d, long count, atom *boxes)
{
    const std::vector<t_jbox *> copied = boxes_of(count, boxes);
    std::vector<_jboxgroup *> whole;
    // A group is written only when all its boxes are among those copied: of a group of a, b and c,
    // copying a and b writes nothing, as a partial group would name a box that is not in the copy.
    for (_jboxgroup *g : groups_touching(patcher_of_view(view), copied)) {
        const std::vector<t_jbox *> own = members(g);
        if (std::all_of(own.begin(), own.end(),
                        [&](t_jbox *box) { return std::find(copied.begin(), copied.end(), box) != copied.end(); }))
            whole.push_back(g);
    }
    if (d)
        append_groups(d, whole);
}

void patcherview_newgroup_fromnewobjects(object *view)
{
    jboxgroup_initclass();
    _jpatcher *p = patcher_of_view(view);
    if (!p)
        return;
    long count = 0;
    atom *selected = nullptr;
    if (object_attr_getvalueof(view, _common_symbols->s_selectedboxes, &count, &selected) == 0) {
        // Joining a group through the selected boxes is tried first; only when that fails are the
        // new objects made into a group of their own.
        const long appended = jpatchercontroller_jboxgroup_append(p->controller, count, selected);
        sysmem_freeptr(selected);
        if (appended == 0)
            return;
    }
    atom *made = nullptr;
    count = 0;
    // One new object makes no group, so more than one is asked for.
    if (jpatcher_getnewobjects(p, &count, &made) == 0 && count > 1)
        jpatchercontroller_jboxgroup_create(p->controller, count, made);
    sysmem_freeptr(made);
}

// Calls the function with each group and each given box, from the last group to the first, without
// testing membership; the function has to do that. A nonzero answer goes on to the next group. As
// the groups were copied beforehand, the function may delete the one it was given, provided it
// then answers nonzero.
void patcherview_iterategroupsforboxes(object *view, jboxgroup_iterate_fn fn, void *data, long count, atom *boxes)
{
    const std::vector<t_jbox *> given = boxes_of(count, boxes);
    if (!fn || given.empty())
        return;
    std::vector<_jboxgroup *> all = groups_of(patcher_of_view(view));
    for (auto g = all.rbegin(); g != all.rend(); ++g)
        for (t_jbox *box : given)
            if (fn(*g, box, data))
                break;
}

// jpreset_slots.cpp: storing into a slot, recalling and clearing it, the load-bang work that binds
// loaded slots to their boxes, and the slots' saved form in the box dictionary. Which objects a store
// asks depends on the cords: those on outlet 0 (and the attributes of those on outlet 4), else every
// box of the preset's own patcher that answers "preset", but object boxes, subpatchers, linked menus
// and nodes objects and what outlet 2 reaches.
#include "presets/preset/jpreset.h"

#include <algorithm>
#include <vector>

#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"

namespace {

namespace presets = vorl::presets;

symbol *slots_sym(const char *text) { return gensym(text); }

// The objects that the cords from one of the preset's outlets reach, in cord order.
std::vector<object *> reached_from(t_jpreset *x, long outletnum)
{
    std::vector<object *> reached;
    if (!x->patcher)
        return reached;
    for (object *line = jpatcher_get_firstline(x->patcher); line; line = jpatchline_get_nextline(line))
        if (jpatchline_get_box1(line) == &x->box && jpatchline_get_outletnum(line) == outletnum)
            if (t_jbox *to = jpatchline_get_box2(line))
                reached.push_back(jbox_get_object(to));
    return reached;
}

// Runs the object's "preset" answer (or the store through outlet 0) with a buffer bound as the preset
// being collected, and appends what was stored to the slot.
template <typename Ask>
void collect(t_preobj *slot, Ask ask)
{
    binbuf *buffer = binbuf_new();
    symbol *bsym = presets::s_preset_buffer(), *osym = presets::s_presetobj();
    // The earlier bindings are kept and put back, so a collect that starts inside ask leaves the
    // outer one intact.
    void *outer_buffer = bsym->thing, *outer_slot = osym->thing;
    bsym->thing = buffer;
    osym->thing = slot;
    ask();
    bsym->thing = outer_buffer;
    osym->thing = outer_slot;
    const std::vector<atom> records = presets::convertbinbuf(buffer);
    presets::slot_appenddictionaries(slot, presets::atoms2dictionaries(static_cast<long>(records.size()), records.data()));
    freeobject(reinterpret_cast<object *>(buffer));
}

// The class test for newobj looks at the box, while the method and exclusion tests look at the
// object in it. Linked menus and nodes objects are left out because the preset itself sets their
// contents.
bool asked_in_whole_store(t_jpreset *x, t_jbox *box, const std::vector<object *> &excluded)
{
    static symbol *const newobj = gensym("newobj");
    object *o = jbox_get_object(box);
    if (!o || o == &x->box.b_ob || object_classname(&box->b_ob) == newobj || jpatcher_is_patcher(o))
        return false;
    if (!zgetfn(o, _common_symbols->s_preset))
        return false;
    if (std::find(excluded.begin(), excluded.end(), o) != excluded.end())
        return false;
    return !jpreset_islinked(x, o);
}

void mark_modified(t_jpreset *x)
{
    if (x->embed && x->dirty && x->patcher)
        jpatcher_set_dirty(x->patcher, 1);
}

void send_to_storage(object *storage, const char *selector, long n, bool with_number)
{
    atom a;
    atom_setlong(&a, n);
    atom result;
    object_method_typed(storage, slots_sym(selector), with_number ? 1 : 0, with_number ? &a : nullptr, &result);
}

}  // namespace

// Slot numbers start at 1 and the index at 0. A missing index counts as zero slots, so the range
// test answers null before it would be dereferenced.
t_preobj *jpreset_slot(t_jpreset *x, long n)
{
    if (n < 1 || n > jpreset_slotcount(x))
        return nullptr;
    return (*x->slotindex)[static_cast<size_t>(n - 1)];
}

// Numbering has no gaps: asking for 5 when there are 2 adds 3, 4 and 5. The list and the index get
// the same records in the same order and must be extended together.
t_preobj *jpreset_makeslots(t_jpreset *x, long n)
{
    if (n < 1 || n > kPresetSlotsMax)
        return nullptr;
    while (jpreset_slotcount(x) < n) {
        t_preobj *slot = presets::preobj_new();
        linklist_append(x->slots, slot);
        x->slotindex->push_back(slot);
    }
    return jpreset_slot(x, n);
}

long jpreset_slotcount(t_jpreset *x) { return x->slotindex ? static_cast<long>(x->slotindex->size()) : 0; }

// The reference is to the live index, so a caller that may add slots during its loop needs a copy;
// jpreset_makeslots can move the elements.
const std::vector<t_preobj *> &jpreset_slotlist(t_jpreset *x)
{
    static const std::vector<t_preobj *> none;
    return x->slotindex ? *x->slotindex : none;
}

void jpreset_redraw(t_jpreset *x) { jbox_redraw(&x->box); }

void jpreset_updatelinks(t_jpreset *x)
{
    jpreset_updatemenus(x);
    jpreset_updatenodes(x);
}

void jpreset_store_internal(t_jpreset *x, long n, symbol *name)
{
    if (n > kPresetSlotsMax || n < 0 || x->busy)
        return;
    // Number 0 means the current slot, or slot 1 when there is none, which then becomes current.
    // Storing into another number leaves current alone.
    if (n == 0) {
        if (x->current == 0)
            x->current = 1;
        n = x->current;
    }
    t_preobj *slot = jpreset_makeslots(x, n);
    if (!slot)
        return;
    // The slot is emptied first because everything below appends. With a storage the local record
    // stays empty and just marks the slot as used.
    presets::slot_setdictionaries(slot, {});
    if (object *storage = jpreset_storage(x)) {
        send_to_storage(storage, "store", n, true);
    } else {
        const std::vector<object *> included = reached_from(x, 0);
        const std::vector<object *> captured = reached_from(x, 4);
        // An object reached from either outlet turns off the store of the whole patcher, even if
        // it yields nothing.
        if (!included.empty() || !captured.empty()) {
            // Each object on outlet 0 that answers "preset" is asked, in cord order; the others, which
            // would only report that they do not understand, are passed by.
            if (!included.empty())
                collect(slot, [&included] {
                    for (object *o : included)
                        if (zgetfn(o, _common_symbols->s_preset))
                            object_method(o, _common_symbols->s_preset);
                });
            // The list gives the order, and an object in it counts only while a cord from outlet 4
            // still reaches it.
            for (long i = 0; i < linklist_getsize(x->capturelist); ++i) {
                auto *o = static_cast<object *>(linklist_getindex(x->capturelist, i));
                if (std::find(captured.begin(), captured.end(), o) == captured.end())
                    continue;
                if (_dictionary *d = presets::captureobject(x, o))
                    presets::slot_appenddictionaries(slot, {d});
            }
        } else {
            const std::vector<object *> excluded = reached_from(x, 2);
            for (object *b = x->patcher ? jpatcher_get_firstobject(x->patcher) : nullptr; b;
                 b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
                auto *box = reinterpret_cast<t_jbox *>(b);
                if (!asked_in_whole_store(x, box, excluded))
                    continue;
                object *o = jbox_get_object(box);
                // Here each object gets a buffer of its own, while those on outlet 0 share one.
                collect(slot, [o] { object_method(o, _common_symbols->s_preset); });
            }
        }
    }
    // This is set even when nothing was collected, and before the links are updated, because menus
    // and nodes read it. A null name keeps the old one.
    slot->stored = 1;
    if (name)
        slot->slotname = name;
    jpreset_updatelinks(x);
    mark_modified(x);
    jpreset_redraw(x);
}

// Neither the stored mark nor busy is looked at here; jpreset_recall checks both before it calls.
// The current number changes after the messages have gone out.
void jpreset_doexecute(t_jpreset *x, long n)
{
    t_preobj *slot = jpreset_slot(x, n);
    if (!slot)
        return;
    if (object *storage = jpreset_storage(x)) {
        object_method(storage, _common_symbols->s_int, n);
    } else {
        // Each top-level dictionary once: a group's members are messages to the group's object.
        for (_dictionary *d : presets::slot_dictionaries(slot))
            presets::executemessage(d);
    }
    x->current = n;
    x->displaymode = 0;
    if (n != 0)
        jpreset_setmenuvalue(x, n);
    jpreset_redraw(x);
}

// A clicked slot with its store pending can be recalled like a stored one. While busy is set the
// slot is not executed again, yet a call with announce still sends the number out.
void jpreset_recall(t_jpreset *x, long n, bool announce)
{
    jpreset_pendingwork(x);
    t_preobj *slot = jpreset_slot(x, n);
    const bool armed = x->storepending && x->clicked == n;
    if (!slot || !(slot->stored || armed))
        return;
    if (!x->busy) {
        x->busy = 1;
        jpreset_doexecute(x, n);
        x->busy = 0;
    }
    if (announce)
        outlet_int(x->outlets[1], n);
}

// A number of 0 or less clears every slot, and the emptied records stay in place so that the
// numbering holds. Without a storage, a number that has no slot returns before the patcher is
// marked as changed.
void jpreset_doclear(t_jpreset *x, long n)
{
    if (object *storage = jpreset_storage(x)) {
        send_to_storage(storage, "delete", n, n > 0);
    } else if (n <= 0) {
        for (t_preobj *slot : jpreset_slotlist(x))
            presets::clear_preobj(slot);
    } else {
        t_preobj *slot = jpreset_slot(x, n);
        if (!slot)
            return;
        presets::clear_preobj(slot);
    }
    mark_modified(x);
    jpreset_redraw(x);
}

// Here -1 clears all, and 0 clears the current slot, or slot 1 when there is none. The current
// number drops to 0 before the links are updated, so jpreset_updatemenus does not select the
// cleared slot again; clearing 3 while 2 is current leaves 2.
void jpreset_clear(t_jpreset *x, long n)
{
    if (x->busy || n < -1 || n > kPresetSlotsMax)
        return;
    if (n == 0) {
        if (x->current == 0)
            x->current = 1;
        n = x->current;
    }
    jpreset_doclear(x, n);
    if (n == -1 || n == x->current)
        x->current = 0;
    jpreset_updatelinks(x);
    jpreset_redraw(x);
}

// Each flag is lowered before its work, so a call coming back in does not start it twice. The old
// form is converted first, and the binding pass then walks the slots as the conversion left them.
void jpreset_pendingwork(t_jpreset *x)
{
    if (x->convertpending) {
        x->convertpending = 0;
        jpreset_convertold(x);
    }
    if (x->unresolved) {
        x->unresolved = 0;
        for (t_preobj *slot : jpreset_slotlist(x))
            if (slot->stored)
                for (_dictionary *d : presets::slot_dictionaries(slot))
                    presets::resolvemessage(x, d);
    }
}

void jpreset_jsave(t_jpreset *x, _dictionary *d)
{
    static symbol *const pattrstorage = gensym("pattrstorage"), *const number = gensym("number"),
                         *const name = gensym("name"), *const data = gensym("data");
    if (!d)
        return;
    jpreset_pendingwork(x);
    // The name decides, whether or not the storage object has been found, and no slot data is
    // written beside it.
    if (x->pattrstorage != _common_symbols->s_empty) {
        dictionary_appendsym(d, pattrstorage, x->pattrstorage);
        return;
    }
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    if (std::none_of(slots.begin(), slots.end(), [](t_preobj *slot) { return slot->stored; }))
        return;
    std::vector<atom> entries;
    for (long n = 1; n <= static_cast<long>(slots.size()); ++n) {
        t_preobj *slot = slots[static_cast<size_t>(n - 1)];
        // A nonzero slotfilter saves that one slot. Each entry carries its number, so slots 1 and
        // 4 come back as 1 and 4 with no entries for 2 and 3.
        if (!slot->stored || (x->slotfilter != 0 && n != x->slotfilter))
            continue;
        const std::vector<atom> saved = presets::dictionaries2atoms(presets::slot_dictionaries(slot));
        if (saved.empty())
            continue;
        _dictionary *entry = dictionary_new();
        dictionary_appendlong(entry, number, n);
        if (slot->slotname && slot->slotname != _common_symbols->s_empty)
            dictionary_appendsym(entry, name, slot->slotname);
        dictionary_appendatoms(entry, data, static_cast<long>(saved.size()), saved.data());
        atom a;
        atom_setobj(&a, entry);
        entries.push_back(a);
    }
    _atomarray *array = atomarray_new(static_cast<long>(entries.size()), entries.data());
    // With this flag the array frees the entry dictionaries along with itself, so nothing here
    // releases them.
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, _common_symbols->s_preset_data, &array->ob);
}

// A slotnumber above 0 overrides the number in the entry. An entry without data, or without a
// number when one is needed, returns before a slot is made.
void jpreset_appendfromdictionary(t_jpreset *x, _dictionary *entry, long slotnumber)
{
    static symbol *const number = gensym("number"), *const name = gensym("name"), *const data = gensym("data");
    long n = slotnumber;
    if (n <= 0 && dictionary_getlong(entry, number, &n) != 0)
        return;
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(entry, data, &count, &atoms) != 0)
        return;
    // Numbers from a file are bounded to the slots there are.
    t_preobj *slot = n >= 1 && n <= kPresetSlotsMax ? jpreset_makeslots(x, n) : nullptr;
    if (!slot)
        return;
    presets::slot_setdictionaries(slot, presets::fromsaveformat(count, atoms));
    slot->stored = 1;
    // Binding to the objects waits for jpreset_pendingwork, which sees this flag at the next
    // recall, mix or save.
    x->unresolved = 1;
    symbol *slotname = nullptr;
    if (dictionary_getsym(entry, name, &slotname) == 0 && slotname)
        slot->slotname = slotname;
}

void jpreset_loadentries(t_jpreset *x, long count, atom *entries)
{
    static symbol *const number = gensym("number");
    // Anything but an object atom that holds a dictionary gives null and is passed over.
    auto entry_at = [&](long i) -> _dictionary * {
        object *o = atom_gettype(entries + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(entries + i)) : nullptr;
        return o && object_classname(o) == _common_symbols->s_dictionary ? reinterpret_cast<_dictionary *>(o) : nullptr;
    };
    if (x->slotfilter == 0) {
        for (long i = 0; i < count; ++i)
            if (_dictionary *e = entry_at(i))
                jpreset_appendfromdictionary(x, e, 0);
        return;
    }
    _dictionary *chosen = nullptr;
    for (long i = 0; i < count && !chosen; ++i) {
        long n = 0;
        _dictionary *e = entry_at(i);
        if (e && dictionary_getlong(e, number, &n) == 0 && n == x->slotfilter)
            chosen = e;
    }
    // With no entry for the wanted number the first one is used and still lands in the filtered
    // slot: with a filter of 4 and entries 1 and 2, entry 1 is loaded into slot 4.
    if (!chosen && count > 0)
        chosen = entry_at(0);
    if (chosen)
        jpreset_appendfromdictionary(x, chosen, x->slotfilter);
}

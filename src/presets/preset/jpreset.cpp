// jpreset.cpp: the "preset" box class: its record, attributes, outlets, making and freeing, and the
// messages through which a patcher stores, recalls, names and clears its slots. What a store and a
// recall do is in jpreset_slots.cpp; mixing in jpreset_interp.cpp; files in jpreset_file.cpp; menus and
// nodes in jpreset_links.cpp; the pattrstorage link in jpreset_pattr.cpp.
#include "presets/preset/jpreset.h"

#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jgraphics_values.h"
#include "vorl/localize.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace presets = vorl::presets;

// Stays null until jpreset_initclass has finished registering the class, so it serves both as the
// guard against a second registration and as the class that jpreset_new allocates from.
vorlclass *g_class = nullptr;

symbol *box_sym(const char *text) { return gensym(text); }

// Name the attribute in the inspector.
void describe(vorlclass *c, const char *name, const char *label, const char *category)
{
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym_tr(label));
    if (category)
        class_attr_addattr_format(c, name, "category", _common_symbols->s_symbol, 0, "s", gensym_tr(category));
}

// The value travels as text and is parsed into the given type, so one string can carry several
// atoms: ".94 .94 .94 1." becomes the four floats of a colour.
void property(vorlclass *c, const char *name, const char *key, symbol *type, const char *value)
{
    class_attr_addattr_parse(c, name, key, type, 0, value);
}

// Both accessors are null, so the attribute reads and writes the field at offset directly. That
// field must be a char of t_jpreset, and a change made through the attribute does not redraw the
// box.
void onoff(vorlclass *c, const char *name, long offset, const char *label, const char *deflt, bool basic)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr, offset)));
    describe(c, name, label, "Behavior");
    property(c, name, "style", _common_symbols->s_symbol, "onoff");
    property(c, name, "default", _common_symbols->s_long, deflt);
    property(c, name, "save", _common_symbols->s_long, "1");
    if (basic)
        property(c, name, "basic", _common_symbols->s_long, "1");
}

// One row of the colour table in add_attributes. The legacy text serves as both the current and
// the legacy default, stylemap may be null, and offset must point at a t_jrgba inside t_jpreset.
struct Colour {
    const char *name, *label, *legacy, *stylemap, *preview;
    size_t offset;
    bool basic;
};

void colour(vorlclass *c, const Colour &k, _hashtab *legacy)
{
    // The t_jrgba is exposed as an array of four float64 values, so its components must stay four
    // doubles in a row.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(k.name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                 as_method(jgraphics_attr_setrgba), 0,
                                                                 static_cast<long>(k.offset))));
    describe(c, k.name, k.label, "Color");
    property(c, k.name, "style", _common_symbols->s_symbol, "rgba");
    property(c, k.name, "paint", _common_symbols->s_long, "1");
    property(c, k.name, "save", _common_symbols->s_long, "1");
    property(c, k.name, "default", _common_symbols->s_float64, k.legacy);
    property(c, k.name, "legacydefault", _common_symbols->s_float64, k.legacy);
    property(c, k.name, "preview", _common_symbols->s_symbol, k.preview);
    if (k.stylemap)
        property(c, k.name, "stylemap", _common_symbols->s_symbol, k.stylemap);
    if (k.basic)
        property(c, k.name, "basic", _common_symbols->s_long, "1");
    class_attr_setstyle(c, k.name);
    // The name is both key and value. add_attributes hangs the filled table on the class under
    // "legacydefaults" once every colour has been through here.
    hashtab_storesym(legacy, gensym(k.name), gensym(k.name));
}

long set_bubblesize(t_jpreset *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    // Sizes below 2 are raised to 2, so 0 and -5 both give 2. No upper limit is applied here.
    const long size = atom_getlong(av);
    x->bubblesize = static_cast<int32_t>(size < 2 ? 2 : size);
    jpreset_redraw(x);
    return 0;
}

// The deferred half of setting "pattrstorage": a symbol links to that storage, anything else unlinks.
void pattrstorage_deferred(t_jpreset *x, symbol *, long ac, atom *av)
{
    symbol *name = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    // An empty symbol, a number or no argument at all unlinks. A real name given while the box has
    // no patcher changes no link, because neither branch runs.
    if (!name || name == _common_symbols->s_empty) {
        jpreset_pattrstorage_detach(x);
    } else if (x->patcher) {
        jpreset_pattrstorage_detach(x);
        jpreset_pattrstorage_attach(x, name);
    }
    // The setter returned before this deferred work began, so the change is announced here, after
    // the link is in its new state.
    object_attr_touch(x, box_sym("pattrstorage"));
    jpreset_redraw(x);
    jpreset_updatelinks(x);
}

long set_pattrstorage(t_jpreset *x, void *, long ac, atom *av)
{
    // The setter only queues the work: until the low-priority queue runs, the pattrstorage field
    // still holds its former value.
    defer_low(x, as_method(pattrstorage_deferred), nullptr, static_cast<short>(ac), av);
    return 0;
}

// Takes the saved records either as one atom holding an atomarray or as a plain list of atoms. In
// the first case the entries still belong to the atomarray and are only read from it.
long set_presetdata(t_jpreset *x, void *, long ac, atom *av)
{
    if (ac > 0 && av && atom_gettype(av) == AT_OBJECT && atomisatomarray(av)) {
        long count = 0;
        atom *entries = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(atom_getobj(av)), &count, &entries);
        jpreset_loadentries(x, count, entries);
    } else {
        jpreset_loadentries(x, ac, av);
    }
    jpreset_redraw(x);
    return 0;
}

void add_attributes(vorlclass *c)
{
    const common_symbols_table &s = *_common_symbols;
    onoff(c, "embed", offsetof(t_jpreset, embed), "Save Preset in Patcher", "1", true);
    onoff(c, "paramonly", offsetof(t_jpreset, paramonly), "Capture Only Object Parameters", "0", true);
    onoff(c, "dirty", offsetof(t_jpreset, dirty), "Changes Make Patcher Dirty", "0", false);

    // This attribute needs a setter of its own, unlike the on/off ones, because the value has to
    // be clamped and the grid redrawn.
    class_addattr(c, static_cast<object *>(attr_offset_new("bubblesize", s.s_int32, 0, nullptr,
                                                           as_method(set_bubblesize), offsetof(t_jpreset, bubblesize))));
    describe(c, "bubblesize", "Slot Size", "Appearance");
    property(c, "bubblesize", "default", s.s_long, "8");
    property(c, "bubblesize", "save", s.s_long, "1");

    auto *legacy = hashtab_new(0);
    const Colour colours[] = {
        {"bgcolor", "Background Color", ".94 .94 .94 1.", nullptr, "rect_fill", offsetof(t_jpreset, bgcolor), true},
        {"textcolor", "Text Color", ".5 .5 .5 1.", nullptr, "text_number", offsetof(t_jpreset, textcolor), false},
        {"emptycolor", "Empty Color", ".83 .83 .83 1.", "elementcolor", "rect_fill", offsetof(t_jpreset, emptycolor), false},
        {"stored1", "Stored Color", ".412 .412 .412 1.", "accentcolor", "rect_fill", offsetof(t_jpreset, stored1), false},
        {"active1", "Active Color", ".79 .83 1. 1.", "color", "rect_fill", offsetof(t_jpreset, active1), false},
    };
    for (const Colour &k : colours)
        colour(c, k, legacy);
    class_extra_store(c, box_sym("legacydefaults"), reinterpret_cast<object *>(legacy));
    for (const char *name : {"fontname", "fontsize", "fontface"})
        class_attr_setstyle(c, name);

    class_addattr(c, static_cast<object *>(attr_offset_new("pattrstorage", s.s_symbol, 0, nullptr,
                                                           as_method(set_pattrstorage),
                                                           offsetof(t_jpreset, pattrstorage))));
    describe(c, "pattrstorage", "Pattrstorage", nullptr);
    property(c, "pattrstorage", "selfsave", s.s_long, "1");

    // There is no field behind this attribute: setting it runs set_presetdata, which turns the
    // entries into slot records. Saving goes through jpreset_jsave instead.
    class_addattr(c, static_cast<object *>(attribute_new("preset_data", s.s_object, 0x200, nullptr,
                                                         as_method(set_presetdata))));
    property(c, "preset_data", "invisible", s.s_long, "1");

    // All these names share the single atom x->obsolete, so each one set overwrites the last.
    // Setting "margin" or "spacing" therefore does not reach the x->margin and x->spacing fields.
    for (const char *name : {"active2", "bordercolor", "circlecolor", "clicked1", "clicked2", "margin", "showtrack",
                             "spacing", "stored2"}) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, s.s_atom, 0, nullptr, nullptr,
                                                               offsetof(t_jpreset, obsolete))));
        property(c, name, "invisible", s.s_long, "1");
        property(c, name, "obsolete", s.s_long, "1");
    }
    property(c, "style", "introduced", s.s_symbol, "7.0.0");
    property(c, "patching_rect", "default", s.s_float64, "0. 0. 100. 40.");
}

void *jpreset_new(symbol *, long argc, atom *argv)
{
    // A box can only be made from a dictionary. This is checked before allocation, so there is
    // nothing to undo on failure.
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_jpreset *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // On failure object_free leads to jpreset_free, which recognises a half-made box by its null
    // slotindex. Nothing that needs undoing there may therefore be created before this call.
    if (jbox_new(&x->box, 0x1004F, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Outlets are created from right to left, since each new one is placed to the left of those
    // before it. This makes outlets[0] the leftmost and outlets[4] the capture outlet that
    // jpreset_patchlineupdate tests for.
    x->outlets[4] = outlet_new(x, nullptr);
    x->outlets[3] = intout(x);
    x->outlets[2] = outlet_new(x, "preset");
    x->outlets[1] = intout(x);
    x->outlets[0] = outlet_new(x, "preset");
    x->capturelist = linklist_new();
    x->nodeslist = linklist_new();
    x->menulist = linklist_new();
    for (_linklist *l : {x->capturelist, x->nodeslist, x->menulist})
        linklist_flags(l, 1);
    x->patcher = jbox_get_patcher(&x->box);
    // Registering with the patcher is what brings its "name_changed" message to jpreset_notify.
    // jpreset_free detaches it again.
    if (x->patcher)
        object_attach_byptr_register(&x->box.b_ob, x->patcher, _common_symbols->s_nobox);
    // The loader of old patchers leaves a holder object in the thing of the symbol "#X", carrying
    // the slot records read before this box existed. The class is checked because that symbol may
    // be bound to something else.
    symbol *holder_key = box_sym("#X");
    auto *holder = static_cast<object *>(holder_key->thing);
    if (holder && object_class(holder) == presets::vpreset_class()) {
        // This mirrors the start of the holder's own record, so the slot list must remain the
        // first field after the object header there.
        struct Holder {
            object ob;
            _linklist *slots;
        };
        auto *h = reinterpret_cast<Holder *>(holder);
        x->slots = h->slots;
        // The box now owns the list. Clearing the holder's pointer keeps object_free from taking
        // the list along, and clearing the symbol's thing below keeps the next preset box from
        // picking up a freed holder.
        h->slots = nullptr;
        object_free(holder);
        holder_key->thing = nullptr;
        // The records are still in the old form, which refers to boxes by position. Converting
        // them has to wait for the load bang, when the patcher's boxes are there to be looked up.
        x->convertpending = 1;
    } else {
        x->slots = linklist_new();
        linklist_flags(x->slots, 1);
    }
    // The index repeats the list in the same order, so slot 3 is found at position 2 without
    // walking the list. Whatever adds a record must add it to both. A non-null index also tells
    // jpreset_free that jbox_new succeeded.
    x->slotindex = new std::vector<t_preobj *>;
    for (linklistelem *e = x->slots->head; e; e = e->next)
        x->slotindex->push_back(static_cast<t_preobj *>(e->obj));
    // Unset symbols are the empty symbol and not null, because jpreset_notify and jpreset_doread
    // compare against it to tell whether a name was given.
    x->filetype = _common_symbols->s_empty;
    x->pattrstorage = _common_symbols->s_empty;
    x->spacing = 4;
    x->margin = 4;
    x->embed = 1;
    x->bubblesize = 8;
    // The colours start at their defaults; the box dictionary and the styles change them after.
    x->bgcolor = {0.94, 0.94, 0.94, 1.0};
    // These numbers repeat the default texts of the table in add_attributes and must be changed
    // together with them.
    x->textcolor = {0.5, 0.5, 0.5, 1.0};
    x->emptycolor = {0.83, 0.83, 0.83, 1.0};
    x->stored1 = {0.412, 0.412, 0.412, 1.0};
    x->active1 = {0.79, 0.83, 1.0, 1.0};
    jbox_processlegacydefaults(&x->box, d, 0);
    // Slots and index must exist by now, since a "preset_data" entry in the dictionary fills them
    // through set_presetdata. Values from the dictionary are written after the legacy defaults and
    // so win over them.
    attr_dictionary_process(x, d);
    // Reset after the attributes are processed, so that a new box starts with no current slot,
    // whatever the loading did.
    x->current = x->clicked = x->hover = 0;
    x->busy = x->storepending = 0;
    jbox_ready(&x->box);
    return x;
}

void jpreset_free(t_jpreset *x)
{
    // A box whose making failed has nothing of the preset's own to undo.
    if (!x->slotindex) {
        jbox_free(&x->box);
        return;
    }
    // The linked boxes go first, so that unlinking the storage has no menu or nodes object to update.
    jpreset_unlinkall(x);
    jpreset_pattrstorage_detach(x);
    if (x->patcher)
        object_detach_byptr(&x->box.b_ob, x->patcher);
    if (x->slots) {
        // jpreset_slotlist gives the slotindex vector, so the records are freed while it still
        // exists. linklist_chuck then disposes of the list without touching the records again.
        for (t_preobj *slot : jpreset_slotlist(x))
            presets::preobj_free(slot);
        linklist_chuck(x->slots);
    }
    delete x->slotindex;
    x->slotindex = nullptr;
    jbox_free(&x->box);
    for (_linklist *l : {x->capturelist, x->nodeslist, x->menulist})
        if (l)
            linklist_chuck(l);
}

// Recalls the current slot again without sending its number out, unlike an int. Before any slot is
// current it does nothing.
void jpreset_bang(t_jpreset *x)
{
    if (x->current > 0)
        jpreset_recall(x, x->current, false);
}

void jpreset_int(t_jpreset *x, int64_t n) { jpreset_recall(x, static_cast<long>(n)); }

// The whole part picks a slot and the fraction mixes it with the next: 2.25 gives slots 2 and 3 at
// 0.25. A float without a fraction, such as 2.0, is an ordinary recall.
void jpreset_float(t_jpreset *x, double f)
{
    const double whole = static_cast<double>(static_cast<long>(f));
    const double t = f - whole;
    if (t == 0.0) {
        jpreset_recall(x, static_cast<long>(whole));
        return;
    }
    jpreset_execute_interp(x, static_cast<long>(whole), static_cast<long>(f + 1.0), t);
}

void jpreset_list(t_jpreset *x, symbol *, long argc, atom *argv)
{
    // A list counts as mixing weights only when it comes from a linked nodes object. From
    // elsewhere its numbers are ignored and it acts as a bang.
    if (!jpreset_fromnodes(x)) {
        jpreset_bang(x);
        return;
    }
    std::vector<atom> numbers(static_cast<size_t>(argc));
    // Each weight is packed into one float as slot number plus fraction, the slot being the
    // position in the list. The factor 0.9999 keeps a full weight inside its own slot: 1.0 in
    // first place gives 1.9999, where 2.0 would mean slot 2 with no weight.
    for (long i = 0; i < argc; ++i)
        atom_setfloat(&numbers[static_cast<size_t>(i)], static_cast<double>(i + 1) + atom_getfloat(argv + i) * 0.9999);
    jpreset_execute_interpmulti(x, argc, numbers.data());
}

// Any other message is taken as a slot name. The first slot with that name is recalled, so later
// duplicates cannot be reached by name, and an unknown name does nothing.
void jpreset_anything(t_jpreset *x, symbol *s, long, atom *)
{
    if (!s || s == _common_symbols->s_empty)
        return;
    const long count = jpreset_slotcount(x);
    object *storage = jpreset_storage(x);
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    // With a linked storage the names come from it and the box's own records are not looked at, so
    // count need not match the local list in that case.
    for (long n = 1; n <= count; ++n)
        if ((storage ? jpreset_slotname(x, n) : slots[static_cast<size_t>(n - 1)]->slotname) == s) {
            jpreset_recall(x, n);
            return;
        }
}

// The atoms are passed on unchanged, so they must already have the form jpreset_list builds, slot
// number plus weight as the fraction.
void jpreset_recallmulti(t_jpreset *x, symbol *, long argc, atom *argv) { jpreset_execute_interpmulti(x, argc, argv); }

void jpreset_store(t_jpreset *x, symbol *, long argc, atom *argv)
{
    if (argc < 1)
        return;
    // The name is optional: "store 3 verse" passes both, while "store 3" passes a null name.
    jpreset_store_internal(x, atom_getlong(argv), argc > 1 ? atom_getsym(argv + 1) : nullptr);
}

void jpreset_clearmsg(t_jpreset *x, int64_t n) { jpreset_clear(x, static_cast<long>(n)); }

// Slot -1 stands for all slots, so "clear -1" does the same as this message.
void jpreset_clearall(t_jpreset *x) { jpreset_clear(x, -1); }

void jpreset_setname(t_jpreset *x, symbol *, long argc, atom *argv)
{
    // The types are matched strictly: a float as slot number or a number as name makes the whole
    // message be ignored.
    if (x->busy || argc != 2 || atom_gettype(argv) != AT_LONG || atom_gettype(argv + 1) != AT_SYMBOL)
        return;
    long n = atom_getlong(argv);
    if (n < 0 || n > kPresetSlotsMax)
        return;
    // Slot 0 means the current slot. If there is none yet, slot 1 becomes current and takes the
    // name.
    if (n == 0) {
        if (x->current == 0)
            x->current = 1;
        n = x->current;
    }
    // Naming never creates a record, so a slot that has not been made yet is left alone.
    t_preobj *slot = jpreset_slot(x, n);
    if (!slot)
        return;
    slot->slotname = atom_getsym(argv + 1);
    jpreset_redraw(x);
    jpreset_updatemenus(x);
}

// This sets the file type and not a slot's name: jpreset_doread takes up to the first four
// characters as the type code for finding files. The empty symbol brings back the default type
// list.
void jpreset_name(t_jpreset *x, symbol *s) { x->filetype = s ? s : _common_symbols->s_empty; }

void jpreset_dump(t_jpreset *x)
{
    long n = 0;
    for (t_preobj *slot : jpreset_slotlist(x)) {
        object_post(&x->box.b_ob, "____slot %ld_____", ++n);
        presets::iteratemessages(presets::slot_dictionaries(slot),
                                 [x](_dictionary *d) { presets::dumpmessage(x, d); }, false);
    }
}

// The switch is shared by all preset boxes; the box that receives the message plays no part.
void jpreset_debug(t_jpreset *, int64_t on) { presets::preset_set_debug(on != 0); }

void jpreset_loadbang(t_jpreset *x) { jpreset_pendingwork(x); }

// Messages are sorted by sender: the box itself first, then the linked storage, then the patcher
// and other objects. The order matters because everything about the box's own records is skipped
// once a storage is named.
vorl_err jpreset_notify(t_jpreset *x, symbol *s, symbol *msg, void *sender, void *data)
{
    static symbol *const slot_modified = gensym("slot_modified"), *const name_changed = gensym("name_changed"),
                         *const maxdynamicnodes = gensym("maxdynamicnodes");
    if (sender == x)
        return jbox_notify(&x->box, s, msg, sender, data);
    t_jbox *storagebox = x->linkedstorage ? presets::box_of(x->linkedstorage) : nullptr;
    if (x->linkedstorage && sender == storagebox) {
        if (msg == slot_modified) {
            // The name is taken before detaching, so the link can be made anew even if detaching
            // changes the field.
            symbol *name = x->pattrstorage;
            jpreset_pattrstorage_detach(x);
            jpreset_pattrstorage_attach(x, name);
        } else if (msg == _common_symbols->s_modified) {
            long ac = 0;
            atom *av = nullptr;
            // One atom is a plain slot number, which also ends any display of weights. Three atoms
            // are two slots and the position between them, so 2, 3, 0.25 shows a quarter of the
            // way from 2 to 3.
            if (object_getvalueof(x->linkedstorage, &ac, &av) == 0) {
                if (ac == 1) {
                    x->current = atom_getlong(av);
                    x->displaymode = 0;
                    jpreset_redraw(x);
                } else if (ac == 3) {
                    jpreset_visualizeinterp(x, atom_getlong(av), atom_getlong(av + 1), atom_getfloat(av + 2));
                }
            }
            // object_getvalueof hands over the memory for the atoms, which the receiver has to
            // free.
            sysmem_freeptr(av);
        } else if (msg == _common_symbols->s_free) {
            // The storage is going away, so only the registration and the pointer are dropped. The
            // name in x->pattrstorage stays, which lets jpreset_storage link again later.
            object_detach_byptr(&x->box.b_ob, &storagebox->b_ob);
            x->linkedstorage = nullptr;
        }
        return VORL_ERR_NONE;
    }
    if (x->pattrstorage != _common_symbols->s_empty)
        return VORL_ERR_NONE;
    // Stored messages identify their boxes by id, so a renaming has to be carried into every slot,
    // or a recall would no longer find the renamed box.
    if (sender == x->patcher && msg == name_changed) {
        for (t_preobj *slot : jpreset_slotlist(x))
            presets::iteratemessages(presets::slot_dictionaries(slot),
                                     [x](_dictionary *d) { presets::updatemessageboxid(x, d); }, true);
    } else if (msg == _common_symbols->s_attr_modified && data) {
        symbol *attr = attr_getname(static_cast<_attr *>(data));
        if (attr == maxdynamicnodes)
            jpreset_nodes_notify(x, static_cast<object *>(sender), attr);
    }
    return VORL_ERR_NONE;
}

void jpreset_patchlineupdate(t_jpreset *x, object *, long kind, object *src, long outletnum, object *dst, long inletnum)
{
    // Only lines from the fifth outlet matter here. The list holds an object once however many
    // lines reach it, which is why its index is checked before appending.
    if (src == &x->box.b_ob && outletnum == 4 && dst) {
        if (kind == 1 && linklist_objptr2index(x->capturelist, dst) < 0)
            linklist_append(x->capturelist, dst);
        else if (kind == 0)
            linklist_chuckobject(x->capturelist, dst);
    }
    if (dst == &x->box.b_ob)
        jpreset_patchline_links(x, kind, src, outletnum, dst, inletnum);
}

void jpreset_assist(t_jpreset *, void *, long m, long a, char *s)
{
    // The caller's buffer must hold at least this many characters, as both texts are written with
    // this limit.
    constexpr size_t size = 512;
    if (m == 1) {
        std::snprintf(s, size, "Store or Recall Presets");
        return;
    }
    // The order follows outlets[0] to outlets[4]. For an outlet number outside that range the
    // buffer is left as it was.
    static const char *const texts[] = {"Connect to Objects to Include in a Preset", "Preset Number When Recalled",
                                        "Connect to Objects to Exclude From a Preset", "Preset Number When Stored",
                                        "Connect to Object to Capture Attributes"};
    if (a >= 0 && a < 5)
        std::snprintf(s, size, "%s", str_tr(texts[a]));
}

// Patchers of the old text form give the box's rectangle as arguments.
void jpreset_stdargs(t_jpreset *, _dictionary *d, long argc, atom *argv)
{
    if (!d)
        return;
    // At most the first four arguments are used, so anything after the rectangle is dropped.
    dictionary_appendatoms(d, box_sym("patching_rect"), argc < 4 ? argc : 4, argv);
    dictionary_appendlong(d, box_sym("bubblesize"), 8);
    dictionary_appendlong(d, box_sym("margin"), 4);
    dictionary_appendlong(d, box_sym("spacing"), 2);
}

void jpreset_jsave_method(t_jpreset *x, _dictionary *d) { jpreset_jsave(x, d); }

}  // namespace

void jpreset_initclass()
{
    if (g_class)
        return;
    presets::preobj_class();
    vorlclass *c = class_new("preset", as_method(jpreset_new), as_method(jpreset_free), sizeof(t_jpreset), nullptr,
                             AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    // This must come before add_attributes, which changes attributes that the box class supplies:
    // the fonts, "style" and "patching_rect".
    jbox_initclass(c, BOXF_FONTATTRS);
    add_attributes(c);
    class_addmethod(c, as_method(jpreset_bang), "bang", 0);
    class_addmethod(c, as_method(jpreset_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(jpreset_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(jpreset_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_recallmulti), "recallmulti", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_store), "store", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_clearmsg), "clear", AT_LONG, 0);
    class_addmethod(c, as_method(jpreset_clearall), "clearall", 0);
    class_addmethod(c, as_method(jpreset_setname), "setname", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_read), "read", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_write), "write", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpreset_name), "name", AT_SYMBOL, 0);
    class_addmethod(c, as_method(jpreset_dump), "dump", 0);
    class_addmethod(c, as_method(jpreset_debug), "debug", AT_LONG, 0);
    class_addmethod(c, as_method(jpreset_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpreset_jsave_method), "jsave", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpreset_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpreset_loadbang), "loadbang", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpreset_patchlineupdate), "patchlineupdate", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpreset_stdargs), "stdargs", AT_DIRECT, 0);
    // The views add the grid's painting and the mouse.
    run_class_registration(c);
    class_register(_common_symbols->s_box, c);
    // Set last, so g_class never names a class whose methods or attributes are still being added.
    g_class = c;
}

// jbox.cpp: the box header. jbox_initclass turns a class into a box class; jbox_new fills a box's
// header from the class's flags and the box dictionary, gives the box an id, links it into its patcher
// and registers it; jbox_ready completes it once the class has made its inlets and outlets; jbox_free
// tears it down. The count of boxes in existence is kept here.
#include "patcher/boxes/jbox.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/debug/vorldebug.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/boxes/jbox_attributes.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jbox_messages.h"
#include "patcher/boxes/jbox_order.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/owned.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

long jbox_init_context_flags = 0;

namespace {

vorl::debug::InstanceCounter g_box_count{"jbox_instances", "jbox_bytecount"};

// Names every box reads that the common symbols lack, looked up once rather than for every box.
symbol *s_nextfocus() { static symbol *const s = gensym("nextfocus"); return s; }
symbol *s_prevfocus() { static symbol *const s = gensym("prevfocus"); return s; }
symbol *s_boxtextinfo() { static symbol *const s = gensym("boxtextinfo"); return s; }
symbol *s_textjustification() { static symbol *const s = gensym("textjustification"); return s; }
symbol *s_jspainterfile() { static symbol *const s = gensym("jspainterfile"); return s; }
symbol *s_jboxview() { static symbol *const s = gensym("jboxview"); return s; }
symbol *s_ready() { static symbol *const s = gensym("ready"); return s; }

// The flag bytes that jbox_new takes from the box flags.
void set_flag_bytes(t_jbox *box, long flags)
{
    box->drawfirstin = (flags & BOXF_DRAWFIRSTIN) ? 1 : 0;
    box->drawframe = (flags & BOXF_NOFRAME) ? 0 : 1;
    box->drawinlast = (flags & BOXF_DRAWINLAST) ? 1 : 0;
    box->nogrow = (flags & BOXF_NOGROW) ? 1 : 0;
    box->growy = (flags & BOXF_GROWY) ? 1 : 0;
    box->growboth = (flags & BOXF_GROWBOTH) ? 1 : 0;
    box->ignoreclick = (flags & BOXF_IGNORECLICK) ? 1 : 0;
    box->canhilite = ((flags & BOXF_CANHILITE) || object_attr_get(box, s_nextfocus())) ? 1 : 0;
    box->background = (flags & BOXF_BACKGROUND) ? 1 : 0;
    box->mousedragdelta = (flags & BOXF_MOUSEDRAGDELTA) ? 1 : 0;
    box->ioletswhenlocked = (flags & BOXF_IOLETSWHENLOCKED) ? 1 : 0;
    box->fillframe = (flags & BOXF_FILLFRAME) ? 1 : 0;
}

// The defaults a new box takes from its patcher.
void set_defaults(t_jbox *box, _jpatcher *p, long flags)
{
    box->hidden = p->hidenext ? 1 : 0;
    box->varname = _common_symbols->s_empty;
    box->id = _common_symbols->s_empty;
    box->prototypename = _common_symbols->s_empty;
    set_flag_bytes(box, flags);
    box->color = {1.0, 1.0, 1.0, 1.0};
    box->useimagebuffer = 1;
    box->fontname = p->fontname;
    box->fontsize = static_cast<double>(static_cast<float>(p->fontsize));
    box->fontface = static_cast<uint8_t>(p->fontface);
    box->textjustification = p->textjustification;
    if (flags & BOXF_TEXT)
        box->text = binbuf_new();
    box->boxstate = p->visviews <= 0 ? JBOX_STATE_DEFERSIZING : 0;
}

// The patcher and the box dictionary from the constructor's arguments; false when no patcher is given.
bool find_patcher_and_dictionary(t_jbox *box, long argc, atom *argv, _jpatcher **patcher, _dictionary **d)
{
    vorlclass *c = object_class(box);
    object *p = nullptr;
    if (c->flags & CLASS_FLAG_NEWDICTIONARY) {
        *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
        if (!*d || dictionary_getobject(*d, _common_symbols->s_pound_P, &p) != 0 || !p) {
            object_error(&box->b_ob, "no patcher in box dictionary constructor");
            return false;
        }
    } else {
        if (argc >= 1 && argv && atom_gettype(argv) == AT_OBJECT)
            p = static_cast<object *>(atom_getobj(argv));
        *d = argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT ? static_cast<_dictionary *>(atom_getobj(argv + 1))
                                                              : dictionary_prototypefromclass(c);
    }
    if (!p || object_classname(p) != _common_symbols->s_jpatcher)
        return false;
    *patcher = reinterpret_cast<_jpatcher *>(p);
    return true;
}

// The box text, from "text" or the "text" of the sub-dictionary "textfield".
const char *dictionary_text(_dictionary *d)
{
    const char *text = nullptr;
    if (dictionary_getstring(d, _common_symbols->s_text, &text) == 0 && text)
        return text;
    object *field = nullptr;
    if (dictionary_getdictionary(d, _common_symbols->s_textfield, &field) == 0 && field &&
        dictionary_getstring(reinterpret_cast<_dictionary *>(field), _common_symbols->s_text, &text) == 0)
        return text;
    return nullptr;
}

// A dictionary without "patching_rect" takes its "rect", or the class prototype's.
void complete_patching_rect(t_jbox *box, _dictionary *d)
{
    if (dictionary_hasentry(d, _common_symbols->s_patching_rect))
        return;
    long count = 0;
    atom *rect = nullptr;
    if (dictionary_getatoms(d, _common_symbols->s_rect, &count, &rect) != 0 || !rect) {
        _dictionary *prototype = dictionary_prototypefromclass(object_class(box));
        if (!prototype || dictionary_getatoms(prototype, _common_symbols->s_rect, &count, &rect) != 0 || !rect)
            return;
    }
    dictionary_appendatoms(d, _common_symbols->s_patching_rect, count, rect);
}

bool has_sized_presentation_rect(_dictionary *d)
{
    long count = 0;
    atom *rect = nullptr;
    return dictionary_getatoms(d, _common_symbols->s_presentation_rect, &count, &rect) == 0 && rect && count >= 4 &&
           atom_getfloat(rect + 2) > 0.0 && atom_getfloat(rect + 3) > 0.0;
}

// Where a box reads its attributes: its dictionary, else its class's prototype. Most keys a box reads
// are in neither, and such a key is passed over without the lookups that setting it would make to
// find it missing (the class's extra table, then the prototype). A box asks for some twenty keys
// while its dictionary holds a handful and the prototype mostly none, so the keys of both are gathered
// once, at the first question (after the box has completed its dictionary), and each question, of an
// attribute or of a number or name the box reads, is a look along those few; making the box writes no
// key into either after that. Past sixteen keys, each question asks both dictionaries instead.
class Source {
public:
    Source(_dictionary *box_dictionary, _dictionary *class_prototype) : d(box_dictionary), prototype(class_prototype) {}

    bool holds(symbol *key) const
    {
        if (count_ < 0)
            gather();
        if (count_ > kKept)
            return dictionary_hasentry(d, key) || (prototype && dictionary_hasentry(prototype, key));
        return std::find(keys_.begin(), keys_.begin() + count_, key) != keys_.begin() + count_;
    }

    _dictionary *const d;
    _dictionary *const prototype;

private:
    static constexpr int kKept = 16;

    static long add_key(_dictionary_entry *entry, void *source)
    {
        auto *self = static_cast<const Source *>(source);
        if (self->count_ < kKept)
            self->keys_[static_cast<size_t>(self->count_)] = dictionary_entry_getkey(entry);
        ++self->count_;
        return 0;
    }
    void gather() const
    {
        count_ = 0;
        for (_dictionary *from : {d, prototype})
            if (from && count_ <= kKept)
                dictionary_funall(from, vorl::as_method(add_key), const_cast<Source *>(this));
    }

    mutable std::array<symbol *, kKept> keys_{};
    mutable int count_ = -1;  // the keys gathered, more than kKept when they did not fit; -1 before
};

void apply(t_jbox *box, const Source &from, symbol *key)
{
    if (from.holds(key))
        dictionary_getattribute(from.d, key, key, &box->b_ob);
}

// Only attributes the class has are applied, so that a missing one is no error.
void apply_if_present(t_jbox *box, const Source &from, symbol *key)
{
    if (from.holds(key) && object_attr_get(box, key))
        dictionary_getattribute(from.d, key, key, &box->b_ob);
}

// The number the box dictionary holds under the key, 0 without one; a key the box's keys lack is not
// looked for.
long dictionary_long(const Source &from, symbol *key)
{
    long value = 0;
    if (from.holds(key))
        dictionary_getlong(from.d, key, &value);
    return value;
}

void apply_dictionary(t_jbox *box, const Source &from)
{
    const common_symbols_table &s = *_common_symbols;
    for (symbol *key : {s.s_patching_rect, s.s_patching_position, s.s_presentation})
        apply(box, from, key);
    if (has_sized_presentation_rect(from.d))
        apply(box, from, s.s_presentation_rect);
    for (symbol *key : {s.s_presentation_position, s.s_hint, s.s_hidden})
        apply(box, from, key);
    for (symbol *key : {s.s_fontname, s.s_fontface, s.s_fontsize, s.s_color, s.s_varname})
        apply(box, from, key);
}

void apply_later_dictionary(t_jbox *box, const Source &from)
{
    const common_symbols_table &s = *_common_symbols;
    for (symbol *key : {s.s_background, s.s_ignoreclick, s.s_boxalpha, s.s_annotation, s.s_hinttrack})
        apply_if_present(box, from, key);
    symbol *prototypename = nullptr;
    if (from.holds(s.s_prototypename) && dictionary_getsym(from.d, s.s_prototypename, &prototypename) == 0 &&
        prototypename)
        box->prototypename = prototypename;
}

// The sizes kept for a box made while its patcher has no visible view, applied when it is shown.
void keep_text_sizes(t_jbox *box, const Source &from)
{
    auto *sizes = static_cast<int64_t *>(sysmem_newptrclear(3 * sizeof(int64_t)));
    if (!sizes)
        return;
    sizes[0] = dictionary_long(from, _common_symbols->s_fixwidth);
    sizes[1] = dictionary_long(from, _common_symbols->s_linecount);
    sizes[2] = dictionary_long(from, _common_symbols->s_presentation_linecount);
    object_obex_storeflags(box, s_boxtextinfo(), reinterpret_cast<object *>(sizes), HASHTAB_FLAG_MEMORY);
}

// The box takes the id its dictionary gave when no box of the patcher has it, else a new one; the
// replacement is recorded for the cords and groups pasted with it.
void assign_id(t_jbox *box, _jpatcher *p, symbol *given)
{
    if (given && given != _common_symbols->s_empty && !jpatcher_getboxfromid(p, given)) {
        box->id = given;
        return;
    }
    box->id = jpatcher_newobjid(p);
    if (given && given != _common_symbols->s_empty)
        jpatcher_appendnamechange(p, given, box->id);
}

// Moves the box just before the box of that id in the patcher's list.
void order_before(t_jbox *box, _jpatcher *p, symbol *before_id)
{
    t_jbox *before = before_id ? jpatcher_getboxfromid(p, before_id) : nullptr;
    if (!before || before == box)
        return;
    linklist_chuckobject(p->boxes, box);
    const long at = linklist_objptr2index(p->boxes, before);
    if (at < 0) {
        linklist_insertindex(p->boxes, box, 0);
        return;
    }
    linklist_insertindex(p->boxes, box, at);
    jpatcher_boxnotify(p, box, _common_symbols->s_zorder);
}

// The dictionary's (or else the class prototype's) justification; without either, the patcher's,
// through the justification rule.
void apply_justification(t_jbox *box, const Source &from)
{
    const bool given = from.holds(s_textjustification());
    if (from.d)
        apply_if_present(box, from, s_textjustification());
    if (!given)
        jbox_settextjustification(box, box->textjustification);
}

// The text field shows the box's text: the buffer's, else the dictionary's own.
void fill_textfield(t_jbox *box, _dictionary *d)
{
    if (box->text) {
        jbox_updatetextfield(box);
        return;
    }
    const char *text = d ? dictionary_text(d) : nullptr;
    if (text && text[0])
        interface_textfield_settext(box->textfield, text);
}

// A box shown at once fits its width to its text and re-lines as its dictionary says.
void size_to_text(t_jbox *box, const Source &from)
{
    if (dictionary_long(from, _common_symbols->s_fixwidth) && zgetfn(box, _common_symbols->s_bfixwidth))
        jbox_bfixwidth(box, 0, nullptr);
    if (box->growboth)
        return;
    jbox_reline(box, _common_symbols->s_patching_rect, dictionary_long(from, _common_symbols->s_linecount));
    if (box->presentation)
        jbox_reline(box, _common_symbols->s_presentation_rect,
                    dictionary_long(from, _common_symbols->s_presentation_linecount));
}

bool registered_in_box(symbol *class_name)
{
    return class_name != _common_symbols->s_newobj && class_name != _common_symbols->s_message &&
           class_name != _common_symbols->s_comment;
}

}  // namespace

namespace vorl::patcher {

long box_instances() { return g_box_count.count(); }

}  // namespace vorl::patcher

void jbox_initclass(vorlclass *c, long flags)
{
    if (!c)
        return;
    class_set_ui(c);
    if (flags & BOXF_MULTITOUCH)
        class_set_multitouch(c);
    class_obexoffset_set(c, offsetof(t_jbox, obex));
    vorl::patcher::add_box_attributes(c, flags);
    vorl::patcher::add_box_messages(c);
    vorl::patcher::add_box_iolet_methods(c);
    vorl::patcher::add_box_text_methods(c, flags);
    jbox_init_context_flags = flags;
    run_class_registration_with_name(c, "jbox");
}

int64_t jbox_new(t_jbox *box, long flags, long argc, atom *argv)
{
    object *newest = g_vorl_newest.load(std::memory_order_acquire);
    std::memset(&box->patcher, 0, sizeof(t_jbox) - offsetof(t_jbox, patcher));
    _jpatcher *p = nullptr;
    _dictionary *d = nullptr;
    if (!find_patcher_and_dictionary(box, argc, argv, &p, &d))
        return -2;
    object_obex_store(box, _common_symbols->s_pound_B, &box->b_ob);
    object_obex_store(box, _common_symbols->s_pound_P, &p->p_ob);
    box->patcher = &p->p_ob;
    set_defaults(box, p, flags);
    // The box's style comes before its own values, which naming a style would make inherited again.
    vorlcore_init_object_style(&box->b_ob);
    vorlcore_process_object_style(&box->b_ob, d);
    symbol *given_id = nullptr;
    symbol *before_id = nullptr;
    bool front = false;
    const Source from{d, dictionary_prototypefromclass(object_class(box))};
    if (d) {
        const char *text = dictionary_text(d);
        const bool parsed_text = text && box->text;
        const std::vector<atom> arguments = vorl::patcher::patcher_arguments(p);
        if (parsed_text) {
            symbol *vorlclass_name = nullptr;
            dictionary_getsym(d, _common_symbols->s_vorlclass, &vorlclass_name);
            box->objecttext = vorlclass_name == _common_symbols->s_newobj ? 1 : 0;
            char *copy = const_cast<char *>(text);
            binbuf_text(box->text, &copy, static_cast<long>(std::strlen(text)));
            jbox_freeze_replaced_text(box, text, arguments);
        }
        jbox_freeze_replaced_arguments(box, d, parsed_text || (flags & BOXF_TEXTFIELD), arguments);
        complete_patching_rect(box, d);
        apply_dictionary(box, from);
        dictionary_getsym(d, _common_symbols->s_id, &given_id);
        apply_later_dictionary(box, from);
        if (from.holds(_common_symbols->s_orderbefore))
            dictionary_getsym(d, _common_symbols->s_orderbefore, &before_id);
        front = dictionary_long(from, _common_symbols->s_orderfront) != 0;
        for (symbol *key : {s_nextfocus(), s_prevfocus()})
            apply_if_present(box, from, key);
        if (box->boxstate & JBOX_STATE_DEFERSIZING)
            keep_text_sizes(box, from);
    }
    assign_id(box, p, given_id);
    jbox_read_pending_attributes(box, d);
    if (flags & BOXF_TEXTFIELD) {
        // The field's constructor takes typed atoms: its owner and, optionally, a dictionary.
        atom owner;
        atom_setobj(&owner, box);
        box->textfield = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_textfield, 1, &owner);
    }
    apply_justification(box, from);
    if (box->textfield)
        fill_textfield(box, d);
    if (d) {
        for (symbol *key : {_common_symbols->s_textcolor, s_jspainterfile()})
            apply_if_present(box, from, key);
        if (!(box->boxstate & JBOX_STATE_DEFERSIZING))
            size_to_text(box, from);
    }
    jpatcher_linkbox(p, box);
    if (before_id)
        order_before(box, p, before_id);
    else if (front)
        jbox_bringtofront(box);
    g_vorl_newest.store(newest, std::memory_order_release);
    if (registered_in_box(object_classname(box))) {
        object_register(_common_symbols->s_box, symbol_unique(), &box->b_ob);
        if (object_class(box)->flags & CLASS_FLAG_NEWDICTIONARY)
            object_attach_byptr(&box->b_ob, &box->b_ob);
    }
    g_box_count.made(static_cast<long>(sysmem_ptrsize(box)));
    return 0;
}

void jbox_ready(t_jbox *box)
{
    if (!box || !box->patcher)
        return;
    jbox_io(box);
    jbox_apply_pending_attributes(box);
    if (box->textfield)
        object_attr_setlong(box->textfield, s_ready(), 1);
    object_obex_autostimulate_set(&box->b_ob, 1);
    jbox_validaterects(box);
    jpatcher_boxnotify(reinterpret_cast<_jpatcher *>(box->patcher), box, _common_symbols->s_newobject);
    _common_symbols->s_g_vorl_newest_box->thing = box;
    box->boxstate |= JBOX_STATE_READY;
}

void jbox_free(t_jbox *box)
{
    if (!box)
        return;
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    // A patcher being freed has freed its cords already; a box freed on its own takes its cords along.
    if (p && !p->teardown)
        jpatchline_freeattached(p, box);
    jbox_freependingoutletcalls(box);
    if (p) {
        jpatcher_boxnotify(p, box, _common_symbols->s_free);
        jpatcher_unlinkbox(p, box);
    }
    object *view = nullptr;
    if (object_obex_lookup(box, s_jboxview(), &view) == 0 && view) {
        object_obex_chuck(box, s_jboxview());
        object_free(view);
    }
    jbox_free_frozen_text(box);
    if (_common_symbols->s_g_vorl_newest_box->thing == box)
        _common_symbols->s_g_vorl_newest_box->thing = nullptr;
    vorl::patcher::free_owned(box->textfield);
    vorl::patcher::free_owned(box->text);
    vorl::patcher::free_owned_block(box->annotation);
    vorl::patcher::free_owned_block(box->hint);
    // An object box mirrors its held object's chains; they are the held object's to free.
    if (box->object && box->object != &box->b_ob) {
        box->b_ob.inlets = nullptr;
        box->b_ob.outlets = nullptr;
    }
    if (p) {
        box->patcher = nullptr;
        g_box_count.freed(static_cast<long>(sysmem_ptrsize(box)));
    }
}

object *jbox_getobject(t_jbox *box) { return box && box->object ? box->object : reinterpret_cast<object *>(box); }

symbol *jbox_getclassname(t_jbox *box) { return object_classname(jbox_getobject(box)); }

char jbox_get_bogus(t_jbox *box) { return box ? box->bogus : 0; }

object *jbox_get_jboxview(t_jbox *box)
{
    object *view = nullptr;
    object_obex_lookup(box, s_jboxview(), &view);
    return view;
}

symbol *jbox_get_id(t_jbox *box) { return box ? box->id : nullptr; }

object *jbox_get_patcher(t_jbox *box) { return box ? box->patcher : nullptr; }

// jpatcher_paste.cpp: the contents of a patcher dictionary made in a patcher: its boxes through their
// classes (a placeholder keeps the place of a box whose class cannot be made), then its cords, whose
// ends are found through the ids the pasted boxes actually received.
#include "patcher/editing/jpatcher_paste.h"

#include <vector>

#include "files/loader/consumed_document.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/cords/jbogus_iolets.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_style_conflicts.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/model/symbol_binding.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

symbol *s_appversion() { static symbol *const s = gensym("appversion"); return s; }

symbol *s_pound_PD() { static symbol *const s = gensym("#PD"); return s; }

constexpr int64_t collective_load_context = 10;

using vorl::patcher::Binding;

// Answers null for an atom that is not an object, a null object or an object of another class, so
// callers can hand it unchecked elements from a file and skip whatever comes back null.
_dictionary *as_dictionary(const atom *a)
{
    if (atom_gettype(a) != AT_OBJECT)
        return nullptr;
    auto *x = static_cast<object *>(atom_getobj(a));
    return x && object_classname(x) == _common_symbols->s_dictionary ? reinterpret_cast<_dictionary *>(x) : nullptr;
}

// The entry of that name when it is a dictionary, else the dictionary itself.
_dictionary *inner_or_self(_dictionary *d, symbol *key)
{
    // The result is borrowed either way: it is the caller's dictionary or one held inside it, so
    // nobody frees it separately.
    object *inner = nullptr;
    if (dictionary_getdictionary(d, key, &inner) == 0 && inner)
        return reinterpret_cast<_dictionary *>(inner);
    return d;
}

// The atoms of an array entry, copied so that making boxes may change the dictionary meanwhile.
std::vector<atom> array_of(_dictionary *d, const char *key)
{
    // A missing or unreadable entry gives an empty list, which makes the loops over it do nothing.
    // The copy is shallow: its atoms still point at the same element dictionaries.
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(d, sym(key), &count, &atoms) != 0 || !atoms)
        return {};
    return {atoms, atoms + count};
}

// A hub holder's saved parameters go to its hub before its boxes are made, so that each box finds its
// parameter's names by its box path; the patcher's arguments take the places of "#1" to "#9" first.
void restore_parameters(_jpatcher *p, _dictionary *d)
{
    object *entry = nullptr;
    // A patcher that is not its own hub holder stops here, so parameters saved in it are left
    // alone.
    if (dictionary_getdictionary(d, sym("parameters"), &entry) != 0 || !entry || jpatcher_get_hubholder(p) != p)
        return;
    object *hub = jpatcher_gethub(p, 1);
    if (!hub)
        return;
    // The arguments are put into a clone, so the document keeps its "#1" to "#9" as written.
    _dictionary *parameters = dictionary_clone(reinterpret_cast<_dictionary *>(entry));
    std::vector<atom> arguments = vorl::patcher::patcher_arguments(p);
    if (!arguments.empty()) {
        long count = 0;
        symbol **keys = nullptr;
        if (dictionary_getkeys(parameters, &count, &keys) == 0 && keys) {
            for (long i = 0; i < count; ++i)
                dictionary_replaceargs(parameters, keys[i], static_cast<long>(arguments.size()), arguments.data(), '#',
                                       0, nullptr, nullptr);
            dictionary_freekeys(parameters, count, keys);
        }
    }
    // The clone is freed straight after this call, so the hub has to take what it needs from it
    // before returning.
    object_method(hub, sym("restorefromdictionary"), parameters);
    object_free(parameters);
}

// A document that its load drops gives up each element's dictionary once its box or cord is made.
// With clashing styles, each new box that names one keeps the look the paste gave it.
void paste_boxes(_jpatcher *p, _dictionary *d, bool styles_clashed)
{
    std::vector<atom> boxes = array_of(d, "boxes");
    _atomarray *consumed = vorl::loader::consumed_array(d, _common_symbols->s_boxes);
    // The count is an upper bound: elements that are not dictionaries are counted here but skipped
    // in the loop.
    jpatcher_expectboxes(p, static_cast<long>(boxes.size()));
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!as_dictionary(&boxes[i]))
            continue;
        // Starts as a null object, because jpatcher_newobject returns early without touching the
        // atom when it fails; the style check below relies on that.
        atom made;
        atom_setobj(&made, nullptr);
        jpatcher_newobject(p, nullptr, 1, &boxes[i], &made);
        if (styles_clashed && atom_getobj(&made))
            jpatcher_checkstylename(p, reinterpret_cast<t_jbox *>(atom_getobj(&made)));
        // The index is the same in the copied atoms and in the consumed array, so giving up an
        // element must not shift the later ones. An element is given up even when no box came of
        // it.
        if (consumed)
            vorl::loader::give_up(consumed, static_cast<long>(i));
    }
}

// Elements need no check here, since jpatcher_newpatchline ignores those that hold no "patchline"
// dictionary.
void paste_cords(_jpatcher *p, _dictionary *d)
{
    std::vector<atom> cords = array_of(d, "lines");
    _atomarray *consumed = vorl::loader::consumed_array(d, _common_symbols->s_lines);
    for (size_t i = 0; i < cords.size(); ++i) {
        jpatcher_newpatchline(p, _common_symbols->s_newpatchline, 1, &cords[i], nullptr);
        if (consumed)
            vorl::loader::give_up(consumed, static_cast<long>(i));
    }
}

// Puts back, in place of the values the constructor replaced, what the box dictionary held before.
void restore_replaced_arguments(_dictionary *box)
{
    // The replaced values lie in a dictionary inside the box dictionary, under the same keys they
    // had there. If the box now has "text" as "cycle~ 440" and the inner one has "text" as "cycle~
    // #1", the box gets "cycle~ #1" back.
    object *replaced = nullptr;
    if (dictionary_getdictionary(box, _common_symbols->s_replaced_args, &replaced) != 0 || !replaced)
        return;
    auto *r = reinterpret_cast<_dictionary *>(replaced);
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(r, &count, &keys) == 0 && keys) {
        for (long i = 0; i < count; ++i) {
            long ac = 0;
            atom *av = nullptr;
            if (dictionary_getatoms(r, keys[i], &ac, &av) == 0 && av)
                dictionary_appendatoms(box, keys[i], ac, av);
        }
        // The keys go back to the inner dictionary while it still exists; the deletion below must
        // come last because it takes that dictionary away.
        dictionary_freekeys(r, count, keys);
    }
    dictionary_deleteentry(box, _common_symbols->s_replaced_args);
}

// Step 3 of making a box: the class of that name in the patcher's namespace, whatever its case.
t_jbox *make_through_class(_jpatcher *p, symbol *class_name, _dictionary *box)
{
    vorlclass *c = class_findbyname_casefree(p->classnamespace, class_name);
    if (!c)
        return nullptr;
    // The class's own spelling is used from here on, since the name in the dictionary may differ
    // from it in case.
    symbol *name = class_nameget(c);
    // "#D" names the box dictionary while the box is made, for constructors that ask how they are made.
    const vorl::patcher::Binding construction_dictionary(_common_symbols->s_pound_D, box);
    // There are two constructor conventions. A class with this flag gets one atom, the box
    // dictionary, and finds its patcher in it under "#P"; any other class gets the patcher and the
    // dictionary as two atoms.
    if (c->flags & CLASS_FLAG_NEWDICTIONARY) {
        dictionary_appendobject(box, _common_symbols->s_pound_P, &p->p_ob);
        atom a;
        atom_setobj(&a, box);
        object *made = object_new_typed(p->classnamespace, name, 1, &a);
        // Taken out without being freed, and also when construction failed, so that the box
        // dictionary never goes on to the placeholder or back to the document with a patcher
        // inside.
        dictionary_chuckentry(box, _common_symbols->s_pound_P);
        // This too runs after a failure, so a placeholder is made from the arguments as they were
        // written and not from the substituted ones.
        restore_replaced_arguments(box);
        return reinterpret_cast<t_jbox *>(made);
    }
    atom av[2];
    atom_setobj(av, p);
    atom_setobj(av + 1, box);
    return reinterpret_cast<t_jbox *>(object_new_typed(p->classnamespace, name, 2, av));
}

// Step 4: a placeholder needs a rectangle; a position alone gets the placeholder's size.
void complete_rect_for_placeholder(_dictionary *box)
{
    // An existing rectangle wins. Otherwise a position of 30 50 becomes the rectangle 30 50 100
    // 20; with fewer than two coordinates the dictionary stays as it is.
    long count = 0;
    atom *position = nullptr;
    if (dictionary_hasentry(box, _common_symbols->s_patching_rect) ||
        dictionary_getatoms(box, _common_symbols->s_patching_position, &count, &position) != 0 || count < 2 || !position)
        return;
    atom rect[4] = {position[0], position[1]};
    atom_setfloat(rect + 2, 100.0);
    atom_setfloat(rect + 3, 20.0);
    dictionary_appendatoms(box, _common_symbols->s_patching_rect, 4, rect);
}

}  // namespace

// Answers 0 whether or not a cord was made. The result atom is written only on success, so a
// caller who wants to know must set it to null beforehand.
long jpatcher_newpatchline(_jpatcher *p, symbol *, long argc, atom *argv, atom *rv)
{
    _dictionary *holder = argc >= 1 && argv ? as_dictionary(argv) : nullptr;
    object *inner = nullptr;
    if (!p || !holder || dictionary_getdictionary(holder, _common_symbols->s_patchline, &inner) != 0 || !inner)
        return 0;
    atom av[2];
    atom_setobj(av, p);
    atom_setobj(av + 1, inner);
    object *cord = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatchline, 2, av);
    if (cord && rv)
        atom_setobj(rv, cord);
    return 0;
}

long jpatcher_pastefromdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return -1;
    // Read once and kept, so that the begin here and the end at the bottom stay paired; there is
    // no return between them.
    const bool in_collective = p->vol > 0;
    if (in_collective)
        eventcontext_begin(collective_load_context, 0, 0, p);
    // A map already in place belongs to whoever put it there and is left for them. Only a map made
    // here is freed here, after the boxes, the cords and the notification are done with it.
    const bool own_map = !p->namechanges;
    if (own_map)
        p->namechanges = dictionary_new();
    _dictionary *working = inner_or_self(d, _common_symbols->s_patcher);
    {
        // The braces limit how long "#PD" names this dictionary and how long the style conflict
        // scope lasts; both end before the name map is freed.
        const Binding document(s_pound_PD(), working);
        // The fallback is written into the dictionary that was passed in, so the caller's document
        // gains the entry. A version already there is kept.
        if (!dictionary_hasentry(working, s_appversion()))
            dictionary_appenddictionary(working, s_appversion(), reinterpret_cast<object *>(jpatcher_fallback_version()));
        restore_parameters(p, working);
        // A top patcher's mappings follow its parameters, before its boxes exist.
        parameters_interface()->map_fromdictionary(&p->p_ob, working);
        const vorl::patcher::StyleConflictScope style_conflicts;
        // Styles are defined before the boxes, because paste_boxes has to know whether there was a
        // clash while it makes each one.
        long clashed = 0;
        jpatcher_definestylesfromdictionary(p, working, &clashed);
        paste_boxes(p, working, clashed != 0);
        paste_cords(p, working);
        jboxgroup_restorefromdictionary(p, working);
        // Sent while the name map is still in place, so that a receiver can consult it.
        object_notify(p, _common_symbols->s_name_changed, nullptr);
    }
    if (own_map) {
        object_free(p->namechanges);
        p->namechanges = nullptr;
    }
    if (in_collective)
        eventcontext_end();
    return 0;
}

// The source is written out completely before anything is pasted, so source and target may be the
// same patcher.
long jpatcher_pastefrompatcher(_jpatcher *p, _jpatcher *source)
{
    if (!p || !source)
        return -1;
    _dictionary *document = dictionary_new();
    jpatcher_appendtodictionary(source, document);
    _dictionary *contents = inner_or_self(document, _common_symbols->s_patcher);
    _dictionary *copy = dictionary_new();
    // Only these two entries are carried over. The source's parameters, styles and groups
    // therefore stay behind, and restore_parameters finds nothing to do.
    for (const char *key : {"boxes", "lines"}) {
        long count = 0;
        atom *atoms = nullptr;
        if (dictionary_getatoms(contents, sym(key), &count, &atoms) == 0)
            dictionary_appendatoms(copy, sym(key), count, atoms);
    }
    jpatcher_pastefromdictionary(p, copy);
    object_free(copy);
    object_free(document);
    return 0;
}

long jpatcher_pastefrombinbuf(_jpatcher *p, binbuf *b, long flag)
{
    if (!p || !b)
        return -1;
    const Binding named(_common_symbols->s_patcher, p);
    const Binding current(_common_symbols->s_pound_P, p);
    // Without the flag, "#PO" is bound to what it already names, which changes nothing but lets
    // one declaration serve both cases. All three bindings last until the function returns.
    const Binding outer(gensym("#PO"), flag ? p : gensym("#PO")->thing);
    // No receiver is passed, so the messages in the buffer name their own; the bindings above are
    // what lead them to this patcher.
    binbuf_eval(b, 0, nullptr, nullptr);
    return 0;
}

long jpatcher_newobject(_jpatcher *p, symbol *, long argc, atom *argv, atom *rv)
{
    if (!p || argc < 1 || !argv)
        return -1;
    // Holds for both forms below, so constructors and message methods alike can find the patcher
    // through "#P".
    const Binding patcher(_common_symbols->s_pound_P, p);
    t_jbox *box = nullptr;
    if (_dictionary *d = as_dictionary(argv)) {
        _dictionary *box_dictionary = inner_or_self(d, _common_symbols->s_box);
        symbol *class_name = nullptr;
        // Without a class name there is nothing for a placeholder to stand for, so this fails
        // outright. An unknown class name does get a placeholder.
        if (dictionary_getsym(box_dictionary, _common_symbols->s_vorlclass, &class_name) != 0 || !class_name)
            return -1;
        box = make_through_class(p, class_name, box_dictionary);
        if (!box) {
            complete_rect_for_placeholder(box_dictionary);
            box = jpatcher_makejuibogus(p, class_name, box_dictionary);
        }
        // Only boxes made from a dictionary are shifted here; the message form below leaves the
        // position to the method it calls.
        if (box)
            jpatcher_offsetobject(p, box);
    } else if (atom_gettype(argv) == AT_SYMBOL) {
        atom made;
        atom_setobj(&made, nullptr);
        // The first atom is the message name and the rest are its arguments, sent to the patcher
        // itself.
        object_method_typed(p, atom_getsym(argv), argc - 1, argv + 1, &made);
        // The method may have answered something other than an object, so the type is checked
        // before the atom is read as a box.
        box = atom_gettype(&made) == AT_OBJECT ? static_cast<t_jbox *>(atom_getobj(&made)) : nullptr;
        if (!box)
            return -1;
    } else {
        return -1;
    }
    // The box is recorded only when the caller asks for the result; without a result atom the last
    // new box, the log and the hidden flag stay untouched. If even the placeholder failed, the
    // atom receives null although the return is 0.
    if (rv) {
        atom_setobj(rv, box);
        if (box)
            jpatcher_recordnewbox(p, box);
    }
    jpatcher_workspace_recoveredits(p, box);
    return 0;
}

t_jbox *jpatcher_makejuibogus(_jpatcher *p, symbol *class_name, _dictionary *box)
{
    // Works on a clone, so "#P" and "realclass" never reach the caller's dictionary. A null
    // dictionary gives a placeholder described by those two entries alone.
    _dictionary *copy = box ? dictionary_clone(box) : dictionary_new();
    dictionary_appendobject(copy, _common_symbols->s_pound_P, &p->p_ob);
    dictionary_appendsym(copy, _common_symbols->s_realclass, class_name);
    atom a;
    atom_setobj(&a, copy);
    auto *placeholder = reinterpret_cast<t_jbox *>(object_new_typed(_common_symbols->s_box, _common_symbols->s_juibogus, 1, &a));
    // The dictionary would free the objects it holds: the patcher is only lent to it.
    dictionary_chuckentry(copy, _common_symbols->s_pound_P);
    object_free(copy);
    if (placeholder) {
        placeholder->bogus = 1;
        jbogus_makeiolets(placeholder, box);
    }
    // The error is attached to the placeholder when there is one, otherwise to the patcher.
    object_error(placeholder ? &placeholder->b_ob : &p->p_ob, "%s: no such object", class_name ? class_name->name : "");
    return placeholder;
}

void jpatcher_offsetobject(_jpatcher *p, t_jbox *box)
{
    // With a zero offset no rectangle is set at all.
    if (!p || !box || (p->pasteoffset[0] == 0.0 && p->pasteoffset[1] == 0.0))
        return;
    // Size is kept and only the position moves: with an offset of 20 20, a box at 100 50 sized 60
    // by 22 goes to 120 70 at the same size.
    const t_rect &r = box->patching_rect;
    jbox_setrect(box, _common_symbols->s_patching_rect, r.x + p->pasteoffset[0], r.y + p->pasteoffset[1], r.width, r.height);
    const t_rect &q = box->presentation_rect;
    // A presentation rectangle with no width or no height counts as absent and is not shifted.
    if (q.width != 0.0 && q.height != 0.0)
        jbox_setrect(box, _common_symbols->s_presentation_rect, q.x + p->pasteoffset[0], q.y + p->pasteoffset[1], q.width,
                     q.height);
}

void jpatcher_recordnewbox(_jpatcher *p, t_jbox *box)
{
    p->lastnewbox = &box->b_ob;
    if (p->newobjectslog) {
        void *last = nullptr;
        // Only the last entry is compared, so recording A, A, B, A logs A, B, A. On an empty log
        // the pointer stays null and the box is appended.
        linklist_last(p->newobjectslog, &last);
        if (last != box)
            linklist_append(p->newobjectslog, box);
    }
    // The flag is only ever set here, so a box that was saved hidden stays hidden when the switch
    // is off.
    if (p->hidenext)
        box->hidden = 1;
}

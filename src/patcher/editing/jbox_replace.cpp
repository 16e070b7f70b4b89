// jbox_replace.cpp: "replace": a box made from a box dictionary takes the place of each target box,
// with the target's id (so its cords reconnect), its scripting name, its position, its place in the
// drawing order and, when asked, its appearance. The target's cords are written before it goes and
// pasted back with the new box.
#include <initializer_list>
#include <vector>

#include "patcher/cords/jpatcher_connections.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

_dictionary *dictionary_in(const atom *a)
{
    if (atom_gettype(a) != AT_OBJECT)
        return nullptr;
    auto *x = static_cast<object *>(atom_getobj(a));
    return x && object_classname(x) == _common_symbols->s_dictionary ? reinterpret_cast<_dictionary *>(x) : nullptr;
}

// The replacement: the "box" of the first element of "boxes".
_dictionary *replacement_of(_dictionary *d)
{
    object *array = nullptr;
    long count = 0;
    atom *elements = nullptr;
    if (!d || dictionary_getatomarray(d, gensym("boxes"), &array) != 0 || !array)
        return nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &elements);
    _dictionary *first = count > 0 ? dictionary_in(elements) : nullptr;
    object *box = nullptr;
    return first && dictionary_getdictionary(first, _common_symbols->s_box, &box) == 0 && box
               ? reinterpret_cast<_dictionary *>(box)
               : nullptr;
}

// The width and height of a rectangle entry, when it has both and neither is 0.
bool size_of(_dictionary *d, symbol *key, double size[2])
{
    long count = 0;
    atom *values = nullptr;
    if (dictionary_getatoms(d, key, &count, &values) != 0 || count < 4 || !values)
        return false;
    size[0] = atom_getfloat(values + 2);
    size[1] = atom_getfloat(values + 3);
    return size[0] != 0 && size[1] != 0;
}

void put_floats(_dictionary *d, symbol *key, std::initializer_list<double> values)
{
    std::vector<atom> atoms(values.size());
    size_t i = 0;
    for (double v : values)
        atom_setfloat(&atoms[i++], v);
    dictionary_deleteentry(d, key);
    dictionary_appendatoms(d, key, static_cast<long>(atoms.size()), atoms.data());
}

void put_long(_dictionary *d, symbol *key, long value)
{
    dictionary_deleteentry(d, key);
    dictionary_appendlong(d, key, value);
}

void put_text(_dictionary *d, const char *key, const char *text)
{
    if (text && *text) {
        dictionary_deleteentry(d, gensym(key));
        dictionary_appendstring(d, gensym(key), text);
    }
}

// What the replacement takes from the target: id, scripting name and, with the flag, its appearance.
void take_identity(_dictionary *box, t_jbox *target, bool keep_appearance)
{
    dictionary_deleteentry(box, _common_symbols->s_id);
    dictionary_appendsym(box, _common_symbols->s_id, target->id);
    if (target->varname && target->varname != _common_symbols->s_empty) {
        dictionary_deleteentry(box, _common_symbols->s_varname);
        dictionary_appendsym(box, _common_symbols->s_varname, target->varname);
    }
    if (!keep_appearance)
        return;
    put_text(box, "annotation", target->annotation);
    put_text(box, "hint", target->hint);
    put_long(box, _common_symbols->s_background, target->background);
    put_long(box, _common_symbols->s_hidden, target->hidden);
    put_long(box, gensym("ignoreclick"), target->ignoreclick);
}

struct Sizes {
    bool patching = false;
    bool presentation = false;
    double patching_size[2] = {};
    double presentation_size[2] = {};
};

// The target's position with the replacement's size, or the position alone.
void take_place(_dictionary *box, t_jbox *target, const Sizes &sizes)
{
    static symbol *const patching_position = gensym("patching_position");
    static symbol *const presentation_position = gensym("presentation_position");
    const t_rect &at = target->patching_rect;
    if (sizes.patching) {
        put_floats(box, _common_symbols->s_patching_rect, {at.x, at.y, sizes.patching_size[0], sizes.patching_size[1]});
    } else {
        dictionary_deleteentry(box, _common_symbols->s_patching_rect);
        put_floats(box, patching_position, {at.x, at.y});
    }
    if (!target->presentation) {
        dictionary_deleteentry(box, _common_symbols->s_presentation);
        dictionary_deleteentry(box, _common_symbols->s_presentation_rect);
        return;
    }
    const t_rect &shown = target->presentation_rect;
    const double *size = sizes.presentation ? sizes.presentation_size : sizes.patching ? sizes.patching_size : nullptr;
    if (size) {
        put_floats(box, _common_symbols->s_presentation_rect, {shown.x, shown.y, size[0], size[1]});
    } else {
        dictionary_deleteentry(box, _common_symbols->s_presentation_rect);
        put_floats(box, presentation_position, {shown.x, shown.y});
    }
    put_long(box, _common_symbols->s_presentation, 1);
}

// The new box goes where the target was in the drawing order: before the box that follows it.
void take_order(_jpatcher *p, _dictionary *box, t_jbox *target)
{
    static symbol *const orderbefore = gensym("orderbefore");
    static symbol *const orderfront = gensym("orderfront");
    dictionary_deleteentry(box, orderbefore);
    dictionary_deleteentry(box, orderfront);
    void *next = nullptr;
    if (linklist_next(p->boxes, target, &next) == 0 && next)
        dictionary_appendsym(box, orderbefore, static_cast<t_jbox *>(next)->id);
    else
        dictionary_appendlong(box, orderfront, 1);
}

// The target's cords as {"patchline": ...} dictionaries in an array under "lines"; the caller frees
// the dictionaries (the array does not own them) once they are pasted.
std::vector<object *> take_cords(_jpatcher *p, _dictionary *d, t_jbox *target)
{
    static symbol *const lines = gensym("lines");
    atom named;
    atom_setobj(&named, target);
    long count = 0;
    atom *cords = nullptr;
    atom *written = nullptr;
    std::vector<object *> entries;
    dictionary_deleteentry(d, lines);
    if (jpatcher_getsemiconnectedlines(p, 1, &named, &count, &cords) == 0 && count > 0 &&
        jpatcher_linestodictionaries(p, count, cords, &written) == 0) {
        dictionary_appendatomarray(d, lines, reinterpret_cast<object *>(atomarray_new(count, written)));
        for (long i = 0; i < count; ++i)
            if (object *entry = static_cast<object *>(atom_getobj(written + i)))
                entries.push_back(entry);
    }
    sysmem_freeptr(cords);
    sysmem_freeptr(written);
    return entries;
}

// The queued command holds its own copy of the dictionary, since the caller may free its own at once.
void replace_later(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    jpatcher_replace(p, s, argc, argv);
    object_free(atom_getobj(argv));
}

}  // namespace

long jpatcher_replace(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    _dictionary *d = argc >= 2 && argv ? dictionary_in(argv) : nullptr;
    _dictionary *replacement = replacement_of(d);
    if (!p || !replacement)
        return -1;
    long first = 1;
    const bool keep_appearance = atom_gettype(argv + 1) == AT_LONG && atom_getlong(argv + 1) != 0;
    if (atom_gettype(argv + 1) == AT_LONG)
        first = 2;
    Sizes sizes;
    sizes.patching = size_of(replacement, _common_symbols->s_patching_rect, sizes.patching_size);
    sizes.presentation = size_of(replacement, _common_symbols->s_presentation_rect, sizes.presentation_size);
    // Off the main thread the whole command waits for the main thread, where the target is removed
    // before the new box takes its id.
    if (!systhread_ismainthread()) {
        std::vector<atom> queued(argv, argv + argc);
        atom_setobj(queued.data(), dictionary_clone(d));
        if (!defer_low(p, vorl::as_method(replace_later), s, static_cast<short>(argc), queued.data()))
            object_free(atom_getobj(queued.data()));
        return 0;
    }
    long result = -1;
    for (long i = first; i < argc; ++i) {
        t_jbox *target = jpatcher_ownboxfromatom(p, argv + i);
        if (!target || !target->id)
            continue;
        const std::vector<object *> cords = take_cords(p, d, target);
        take_identity(replacement, target, keep_appearance);
        take_place(replacement, target, sizes);
        take_order(p, replacement, target);
        atom gone;
        atom_setobj(&gone, target);
        if (jpatcher_remove(p, _common_symbols->s_remove, 1, &gone) == 0)
            result = jpatcher_pastefromdictionary(p, d);
        dictionary_deleteentry(d, gensym("lines"));
        for (object *entry : cords)
            object_free(entry);
        if (result != 0)
            break;
    }
    return result;
}

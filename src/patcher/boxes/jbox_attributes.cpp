// jbox_attributes.cpp: the attributes that jbox_initclass gives every box class. They describe the box,
// not the object in it: its rectangles, names, font, colours, flags and read-only views of its inlets
// and outlets. Each carries the attribute attribute "jboxattr" set to 1; the setters here refuse a
// wrong count or type with -1 and leave the box unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "patcher/boxes/jbox_attributes.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

namespace {

// Access codes of the box attributes.
enum : long {
    // Each code reaches an attribute through access(), which ors BOX_ATTRIBUTE into it unless told
    // otherwise: SET_ONLY, 0x101, is registered as 0x10000101.
    OPEN = 0,
    SET_ONLY = 0x101,
    READ_ONLY = 0x302,
    USER_READ_ONLY = 0x202,
    INTERNAL = 0x300,
    BOX_ATTRIBUTE = 0x10000000
};

using getter = long (*)(t_jbox *, void *, long *, atom **);
using setter = long (*)(t_jbox *, void *, long, atom *);

// gensym gives one symbol per text, so results can be compared by pointer, as face_from_symbol
// does.
symbol *sym(const char *text) { return gensym(text); }

_jpatcher *patcher_of(t_jbox *box) { return reinterpret_cast<_jpatcher *>(box->patcher); }

void notify_patcher(t_jbox *box, const char *message)
{
    // A box outside a patcher has nobody to tell. The setters still store their values then, and
    // only the message is dropped.
    if (box->patcher)
        jpatcher_boxnotify(patcher_of(box), box, sym(message));
}

// Adds the attribute and marks it as a box attribute.
void add(vorlclass *c, void *attribute, const char *name)
{
    // The attribute has to be in the class first, because the second call finds it there by name.
    // The name must therefore be the one the attribute was created with.
    class_addattr(c, static_cast<object *>(attribute));
    class_attr_addattr_parse(c, name, "jboxattr", _common_symbols->s_long, 0, "1");
}

// The access code with the box-attribute flag, which "opaque" and three others go without.
long access(long code, bool flagged = true) { return flagged ? code | long{BOX_ATTRIBUTE} : code; }

// The offset names a field of t_jbox whose C type must match the type symbol. Accessors are
// optional: valuepopup, for example, passes neither and relies on the offset alone.
void add_scalar(vorlclass *c, const char *name, symbol *type, long code, long offset, setter set = nullptr,
                getter get = nullptr, bool flagged = true)
{
    add(c, attr_offset_new(name, type, access(code, flagged), as_method(get), as_method(set), offset), name);
}

// Size counts doubles, not bytes, and they must lie next to each other from offset on, as the
// members of a rectangle or a colour do.
void add_array(vorlclass *c, const char *name, long size, long code, long offset, setter set = nullptr,
               getter get = nullptr)
{
    add(c,
        attr_offset_array_new(name, _common_symbols->s_float64, size, access(code), as_method(get), as_method(set), 0,
                              offset),
        name);
}

// An attribute without a field: its getter and setter do all the work.
void add_computed(vorlclass *c, const char *name, symbol *type, long code, setter set, getter get)
{
    // With no offset to fall back on, a null accessor needs a matching code: "rect" has no getter
    // and is SET_ONLY, "numinlets" has no setter and is READ_ONLY.
    add(c, attribute_new(name, type, access(code), as_method(get), as_method(set)), name);
}

// The value is text that gets parsed, so a value with a space in it needs inner quotes, as "bold
// italic" has in the list for fontface.
void attribute_attribute(vorlclass *c, const char *name, const char *key, symbol *type, const char *value)
{
    class_attr_addattr_parse(c, name, key, type, 0, value);
}

void saved(vorlclass *c, const char *name) { attribute_attribute(c, name, "save", _common_symbols->s_long, "1"); }

void saved_with_default(vorlclass *c, const char *name, const char *value)
{
    // The default is registered as a long, so this suits the 0 or 1 flags. The presentation
    // rectangle registers its float64 default separately.
    saved(c, name);
    attribute_attribute(c, name, "default", _common_symbols->s_long, value);
}

// The same flag selects the field here and the attribute name in rect_name. The two must agree,
// since values read from one are written back under the other.
t_rect *rect_of(t_jbox *box, bool presentation) { return presentation ? &box->presentation_rect : &box->patching_rect; }

symbol *rect_name(bool presentation) { return sym(presentation ? "presentation_rect" : "patching_rect"); }

// Replaces the values of the rectangle from `first` on by the atoms (at most `limit`) and applies it.
long replace_rect_values(t_jbox *box, bool presentation, long first, long limit, long ac, atom *av)
{
    // No atoms at all is an error, but fewer than limit is not: a position given as the single
    // value 50 changes x and keeps y.
    if (!av || ac < 1)
        return -1;
    // Working on a copy keeps the values that the atoms do not cover, so a new position leaves
    // width and height as they were.
    t_rect r = *rect_of(box, presentation);
    // The order of these pointers gives first its meaning: 0 starts at x, 2 starts at width.
    double *values[] = {&r.x, &r.y, &r.width, &r.height};
    // For a size, first is 2 and limit is 2, so atoms 0 and 1 land in width and height. Atoms past
    // the limit are ignored, and the test against 4 keeps the index inside the array.
    for (long i = 0; i < std::min(ac, limit) && first + i < 4; ++i)
        *values[first + i] = atom_getfloat(av + i);
    // The field is not written here; jbox_setrect receives the complete rectangle together with
    // the name that says which of the two it is.
    jbox_setrect(box, rect_name(presentation), r.x, r.y, r.width, r.height);
    return 0;
}

long set_presentation_rect(t_jbox *box, void *, long ac, atom *av) { return replace_rect_values(box, true, 0, 4, ac, av); }
long set_patching_rect(t_jbox *box, void *, long ac, atom *av) { return replace_rect_values(box, false, 0, 4, ac, av); }
long set_presentation_position(t_jbox *box, void *, long ac, atom *av)
{
    return replace_rect_values(box, true, 0, 2, ac, av);
}
long set_patching_position(t_jbox *box, void *, long ac, atom *av) { return replace_rect_values(box, false, 0, 2, ac, av); }

long set_size(t_jbox *box, bool presentation, long ac, atom *av)
{
    // Unlike a position, a size needs exactly two values; a lone width is refused.
    if (ac != 2 || !av)
        return -1;
    return replace_rect_values(box, presentation, 2, 2, ac, av);
}
long set_presentation_size(t_jbox *box, void *, long ac, atom *av) { return set_size(box, true, ac, av); }
long set_patching_size(t_jbox *box, void *, long ac, atom *av) { return set_size(box, false, ac, av); }

long set_both_sizes(t_jbox *box, void *, long ac, atom *av)
{
    // Both calls check the same atoms, so a bad count fails here, before either rectangle has
    // changed, and the second call cannot leave the pair half set.
    if (set_size(box, true, ac, av) != 0)
        return -1;
    return set_size(box, false, ac, av);
}

long set_both_positions(t_jbox *box, void *, long ac, atom *av)
{
    // As with the sizes, the first call settles whether the atoms are acceptable. With a single
    // atom, both rectangles change x and keep their own y.
    if (replace_rect_values(box, true, 0, 2, ac, av) != 0)
        return -1;
    return replace_rect_values(box, false, 0, 2, ac, av);
}

long set_rect(t_jbox *box, void *, long ac, atom *av)
{
    for (bool presentation : {true, false}) {
        // Unusable atoms fail on the first pass, so neither rectangle has been touched when -1 is
        // returned.
        if (replace_rect_values(box, presentation, 0, 4, ac, av) != 0)
            return -1;
        // The caller set "rect", but the values that changed belong to two other attributes, so
        // each is announced under its own name.
        object_notify(box, _common_symbols->s_attr_modified, object_attr_get(box, rect_name(presentation)));
    }
    return 0;
}

long get_presentation_rect(t_jbox *box, void *, long *ac, atom **av)
{
    // The values come from jbox_rect_as_attribute and not straight from the field, which is why
    // this rectangle has a getter while patching_rect is registered without one.
    const t_rect &r = *jbox_rect_as_attribute(box, _common_symbols->s_presentation_rect);
    const double values[] = {r.x, r.y, r.width, r.height};
    return out_doubles(values, 4, ac, av);
}

long set_presentation(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const char value = atom_getlong(av) != 0 ? 1 : 0;
    // Only a real change touches the rectangle. Sending 1 to a box already in the presentation
    // keeps the place it was given there.
    if (value != box->presentation) {
        box->presentation = value;
        if (value) {
            // A box entering the presentation starts where it lies in the patch: a patching
            // rectangle of 20 30 100 22 becomes its presentation rectangle too.
            const t_rect r = box->patching_rect;
            jbox_setrect(box, rect_name(true), r.x, r.y, r.width, r.height);
        } else {
            // Leaving clears the rectangle to its registered default of four zeros. The former
            // place is lost, and switching presentation on again starts from the patching
            // rectangle.
            box->presentation_rect = {0.0, 0.0, 0.0, 0.0};
        }
    }
    // This goes out even when the value was already set, unlike the message of set_background.
    notify_patcher(box, "presentation");
    return 0;
}

long get_vorlclass(t_jbox *box, void *, long *ac, atom **av) { return out_symbol(jbox_getclassname(box), ac, av); }
long get_object(t_jbox *box, void *, long *ac, atom **av) { return out_object(jbox_getobject(box), ac, av); }

// The box next to this one in its patcher's list (step 1 after, -1 before), or null. The list's cursor
// settles on the neighbour, so walking the boxes one neighbour at a time costs no search of the list.
object *neighbour(t_jbox *box, long step)
{
    _jpatcher *p = patcher_of(box);
    // Starts as null, so a box without a patcher, or whose patcher has no list of boxes, is
    // answered with null.
    void *found = nullptr;
    if (p && p->boxes)
        (step > 0 ? linklist_next : linklist_prev)(p->boxes, box, &found);
    return static_cast<object *>(found);
}
long get_nextobject(t_jbox *box, void *, long *ac, atom **av) { return out_object(neighbour(box, 1), ac, av); }
long get_prevobject(t_jbox *box, void *, long *ac, atom **av)
{
    return out_object(neighbour(box, -1), ac, av);
}

// A char flag stored as 0 or 1 that tells the patcher it changed.
long store_flag(t_jbox *box, char *field, const char *message, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *field = atom_getlong(av) != 0 ? 1 : 0;
    // The patcher is told on each accepted call, even if the flag already had this value.
    notify_patcher(box, message);
    return 0;
}
long set_hidden(t_jbox *box, void *, long ac, atom *av) { return store_flag(box, &box->hidden, "hidden", ac, av); }
long set_opaque(t_jbox *box, void *, long ac, atom *av) { return store_flag(box, &box->opaque, "opaque", ac, av); }
long set_useimagebuffer(t_jbox *box, void *, long ac, atom *av)
{
    return store_flag(box, &box->useimagebuffer, "useimagebuffer", ac, av);
}

long set_background(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const char value = atom_getlong(av) != 0 ? 1 : 0;
    // Setting the same value again is silent, so the patcher hears only of real changes.
    if (value != box->background) {
        box->background = value;
        notify_patcher(box, "background");
    }
    return 0;
}

long set_ignoreclick(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // The old value is needed after the field is overwritten, to notice that the flag is being
    // switched off.
    const char previous = box->ignoreclick;
    box->ignoreclick = atom_getlong(av) != 0 ? 1 : 0;
    notify_patcher(box, "ignoreclick");
    // Annotation is disabled while clicks are ignored. Going from 1 to 0 must also get here, to
    // enable it again; only 0 to 0 has nothing to do.
    if (box->ignoreclick || previous)
        object_attr_setdisabled(box, sym("annotation"), box->ignoreclick);
    return 0;
}

// Font changes keep the other two font fields and the box's proportions (jbox_textsizing.h).
long set_fontname(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    symbol *name = atom_getsym(av);
    // The assignment is handed over as a function, so that jbox_fontchange decides when the field
    // changes. Assigning before the call would hide the old font from it.
    jbox_fontchange(box, _common_symbols->s_fontname, [box, name] { box->fontname = name; });
    return 0;
}

long set_fontsize(t_jbox *box, void *, long ac, atom *av)
{
    // Whole numbers and floats are both accepted, and atom_getfloat turns either into the size; a
    // symbol is refused.
    if (ac < 1 || !av || (atom_gettype(av) != AT_LONG && atom_gettype(av) != AT_FLOAT))
        return -1;
    jbox_setfontsize(box, atom_getfloat(av));
    return 0;
}

uint8_t face_from_symbol(symbol *s)
{
    if (s == sym("bold"))
        return 1;
    if (s == sym("italic"))
        return 2;
    if (s == sym("bold_italic"))
        return 3;
    // Any other name, "regular" included, means the plain face.
    return 0;
}

long set_fontface(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // Starting from the current face means that an atom which is neither a number nor a symbol
    // leaves it as it is.
    uint8_t face = box->fontface;
    if (atom_gettype(av) == AT_LONG)
        face = static_cast<uint8_t>(atom_getlong(av));
    else if (atom_gettype(av) == AT_SYMBOL)
        face = face_from_symbol(atom_getsym(av));
    jbox_fontchange(box, _common_symbols->s_fontface, [box, face] { box->fontface = face; });
    return 0;
}

long set_textjustification(t_jbox *box, void *, long ac, atom *av)
{
    // Only the number of the justification is accepted here, not its name.
    if (ac < 1 || !av || atom_gettype(av) != AT_LONG)
        return -1;
    jbox_settextjustification(box, atom_getlong(av));
    return 0;
}

// Text held as an owned C string ("hint", "annotation"): read as a symbol, set from one symbol atom.
long get_text(const char *text, long *ac, atom **av) { return out_symbol(text ? sym(text) : nullptr, ac, av); }

long store_text(char **field, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    const char *text = atom_getsym(av)->name;
    // One more than strlen, so that the copy below includes the terminating zero.
    const size_t length = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(length)));
    // Nothing has been freed yet, so when memory runs out the box keeps its old text and the
    // caller gets -4.
    if (!copy)
        return -4;
    std::memcpy(copy, text, length);
    // The field owns its text, so the old one is released here, and only once the copy is
    // complete.
    sysmem_freeptr(*field);
    *field = copy;
    return 0;
}

long get_hint(t_jbox *box, void *, long *ac, atom **av) { return get_text(box->hint, ac, av); }
long set_hint(t_jbox *box, void *, long ac, atom *av) { return store_text(&box->hint, ac, av); }
long get_annotation(t_jbox *box, void *, long *ac, atom **av) { return get_text(box->annotation, ac, av); }
long set_annotation(t_jbox *box, void *, long ac, atom *av)
{
    // The patcher hears of an annotation only after it was stored; a refused atom or failed
    // allocation returns first. A hint is stored the same way but sends no message.
    if (long err = store_text(&box->annotation, ac, av))
        return err;
    notify_patcher(box, "annotation");
    return 0;
}

long set_color(t_jbox *box, void *, long ac, atom *av)
{
    // One value is a palette index, three are red, green and blue, and a fourth is alpha. Two
    // values fit neither form and are refused.
    if (!av || (ac != 1 && ac < 3))
        return -1;
    // The index is held to -1 to 16 and then raised by one, so 3 looks up entry 4, 20 looks up 17
    // and -5 looks up 0. Components in the other branch are stored as given, without scaling.
    if (ac == 1)
        set_jrgba_from_boxcolor_index(std::clamp<long>(atom_getlong(av), -1, 16) + 1, &box->color);  // past the palette alike
    else
        box->color = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2),
                      ac >= 4 ? atom_getfloat(av + 3) : 1.0};
    notify_patcher(box, "color");
    return 0;
}

// The older "color" message: a palette index through the patcher's box-colour table, or components
// over 255 where they are above 1.
void legacy_color(t_jbox *box, symbol *, long ac, atom *av)
{
    atom rgba[4];
    // The range is narrower than in set_color: 0 to 15 becomes 1 to 16, so 20 looks up entry 16
    // here.
    if (ac == 1) {
        t_jrgba c;
        set_jrgba_from_boxcolor_index(std::clamp<long>(atom_getlong(av), 0, 15) + 1, &c);
        atom_setfloat(rgba, c.red);
        atom_setfloat(rgba + 1, c.green);
        atom_setfloat(rgba + 2, c.blue);
        atom_setfloat(rgba + 3, c.alpha);
    } else if (ac >= 3) {
        for (int i = 0; i < 3; ++i) {
            // Each component is judged by itself: 255 128 0 becomes 1, about 0.502 and 0. A value
            // of exactly 1 counts as full intensity and not as 1 of 255.
            const double value = atom_getfloat(av + i);
            atom_setfloat(rgba + i, value > 1.0 ? value / 255.0 : value);
        }
        // Alpha is never divided by 255; without a fourth value the colour is opaque.
        atom_setfloat(rgba + 3, ac >= 4 ? atom_getfloat(av + 3) : 1.0);
    } else {
        return;
    }
    // Going through the attribute makes set_color store the value and tell the patcher. Four
    // floats are passed in every case, so set_color takes them as components and not as a palette
    // index.
    object_attr_setvalueof(box, sym("color"), 4, rgba);
}

// The first name "requested[n]" (n from 1) that no other box has; null when this box has one already.
symbol *unique_name(_jpatcher *p, t_jbox *box, symbol *requested)
{
    // A long name is cut to 511 bytes before the number is added.
    std::string base(requested->name, std::min<size_t>(std::strlen(requested->name), 511));
    // A trailing bracket is dropped so that numbers do not pile up: "osc[3]" gives the base "osc"
    // and then "osc[1]", not "osc[3][1]". A bracket in the middle, as in "a[1]b", stays.
    const size_t bracket = base.rfind('[');
    if (!base.empty() && base.back() == ']' && bracket != std::string::npos)
        base.resize(bracket);
    // Counting from 1 reuses the lowest free number: with "osc[1]" and "osc[3]" taken, the answer
    // is "osc[2]". The loop ends because a patcher holds a finite number of named boxes.
    for (long counter = 1;; ++counter) {
        symbol *candidate = gensym((base + "[" + std::to_string(counter) + "]").c_str());
        t_jbox *holder = jpatcher_getnamedbox(p, candidate);
        if (!holder)
            return candidate;
        // Reaching the box's own name means that all lower numbers belong to others, so the name
        // it has is already the right one.
        if (holder == box)
            return nullptr;
    }
}

long set_varname(t_jbox *box, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    symbol *requested = atom_getsym(av);
    // Repeating the current name sends no messages and starts no search.
    if (requested == box->varname)
        return 0;
    _jpatcher *p = patcher_of(box);
    symbol *chosen = requested;
    // Names are unique only within a patcher; a box without one takes the requested name
    // unchecked.
    t_jbox *holder = p ? jpatcher_getnamedbox(p, requested) : nullptr;
    if (holder && holder != box) {
        // If another box is "osc" and this one is already "osc[1]", asking for "osc" yields null.
        // The box then keeps "osc[1]", and the call still succeeds.
        chosen = unique_name(p, box, requested);
        if (!chosen)
            return 0;
        // Recorded only when the box gets a name other than the one asked for, pairing the
        // requested name with the one chosen.
        jpatcher_appendnamechange(p, requested, chosen);
    }
    // This must precede the assignment, so that whoever receives "varname_unset" still finds the
    // old name in the box. A box that had no name skips it.
    if (box->varname && box->varname->name[0])
        notify_patcher(box, "varname_unset");
    box->varname = chosen;
    // Sent after the assignment, so the receiver reads the new name from the box.
    notify_patcher(box, "varname_set");
    return 0;
}

long get_numinlets(t_jbox *box, void *, long *ac, atom **av) { return out_long(jbox_numinlets(box), ac, av); }
long get_numoutlets(t_jbox *box, void *, long *ac, atom **av) { return out_long(jbox_numoutlets(box), ac, av); }

long get_outlettype(t_jbox *box, void *, long *ac, atom **av)
{
    const long count = jbox_numoutlets(box);
    // A box without outlets succeeds with no atoms, and *av is left as the caller passed it.
    if (count <= 0) {
        *ac = 0;
        return 0;
    }
    if (long err = out_atoms(count, ac, av))
        return err;
    for (long i = 0; i < count; ++i) {
        symbol *type = outlet_gets2(static_cast<outlet *>(jbox_getoutlet(box, i)), nullptr, nullptr);
        // An outlet without a type still fills its place with the empty symbol, so that atom i
        // describes outlet i.
        atom_setsym(*av + i, type ? type : _common_symbols->s_empty);
    }
    return 0;
}

// The text buffer's atoms with separators and dollar arguments turned into symbols.
// The text colour and the editing state live in the box's text field; a box without one has neither.
long get_textcolor(t_jbox *box, void *, long *ac, atom **av)
{
    // Reading without a text field succeeds with no atoms, whereas setting the colour in that case
    // fails with -1.
    if (!box->textfield) {
        *ac = 0;
        return 0;
    }
    return object_attr_getvalueof(box->textfield, sym("textcolor"), ac, av);
}

long set_textcolor(t_jbox *box, void *, long ac, atom *av)
{
    // All four components are required here; a missing alpha is not filled in as set_color does.
    if (ac < 4 || !av || !box->textfield)
        return -1;
    return object_attr_setvalueof(box->textfield, sym("textcolor"), ac, av);
}

long get_editactive(t_jbox *box, void *, long *ac, atom **av)
{
    return out_long(box->textfield ? object_attr_getlong(box->textfield, sym("isediting")) : 0, ac, av);
}

long get_boxatoms(t_jbox *box, void *, long *ac, atom **av)
{
    if (!box->text)
        return -1;
    // The number of atoms is known only after the whole buffer has been walked, and out_atoms
    // needs it up front, so they are gathered here first.
    std::vector<atom> atoms;
    // binbuf_getatom moves both positions forward itself. They must start at zero and be left
    // alone between calls; the loop ends at its first nonzero result.
    long type_index = 0;
    long value_offset = 0;
    atom a;
    while (binbuf_getatom(box->text, &type_index, &value_offset, &a) == 0) {
        switch (atom_gettype(&a)) {
        case AT_SEMICOLON: atom_setsym(&a, sym(";")); break;
        case AT_COMMA: atom_setsym(&a, sym(",")); break;
        // The number is followed by a space, so argument 1 becomes the symbol "$1 ". The symbol
        // form in the next case adds none: "name" becomes "$name".
        case AT_DOLLAR: atom_setsym(&a, sym(("$" + std::to_string(a.value.longval) + " ").c_str())); break;
        case AT_DOLLAR_SYMBOL: atom_setsym(&a, sym((std::string("$") + a.value.sym->name).c_str())); break;
        default: break;
        }
        atoms.push_back(a);
    }
    if (long err = out_atoms(static_cast<long>(atoms.size()), ac, av))
        return err;
    std::copy(atoms.begin(), atoms.end(), *av);
    return 0;
}

void add_rectangles(vorlclass *c)
{
    symbol *const f64 = _common_symbols->s_float64;
    // One value cannot describe two rectangles that may differ, so "rect" can be set but has no
    // getter. The same goes for "position" and "size" below.
    add_computed(c, "rect", f64, SET_ONLY, set_rect, nullptr);
    add_array(c, "presentation_rect", 4, OPEN, offsetof(t_jbox, presentation_rect), set_presentation_rect,
              get_presentation_rect);
    attribute_attribute(c, "presentation_rect", "default", f64, "0. 0. 0. 0.");
    add_array(c, "patching_rect", 4, OPEN, offsetof(t_jbox, patching_rect), set_patching_rect);
    add_computed(c, "position", f64, SET_ONLY, set_both_positions, nullptr);
    // Shares the offset of the whole rectangle but covers only two doubles, which are x and y.
    add_array(c, "presentation_position", 2, OPEN, offsetof(t_jbox, presentation_rect), set_presentation_position);
    add_array(c, "patching_position", 2, OPEN, offsetof(t_jbox, patching_rect), set_patching_position);
    add_computed(c, "size", f64, SET_ONLY, set_both_sizes, nullptr);
    // Skipping two doubles lands on width and height. This relies on t_rect holding x, y, width
    // and height in that order; reordering it would break the position and size attributes.
    add_array(c, "presentation_size", 2, OPEN, offsetof(t_jbox, presentation_rect) + 2 * sizeof(double),
              set_presentation_size);
    add_array(c, "patching_size", 2, OPEN, offsetof(t_jbox, patching_rect) + 2 * sizeof(double), set_patching_size);
    // The position and size attributes have no storage of their own, so each names the rectangle
    // it is a view of.
    attribute_attribute(c, "presentation_position", "alias", _common_symbols->s_symbol, "presentation_rect");
    attribute_attribute(c, "patching_position", "alias", _common_symbols->s_symbol, "patching_rect");
    attribute_attribute(c, "presentation_size", "alias", _common_symbols->s_symbol, "presentation_rect");
    attribute_attribute(c, "patching_size", "alias", _common_symbols->s_symbol, "patching_rect");
    attribute_attribute(c, "patching_size", "min", f64, "10. 10.");
}

void add_font(vorlclass *c, long flags)
{
    // Either flag brings the whole group, including textcolor, boxatoms and editactive. Their
    // accessors therefore have to cope with a box that has no text field or no text.
    if (!(flags & (BOXF_TEXTFIELD | BOXF_FONTATTRS)))
        return;
    add_scalar(c, "fontname", _common_symbols->s_symbol, OPEN, offsetof(t_jbox, fontname), set_fontname);
    add_scalar(c, "fontface", _common_symbols->s_char, OPEN, offsetof(t_jbox, fontface), set_fontface);
    add_scalar(c, "fontsize", _common_symbols->s_float64, OPEN, offsetof(t_jbox, fontsize), set_fontsize);
    for (const char *name : {"fontname", "fontface", "fontsize"}) {
        saved(c, name);
        attribute_attribute(c, name, "paint", _common_symbols->s_long, "1");
    }
    // The order matters: the places 0 to 3 in this list are the numbers that face_from_symbol
    // returns and that the field stores.
    attribute_attribute(c, "fontface", "enumvals", _common_symbols->s_symbol, "regular bold italic \"bold italic\"");
    add_computed(c, "textcolor", _common_symbols->s_float64, OPEN, set_textcolor, get_textcolor);
    saved(c, "textcolor");
    attribute_attribute(c, "textcolor", "paint", _common_symbols->s_long, "1");
    add_computed(c, "boxatoms", _common_symbols->s_atom, USER_READ_ONLY, nullptr, get_boxatoms);
    add_computed(c, "editactive", _common_symbols->s_char, USER_READ_ONLY, nullptr, get_editactive);
}

void add_descriptions(vorlclass *c, long flags)
{
    symbol *const char_type = _common_symbols->s_char;
    if (flags & BOXF_TEXTJUSTIFICATION) {
        add_scalar(c, "textjustification", char_type, OPEN, offsetof(t_jbox, textjustification),
                   set_textjustification);
        saved(c, "textjustification");
    }
    add_computed(c, "hint", _common_symbols->s_symbol, OPEN, set_hint, get_hint);
    add_scalar(c, "valuepopup", char_type, OPEN, offsetof(t_jbox, valuepopup));
    saved_with_default(c, "valuepopup", "0");
    add_scalar(c, "valuepopuplabel", char_type, OPEN, offsetof(t_jbox, valuepopuplabel));
    saved_with_default(c, "valuepopuplabel", "0");
    if (flags & BOXF_COLOR) {
        add_array(c, "color", 4, OPEN, offsetof(t_jbox, color), set_color);
        saved(c, "color");
    }
    add_computed(c, "nextobject", _common_symbols->s_object, READ_ONLY, nullptr, get_nextobject);
    add_computed(c, "prevobject", _common_symbols->s_object, READ_ONLY, nullptr, get_prevobject);
    add_scalar(c, "varname", _common_symbols->s_symbol, OPEN, offsetof(t_jbox, varname), set_varname);
    // The id cannot be set through this attribute, yet it is marked to be saved with the box.
    add_scalar(c, "id", _common_symbols->s_symbol, READ_ONLY, offsetof(t_jbox, id));
    saved(c, "id");
}

void add_flags(vorlclass *c, long flags)
{
    symbol *const char_type = _common_symbols->s_char;
    add_scalar(c, "canhilite", char_type, READ_ONLY, offsetof(t_jbox, canhilite));
    add_scalar(c, "background", char_type, OPEN, offsetof(t_jbox, background), set_background);
    saved_with_default(c, "background", "0");
    // With this flag the class fixes the setting: the attribute becomes read-only, its default
    // turns to 1, annotation is disabled below, and inspectors leave ignoreclick out.
    const bool fixed_ignoreclick = (flags & BOXF_IGNORECLICK) != 0;
    add_scalar(c, "ignoreclick", char_type, fixed_ignoreclick ? READ_ONLY : OPEN, offsetof(t_jbox, ignoreclick),
               set_ignoreclick);
    saved_with_default(c, "ignoreclick", fixed_ignoreclick ? "1" : "0");
    add_scalar(c, "drawfirstin", char_type, READ_ONLY, offsetof(t_jbox, drawfirstin));
    add_scalar(c, "growy", char_type, READ_ONLY, offsetof(t_jbox, growy));
    add_scalar(c, "growboth", char_type, READ_ONLY, offsetof(t_jbox, growboth));
    add_scalar(c, "nogrow", char_type, READ_ONLY, offsetof(t_jbox, nogrow));
    add_scalar(c, "drawinlast", char_type, READ_ONLY, offsetof(t_jbox, drawinlast));
    add_scalar(c, "mousedragdelta", char_type, INTERNAL, offsetof(t_jbox, mousedragdelta));
    add_scalar(c, "textfield", _common_symbols->s_object, READ_ONLY, offsetof(t_jbox, textfield));
    // The last argument leaves BOX_ATTRIBUTE out of the code, so it stays 0x300. The attribute is
    // still marked with "jboxattr", because add does that for each one.
    add_scalar(c, "opaque", char_type, INTERNAL, offsetof(t_jbox, opaque), set_opaque, nullptr, false);
    add_scalar(c, "useimagebuffer", char_type, INTERNAL, offsetof(t_jbox, useimagebuffer), set_useimagebuffer, nullptr,
               false);
    add_scalar(c, "paintoverchildren", char_type, INTERNAL, offsetof(t_jbox, paintoverchildren), nullptr, nullptr,
               false);
    add_scalar(c, "prototypename", _common_symbols->s_symbol, INTERNAL, offsetof(t_jbox, prototypename), nullptr,
               nullptr, false);
    add_scalar(c, "presentation", char_type, OPEN, offsetof(t_jbox, presentation), set_presentation);
    saved_with_default(c, "presentation", "0");
    add_computed(c, "annotation", _common_symbols->s_symbol, OPEN, set_annotation, get_annotation);
    // The class-wide counterpart of what set_ignoreclick does for a single box. It has to come
    // after annotation was added, since it looks the attribute up by name.
    if (fixed_ignoreclick)
        class_attr_setdisabled(c, sym("annotation"), 1);
}

void add_iolets(vorlclass *c)
{
    add_computed(c, "numinlets", _common_symbols->s_long, READ_ONLY, nullptr, get_numinlets);
    add_computed(c, "numoutlets", _common_symbols->s_long, READ_ONLY, nullptr, get_numoutlets);
    add_computed(c, "outlettype", _common_symbols->s_atom, READ_ONLY, nullptr, get_outlettype);
    // These are saved although they are read-only.
    for (const char *name : {"numinlets", "numoutlets", "outlettype"})
        saved(c, name);
}

// How inspectors show the attributes a person edits: a style, a translated label and a translated
// category, and for some an order or the values to choose from.
struct InspectorEntry {
    // Must match the registered name exactly; an entry that matches nothing is passed over without
    // a message.
    const char *name;
    const char *style;
    // The key for gensym_tr, so the text shown may differ from it. The category is translated in
    // the same way.
    const char *label;
    const char *category;  // null: none
    // A number written as text, because it is parsed as a long when it is registered.
    const char *order;     // null: none
};

constexpr InspectorEntry kInspector[] = {
    {"presentation_rect", "rect", "Presentation Rectangle", "Appearance", nullptr},
    {"patching_rect", "rect", "Patching Rectangle", "Appearance", nullptr},
    {"hidden", "onoff", "Hide on Lock", "Appearance", nullptr},
    {"fontname", "font", "Font Name", "Font", nullptr},
    {"fontface", "enumindex", "Font Style", "Font", nullptr},
    {"fontsize", "enum", "Font Size", "Font", nullptr},
    {"textcolor", "rgba", "Text Color", "Color", nullptr},
    {"textjustification", "enumindex", "Text Justification", "Font", nullptr},
    {"hint", "text_large_onesymbol", "Hint", "Description", "1"},
    {"valuepopup", "onoff", "Value Popup", "Description", "4"},
    {"valuepopuplabel", "enumindex", "Popup Label", "Description", "5"},
    {"color", "rgba", "Color", "Color", nullptr},
    {"varname", "filtertext", "Scripting Name", "Name", nullptr},
    {"id", "text", "Object ID", nullptr, nullptr},
    {"background", "onoff", "Include in Background", "Appearance", nullptr},
    {"ignoreclick", "onoff", "Ignore Click", "Behavior", nullptr},
    {"presentation", "onoff", "Include in Presentation", "Appearance", nullptr},
    {"annotation", "text_large_onesymbol", "Annotation", "Description", "3"},
};

// The attributes inspectors leave out.
constexpr const char *kInvisible[] = {
    "vorlclass", "object", "patcher", "boxatoms", "editactive", "nextobject", "prevobject", "id", "canhilite", "drawfirstin",
    "growy", "growboth", "nogrow", "drawinlast", "mousedragdelta", "textfield", "opaque", "useimagebuffer",
    "paintoverchildren", "prototypename", "numinlets", "numoutlets", "outlettype"};

// Passing an atom avoids parsing, so a label such as "Presentation Rectangle" stays one symbol
// without inner quotes, in translation too.
void symbol_attribute(vorlclass *c, const char *name, const char *key, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_symbol, 0, 1, &a);
}

void add_inspector_attributes(vorlclass *c, long flags)
{
    for (const InspectorEntry &e : kInspector) {
        // The table covers all box classes, and a class lacks the entries whose flags it was made
        // without, such as the font group.
        if (!class_attr_get(c, sym(e.name)))
            continue;
        symbol_attribute(c, e.name, "style", sym(e.style));
        symbol_attribute(c, e.name, "label", gensym_tr(e.label));
        if (e.category)
            symbol_attribute(c, e.name, "category", gensym_tr(e.category));
        if (e.order)
            attribute_attribute(c, e.name, "order", _common_symbols->s_long, e.order);
    }
    if (class_attr_get(c, sym("fontsize")))
        attribute_attribute(c, "fontsize", "enumvals", _common_symbols->s_atom, "8 9 10 11 12 13 14 16 18 20 24 30 36 48 64 72");
    if (class_attr_get(c, sym("textjustification")))
        attribute_attribute(c, "textjustification", "enumvals", _common_symbols->s_symbol, "left center right");
    // No test is needed for valuepopuplabel and varname, which add_descriptions gives to every
    // class whatever its flags.
    attribute_attribute(c, "valuepopuplabel", "enumvals", _common_symbols->s_symbol,
                        "None Hint \"Scripting Name\" \"Parameter Long Name\" \"Parameter Short Name\"");
    attribute_attribute(c, "varname", "filterval", _common_symbols->s_symbol, ".:");
    attribute_attribute(c, "varname", "unique", _common_symbols->s_long, "1");
    // Only those the class has: a box without a text field lacks the text attributes.
    for (const char *name : kInvisible)
        if (class_attr_get(c, sym(name)))
            attribute_attribute(c, name, "invisible", _common_symbols->s_long, "1");
    if (flags & BOXF_IGNORECLICK)
        attribute_attribute(c, "ignoreclick", "invisible", _common_symbols->s_long, "1");
}

}  // namespace

void add_box_attributes(vorlclass *c, long flags)
{
    add_rectangles(c);
    add_computed(c, "vorlclass", _common_symbols->s_symbol, READ_ONLY, nullptr, get_vorlclass);
    add_computed(c, "object", _common_symbols->s_object, READ_ONLY, nullptr, get_object);
    add_scalar(c, "patcher", _common_symbols->s_object, READ_ONLY, offsetof(t_jbox, patcher));
    add_scalar(c, "hidden", _common_symbols->s_char, OPEN, offsetof(t_jbox, hidden), set_hidden);
    saved_with_default(c, "hidden", "0");
    add_font(c, flags);
    add_descriptions(c, flags);
    add_flags(c, flags);
    add_iolets(c);
    // Has to come last of the groups: it looks up by name what the others registered, and would
    // skip an attribute added after it.
    add_inspector_attributes(c, flags);
    if (flags & BOXF_LEGACYCOLOR) {
        // The message ends in the "color" attribute, which add_descriptions registers under a
        // separate flag, BOXF_COLOR.
        class_addmethod(c, as_method(legacy_color), "color", AT_VARARGS, 0);
    }
}

}  // namespace vorl::patcher


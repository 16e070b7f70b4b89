// jpatcher_api.cpp: the small exported accessors through which externals and the application reach
// patchers, boxes, cords, views and text fields without knowing their records. Almost every accessor
// reads or sets an attribute by name, so that the attribute's own setter, notifications and
// "attr_modified" reports apply as if it were set by message.
#include <algorithm>
#include <cstring>

#include "patcher/boxes/jnewobj.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/owned.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// An attribute name as a literal, made a symbol once per name.
template <size_t N>
struct Name {
    // The length includes the terminating zero, so the literal "box" makes a Name<4>. The array
    // has to stay public, because a class type used as a template argument may have no private
    // members.
    char text[N];
    // Left implicit so that a bare literal converts inside the angle brackets, as in sym<"box">(),
    // and constexpr because a template argument is worked out while compiling.
    constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <Name n>
symbol *sym()
{
    // The static is filled at the first call, not at program start, and the language makes that
    // first call thread-safe. Uses of the same text share one instantiation, so "presentation" on
    // a patcher, a box and a view all read the same static.
    static symbol *const s = gensym(n.text);
    return s;
}

// Reads exactly count doubles (at most 4): 0, -1 for null arguments or another count, else the
// attribute's error. The values are read into a local array, one longer than asked so that a longer
// value shows; a getter that makes its own block anyway has it freed.
long get_doubles(void *x, symbol *name, double *out, long count)
{
    // Four is the limit because local holds five atoms and one of them is the spare. A request for
    // 4 values goes out with ac = 5.
    if (!x || !name || !out || count > 4)
        return -1;
    // On the stack, so the usual read of a point, size, colour or rectangle needs no allocation
    // here.
    atom local[5];
    long ac = count + 1;
    atom *av = local;
    long err = object_attr_getvalueof(x, name, &ac, &av);
    // With count 2, a value of one double comes back as ac = 1 and a value of three as ac = 3, and
    // both end as -1. Without the spare atom a longer value could be cut to 2 and pass for a
    // match.
    if (err == 0 && ac != count)
        err = -1;
    if (err == 0)
        for (long i = 0; i < count; ++i)
            out[i] = atom_getfloat(av + i);
    // This comes after the copy, which still reads through av, and it runs on the error paths too,
    // so a block made before a failure is not leaked.
    if (av != local)
        sysmem_freeptr(av);
    return err;
}

// The count must not exceed 4, the size of the atom array. The values go to the attribute in a
// single set, so its setter sees them together and not one by one. Answers -1 for a null object or
// null values, otherwise what the attribute answers.
long set_doubles(void *x, symbol *name, const double *values, long count)
{
    if (!x || !values)
        return -1;
    atom av[4];
    for (long i = 0; i < count; ++i)
        atom_setfloat(av + i, values[i]);
    return object_attr_setvalueof(x, name, count, av);
}

// Reads two doubles into the out pointers that are given (either may be null).
long get_pair(void *x, symbol *name, double *first, double *second)
{
    double pair[2];
    const long err = get_doubles(x, name, pair, 2);
    // The values wait in the local pair until the read has succeeded, so after an error both of
    // the caller's variables keep what they held.
    if (err == 0) {
        if (first)
            *first = pair[0];
        if (second)
            *second = pair[1];
    }
    return err;
}

// The records of doubles that the accessors pass, read and written as arrays of their fields.
template <class T>
long get_record(void *x, symbol *name, T *out)
{
    // A record must be made of doubles alone for this copy to hold. The assertion catches a size
    // that is no multiple of a double, but not a field of another type of the same size. For
    // t_rect the count is 32 / 8 = 4.
    static_assert(sizeof(T) % sizeof(double) == 0);
    constexpr long count = sizeof(T) / sizeof(double);
    double values[count];
    if (!out)
        return -1;
    const long err = get_doubles(x, name, values, count);
    // The caller's record is written only after a full read; after an error it is unchanged, so a
    // default put there beforehand survives.
    if (err == 0)
        std::memcpy(static_cast<void *>(out), values, sizeof(T));
    return err;
}

// The counterpart of get_record, for the same record types. The value is tested here because the
// memcpy would read through it; a null object is left for set_doubles to refuse with -1.
template <class T>
long set_record(void *x, symbol *name, const T *value)
{
    if (!value)
        return -1;
    double values[sizeof(T) / sizeof(double)];
    std::memcpy(values, static_cast<const void *>(value), sizeof(T));
    return set_doubles(x, name, values, sizeof(T) / sizeof(double));
}

// These wrappers settle the null object for the accessors built on them: a getter answers 0 or
// null, a setter answers -1. A 0 from a getter therefore does not tell a missing object from an
// attribute whose value is 0.
char get_char(void *x, symbol *name) { return x ? static_cast<char>(object_attr_getchar(x, name)) : 0; }
long get_long(void *x, symbol *name) { return x ? object_attr_getlong(x, name) : 0; }
double get_float(void *x, symbol *name) { return x ? object_attr_getfloat(x, name) : 0.0; }
symbol *get_sym(void *x, symbol *name) { return x ? object_attr_getsym(x, name) : nullptr; }
object *get_obj(void *x, symbol *name) { return x ? object_attr_getobj(x, name) : nullptr; }
long set_char(void *x, symbol *name, char value) { return x ? object_attr_setchar(x, name, value) : -1; }
long set_long(void *x, symbol *name, long value) { return x ? object_attr_setlong(x, name, value) : -1; }
long set_float(void *x, symbol *name, double value) { return x ? object_attr_setfloat(x, name, value) : -1; }
long set_sym(void *x, symbol *name, symbol *value) { return x ? object_attr_setsym(x, name, value) : -1; }

// Where a box's attribute lives: an object box lends the attributes it lacks from the object it holds.
void *box_target(t_jbox *box, symbol *name)
{
    // The box's own attribute wins over one of the same name in the held object. A null box is
    // passed on as null, so the accessor that receives it gives its usual null answer.
    if (!box || object_classname(box) != _common_symbols->s_newobj || object_attr_get(box, name))
        return box;
    object *held = jbox_getobject(box);
    // An object box that holds nothing falls back to the box itself, so the accessor still runs
    // and the attribute call decides the result.
    return held ? static_cast<void *>(held) : box;
}

// Calls the accessor on the box's attribute of that name where it lives, with the remaining arguments.
template <Name n, class F, class... Args>
auto on_box(t_jbox *box, F accessor, Args... args)
{
    // The target is looked up anew at each call, since the object held by the box may have
    // changed. Templates are passed with their type spelled out, as get_record<t_rect>, because it
    // cannot be deduced through the parameter F. A call such as jbox_get_fontsize(box) becomes
    // get_float(target, "fontsize").
    return accessor(box_target(box, sym<n>()), sym<n>(), args...);
}

// The cast works because p_ob is the first field of _jpatcher. It checks nothing itself: test with
// jpatcher_is_patcher before reading a field through the result.
_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

// The rectangle of one kind, then the other: an error of the first is answered at once.
template <class T>
long set_both(t_jbox *box, symbol *presentation, symbol *patching, const T *value)
{
    if (!box)
        return -1;
    // The target is found separately for each name, because one attribute may live on the box and
    // the other on the object it holds. When the second set fails, the first stays in force;
    // nothing is rolled back.
    if (const long err = set_record(box_target(box, presentation), presentation, value))
        return err;
    return set_record(box_target(box, patching), patching, value);
}

const char *text_or_empty(const char *text) { return text ? text : ""; }

// Gives the field its own copy of the text. An empty text becomes a block of one byte holding the
// zero, not a null field.
void replace_text(char *&field, const char *text)
{
    const size_t length = std::strlen(text) + 1;
    // The copy is made before the old block is given up. A failed allocation thus leaves the old
    // text in place, and the text passed in may be the field's own.
    auto *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(length)));
    if (!copy)
        return;
    std::memcpy(copy, text, length);
    vorl::patcher::free_owned_block(field);
    field = copy;
}

}  // namespace

// Generic helpers.

long object_attr_getcolor(void *x, symbol *name, t_jrgba *colour) { return get_record(x, name, colour); }
// The record type alone decides how many values travel: a colour or a rectangle is four doubles.
// The attribute must hold exactly that many for the matching getter to succeed.
long object_attr_setcolor(void *x, symbol *name, t_jrgba *colour) { return set_record(x, name, colour); }
long object_attr_get_rect(void *x, symbol *name, t_rect *rect) { return get_record(x, name, rect); }
long object_attr_set_rect(void *x, symbol *name, t_rect *rect) { return set_record(x, name, rect); }
long object_attr_getpt(void *x, symbol *name, t_pt *pt) { return get_record(x, name, pt); }
long object_attr_setpt(void *x, symbol *name, t_pt *pt) { return set_record(x, name, pt); }
long object_attr_getsize(void *x, symbol *name, t_size *size) { return get_record(x, name, size); }
long object_attr_setsize(void *x, symbol *name, t_size *size) { return set_record(x, name, size); }

void object_attr_set_xywh(void *obj, symbol *name, double x, double y, double width, double height)
{
    // The name is tested here because set_record passes it on as it is. Nothing is returned, so a
    // caller that must know whether the set worked should use object_attr_set_rect.
    if (!obj || !name)
        return;
    const t_rect rect{x, y, width, height};
    set_record(obj, name, &rect);
}

long jrgba_attr_set(t_jrgba *colour, long argc, atom *argv)
{
    // All four components are required: three atoms answer -1 and leave the colour alone, while
    // atoms past the fourth are ignored.
    if (!colour || argc < 4 || !argv)
        return -1;
    *colour = {atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)};
    return 0;
}

// Patchers.

long jpatcher_is_patcher(object *p) { return p && object_classname(p) == _common_symbols->s_jpatcher ? 1 : 0; }
// Reads the attribute only. For a patcher that is still being made, jpatcher_get_box_loadsafe
// looks further.
object *jpatcher_get_box(object *p) { return get_obj(p, sym<"box">()); }

// Finds the box that holds a patcher even before the patcher's "box" attribute answers. The
// sources are tried in turn: the attribute, the box kept in the obex under "###box###", then the
// saved "#B" binding.
object *jpatcher_get_box_loadsafe(object *p)
{
    if (!p)
        return nullptr;
    if (object *box = jpatcher_get_box(p))
        return box;
    object *pending = nullptr;
    if (object_obex_lookup(p, sym<"###box###">(), &pending) == 0 && pending)
        return pending;
    _jpatcher *x = as_patcher(p);
    // The class is tested first, since x is only a cast until then. A saved patcher binding means
    // "#P" already named a patcher when this one was begun, so the saved "#B" is taken as the box
    // around it. jpatcher_enddescription forgets both, so this answer exists only while the
    // patcher is being described.
    if (jpatcher_is_patcher(p) && x->savedpatcherbinding && !object_isnogood(x->savedboxbinding))
        return x->savedboxbinding;
    return nullptr;
}

char jpatcher_get_noedit(object *p) { return get_char(p, sym<"noedit">()); }
object *jpatcher_get_collective(object *p) { return get_obj(p, sym<"collective">()); }
long jpatcher_get_count(object *p) { return get_long(p, sym<"count">()); }
char jpatcher_get_locked(object *p) { return get_char(p, sym<"locked">()); }
long jpatcher_set_locked(object *p, char locked) { return set_char(p, sym<"locked">(), locked); }
char jpatcher_get_presentation(object *p) { return get_char(p, sym<"presentation">()); }
long jpatcher_set_presentation(object *p, char on) { return set_char(p, sym<"presentation">(), on); }
object *jpatcher_get_firstobject(object *p) { return get_obj(p, sym<"firstobject">()); }
object *jpatcher_get_lastobject(object *p) { return get_obj(p, sym<"lastobject">()); }
object *jpatcher_get_firstline(object *p) { return get_obj(p, sym<"firstline">()); }
object *jpatcher_get_firstview(object *p) { return get_obj(p, sym<"firstview">()); }
symbol *jpatcher_get_title(object *p) { return get_sym(p, sym<"title">()); }
long jpatcher_set_title(object *p, symbol *title) { return set_sym(p, sym<"title">(), title); }
symbol *jpatcher_get_name(object *p) { return get_sym(p, sym<"name">()); }
symbol *jpatcher_get_filepath(object *p) { return get_sym(p, sym<"filepath">()); }
symbol *jpatcher_get_filename(object *p) { return get_sym(p, sym<"filename">()); }
char jpatcher_get_dirty(object *p) { return get_char(p, sym<"dirty">()); }
long jpatcher_set_dirty(object *p, char dirty) { return set_char(p, sym<"dirty">(), dirty); }
char jpatcher_get_bglocked(object *p) { return get_char(p, sym<"bglocked">()); }
long jpatcher_get_locked_bgcolor(object *p, t_jrgba *c) { return get_record(p, sym<"locked_bgcolor">(), c); }
// The plain background colour is the locked one, for reading here and for setting in
// jpatcher_set_bgcolor. The colour used while editing is a separate attribute and is not touched
// by either.
long jpatcher_get_bgcolor(object *p, t_jrgba *c) { return jpatcher_get_locked_bgcolor(p, c); }
long jpatcher_get_editing_bgcolor(object *p, t_jrgba *c) { return get_record(p, sym<"editing_bgcolor">(), c); }
long jpatcher_set_bgcolor(object *p, t_jrgba *c) { return set_record(p, sym<"locked_bgcolor">(), c); }

// Either pointer may be null when only one of the two spacings is wanted.
long jpatcher_get_gridsize(object *p, double *x, double *y) { return get_pair(p, sym<"gridsize">(), x, y); }

long jpatcher_set_gridsize(object *p, double x, double y)
{
    const double size[2] = {x, y};
    return set_doubles(p, sym<"gridsize">(), size, 2);
}

object *jpatcher_get_controller(object *p) { return get_obj(p, sym<"controller">()); }

object *jpatcher_get_parentpatcher(object *p)
{
    // The parent comes from the patcher layer's own lookup and not from an attribute, so the class
    // is tested before the cast. An object of another class answers null, as does a patcher
    // without a parent.
    _jpatcher *parent = jpatcher_is_patcher(p) ? jpatcher_getparentpatcher(as_patcher(p)) : nullptr;
    return parent ? &parent->p_ob : nullptr;
}

object *jpatcher_get_toppatcher(object *p) { return get_obj(p, sym<"toppatcher">()); }
symbol *jpatcher_get_vorlclass(object *p) { return get_sym(p, sym<"vorlclass">()); }
symbol *jpatcher_get_parentclass(object *p) { return get_sym(p, sym<"parentclass">()); }
long jpatcher_get_rect(object *p, t_rect *rect) { return get_record(p, sym<"rect">(), rect); }
long jpatcher_set_rect(object *p, t_rect *rect) { return set_record(p, sym<"rect">(), rect); }
long jpatcher_get_defrect(object *p, t_rect *rect) { return get_record(p, sym<"defrect">(), rect); }
long jpatcher_set_defrect(object *p, t_rect *rect) { return set_record(p, sym<"defrect">(), rect); }
symbol *jpatcher_get_default_fontname(object *p) { return get_sym(p, sym<"fontname">()); }
float jpatcher_get_default_fontsize(object *p) { return static_cast<float>(get_float(p, sym<"fontsize">())); }
long jpatcher_get_default_fontface(object *p) { return get_long(p, sym<"fontface">()); }
char jpatcher_get_imprint(object *p) { return get_char(p, sym<"imprint">()); }
// The value passes through a char, so the answer lies between -128 and 127. The signed cast keeps
// that range the same on platforms where plain char is unsigned.
long jpatcher_get_fileversion(object *p) { return static_cast<signed char>(get_char(p, sym<"fileversion">())); }
long jpatcher_get_currentfileversion(void) { return 1; }
char jpatcher_get_outletsdisabled(object *p) { return jpatcher_is_patcher(p) ? as_patcher(p)->outletsdisabled : 0; }

// Writes the field directly, so no attribute setter runs and no notification follows from here.
// The class test is what makes the write valid; for other objects the call does nothing.
void jpatcher_set_outletsdisabled(object *p, char disabled)
{
    if (jpatcher_is_patcher(p))
        as_patcher(p)->outletsdisabled = disabled;
}

// Boxes.

long jbox_get_rect_for_view(t_jbox *box, object *view, t_rect *rect)
{
    // The presentation rectangle is answered only when the box is in the presentation and the view
    // is showing it. A null view, or a box left out of the presentation, gives the patching
    // rectangle; a null box ends as -1.
    const bool presentation = jbox_get_presentation(box) && view && get_char(view, sym<"presentation">());
    return presentation ? jbox_get_presentation_rect(box, rect) : jbox_get_patching_rect(box, rect);
}

long jbox_set_rect_for_view(t_jbox *box, object *view, t_rect *rect)
{
    // Only the view decides here, unlike in jbox_get_rect_for_view. A box that is not in the
    // presentation still has its presentation rectangle set through a presenting view, and its
    // patching rectangle stays as it was.
    const bool presentation = view && get_char(view, sym<"presentation">());
    return presentation ? jbox_set_presentation_rect(box, rect) : jbox_set_patching_rect(box, rect);
}

long jbox_get_rect_for_sym(t_jbox *box, symbol *name, t_rect *rect)
{
    // Works for a rectangle attribute of any name, also one that lives on the object held by an
    // object box. An attribute with other than four values answers -1.
    return get_record(box_target(box, name), name, rect);
}

long jbox_set_rect_for_sym(t_jbox *box, symbol *name, t_rect *rect)
{
    return set_record(box_target(box, name), name, rect);
}

// Places the box identically in both layouts. To change just one, use jbox_set_rect_for_view or
// the setter of that rectangle.
long jbox_set_rect(t_jbox *box, t_rect *rect)
{
    return set_both(box, sym<"presentation_rect">(), sym<"patching_rect">(), rect);
}

long jbox_set_position(t_jbox *box, t_pt *pt)
{
    return set_both(box, sym<"presentation_position">(), sym<"patching_position">(), pt);
}

long jbox_set_size(t_jbox *box, t_size *size)
{
    return set_both(box, sym<"presentation_size">(), sym<"patching_size">(), size);
}

long jbox_get_patching_rect(t_jbox *b, t_rect *r) { return on_box<"patching_rect">(b, get_record<t_rect>, r); }
long jbox_set_patching_rect(t_jbox *b, t_rect *r) { return on_box<"patching_rect">(b, set_record<t_rect>, r); }
long jbox_get_presentation_rect(t_jbox *b, t_rect *r) { return on_box<"presentation_rect">(b, get_record<t_rect>, r); }
long jbox_set_presentation_rect(t_jbox *b, t_rect *r) { return on_box<"presentation_rect">(b, set_record<t_rect>, r); }
long jbox_get_patching_position(t_jbox *b, t_pt *pt) { return on_box<"patching_position">(b, get_record<t_pt>, pt); }
long jbox_set_patching_position(t_jbox *b, t_pt *pt) { return on_box<"patching_position">(b, set_record<t_pt>, pt); }
long jbox_get_presentation_position(t_jbox *box, t_pt *pt)
{
    return on_box<"presentation_position">(box, get_record<t_pt>, pt);
}
long jbox_set_presentation_position(t_jbox *box, t_pt *pt)
{
    return on_box<"presentation_position">(box, set_record<t_pt>, pt);
}
long jbox_get_patching_size(t_jbox *b, t_size *s) { return on_box<"patching_size">(b, get_record<t_size>, s); }
long jbox_set_patching_size(t_jbox *b, t_size *s) { return on_box<"patching_size">(b, set_record<t_size>, s); }
long jbox_get_presentation_size(t_jbox *b, t_size *s) { return on_box<"presentation_size">(b, get_record<t_size>, s); }
long jbox_set_presentation_size(t_jbox *b, t_size *s) { return on_box<"presentation_size">(b, set_record<t_size>, s); }

char jbox_get_presentation(t_jbox *box) { return on_box<"presentation">(box, get_char); }
symbol *jbox_get_vorlclass(t_jbox *box) { return on_box<"vorlclass">(box, get_sym); }
object *jbox_get_object(t_jbox *box) { return box ? jbox_getobject(box) : nullptr; }
char jbox_get_hidden(t_jbox *box) { return on_box<"hidden">(box, get_char); }
long jbox_set_hidden(t_jbox *box, char hidden) { return on_box<"hidden">(box, set_char, hidden); }
symbol *jbox_get_fontname(t_jbox *box) { return on_box<"fontname">(box, get_sym); }
long jbox_set_fontname(t_jbox *box, symbol *name) { return on_box<"fontname">(box, set_sym, name); }
double jbox_get_fontsize(t_jbox *box) { return on_box<"fontsize">(box, get_float); }
long jbox_set_fontsize(t_jbox *box, double size) { return on_box<"fontsize">(box, set_float, size); }
long jbox_get_color(t_jbox *box, t_jrgba *colour) { return on_box<"color">(box, get_record<t_jrgba>, colour); }
long jbox_set_color(t_jbox *box, t_jrgba *colour) { return on_box<"color">(box, set_record<t_jrgba>, colour); }
symbol *jbox_get_hint(t_jbox *box) { return on_box<"hint">(box, get_sym); }
// The answer is never null, but it may point into the box's own block, which the next
// jbox_set_hintstring replaces. Copy the text if it must outlast that call.
const char *jbox_get_hintstring(t_jbox *box) { return box ? text_or_empty(box->hint) : ""; }
const char *jbox_get_annotation(t_jbox *box) { return box ? text_or_empty(box->annotation) : ""; }

void jbox_set_hintstring(t_jbox *box, const char *text)
{
    // A null text is ignored and the old hint stays; pass an empty text to clear it. The field is
    // written directly, without going through an attribute setter.
    if (box && text)
        replace_text(box->hint, text);
}

void jbox_set_annotation(t_jbox *box, const char *text)
{
    if (box && text)
        replace_text(box->annotation, text);
}

char jbox_get_hinttrack(t_jbox *)
{
    post("jbox_get_hintrack: no longer supported");
    return 0;
}

long jbox_set_hinttrack(t_jbox *, char track)
{
    // Turning tracking off succeeds silently because it agrees with what the getter reports,
    // always 0. Only a request to turn it on is refused.
    if (!track)
        return 0;
    post("jbox_set_hintrack: no longer supported");
    return -1;
}

object *jbox_get_nextobject(t_jbox *box) { return on_box<"nextobject">(box, get_obj); }
object *jbox_get_prevobject(t_jbox *box) { return on_box<"prevobject">(box, get_obj); }
symbol *jbox_get_varname(t_jbox *box) { return on_box<"varname">(box, get_sym); }
long jbox_set_varname(t_jbox *box, symbol *name) { return on_box<"varname">(box, set_sym, name); }
char jbox_get_canhilite(t_jbox *box) { return on_box<"canhilite">(box, get_char); }
char jbox_get_background(t_jbox *box) { return on_box<"background">(box, get_char); }
long jbox_set_background(t_jbox *box, char on) { return on_box<"background">(box, set_char, on); }
char jbox_get_ignoreclick(t_jbox *box) { return on_box<"ignoreclick">(box, get_char); }
long jbox_set_ignoreclick(t_jbox *box, char on) { return on_box<"ignoreclick">(box, set_char, on); }
char jbox_get_drawfirstin(t_jbox *box) { return on_box<"drawfirstin">(box, get_char); }
char jbox_get_outline(t_jbox *box) { return on_box<"outline">(box, get_char); }
long jbox_set_outline(t_jbox *box, char on) { return on_box<"outline">(box, set_char, on); }
char jbox_get_growy(t_jbox *box) { return on_box<"growy">(box, get_char); }
char jbox_get_growboth(t_jbox *box) { return on_box<"growboth">(box, get_char); }
char jbox_get_nogrow(t_jbox *box) { return on_box<"nogrow">(box, get_char); }
char jbox_get_drawinlast(t_jbox *box) { return on_box<"drawinlast">(box, get_char); }
char jbox_get_mousedragdelta(t_jbox *box) { return on_box<"mousedragdelta">(box, get_char); }
long jbox_set_mousedragdelta(t_jbox *box, char on) { return on_box<"mousedragdelta">(box, set_char, on); }
object *jbox_get_textfield(t_jbox *box) { return on_box<"textfield">(box, get_obj); }

// Asks the box itself whether it understands the message, by sending "understands" with the
// message's name. This goes to the box, not to the object it may hold.
long jbox_get_understanding(t_jbox *box, symbol *message)
{
    if (!box || !message)
        return 0;
    atom name;
    atom_setsym(&name, message);
    atom answer;
    // Set to 0 beforehand so that an answer left unwritten counts as no.
    atom_setlong(&answer, 0);
    object_method_typed(box, _common_symbols->s_understands, 1, &name, &answer);
    // Read as a float so that integer and fractional answers both count: 1 gives 1, and 0.5 also
    // gives 1, where reading it as an integer could lose the fraction.
    return atom_getfloat(&answer) != 0.0 ? 1 : 0;
}

object *jbox_get_autocompletion(object *x)
{
    // Nothing is asked unless the symbol "autocompletion" is bound to something, whatever methods
    // the object has.
    if (!x || !_common_symbols->s_autocompletion->thing)
        return nullptr;
    method fn = zgetfn(x, _common_symbols->s_autocompletion);
    if (!fn)
        return nullptr;
    // The answer comes through the out pointer; the method itself returns nothing.
    object *result = nullptr;
    using call = void (*)(object *, object **);
    // The method is cast to its real signature before the call. The result starts as null, so a
    // method that writes nothing yields null.
    vorl::as_fn<call>(fn)(x, &result);
    return result;
}

symbol *jbox_get_prototypename(t_jbox *box) { return box ? box->prototypename : nullptr; }

void jbox_set_prototypename(t_jbox *box, symbol *name)
{
    if (box)
        box->prototypename = name;
}

// Patch cords and wiretaps.

long jpatchline_get_startpoint(object *line, double *x, double *y)
{
    // Both coordinates are read at once, and either pointer may be null.
    return get_pair(line, sym<"startpoint">(), x, y);
}
long jpatchline_get_endpoint(object *line, double *x, double *y) { return get_pair(line, sym<"endpoint">(), x, y); }
long jpatchline_get_nummidpoints(object *line) { return get_long(line, sym<"nummidpoints">()); }
char jpatchline_get_pending(object *line) { return get_char(line, sym<"pending">()); }
char jpatchline_get_hidden(object *line) { return get_char(line, sym<"hidden">()); }
long jpatchline_set_hidden(object *line, char hidden) { return set_char(line, sym<"hidden">(), hidden); }
long jpatchline_get_color(object *line, t_jrgba *c) { return get_record(line, sym<"patchlinecolor">(), c); }
long jpatchline_set_color(object *line, t_jrgba *c) { return set_record(line, sym<"patchlinecolor">(), c); }
// The attribute hands over a plain object, and the cast relies on a box record beginning with its
// object header. A null cord gives a null box.
t_jbox *jpatchline_get_box1(object *line) { return reinterpret_cast<t_jbox *>(get_obj(line, sym<"box1">())); }
t_jbox *jpatchline_get_box2(object *line) { return reinterpret_cast<t_jbox *>(get_obj(line, sym<"box2">())); }
long jpatchline_get_outletnum(object *line) { return get_long(line, sym<"outletnum">()); }
long jpatchline_get_inletnum(object *line) { return get_long(line, sym<"inletnum">()); }
double jpatchline_get_straightthresh(object *line) { return get_float(line, sym<"straightthresh">()); }
long jpatchline_set_straightthresh(object *line, double t) { return set_float(line, sym<"straightthresh">(), t); }
char jpatchline_get_straightstart(object *line) { return get_char(line, sym<"straightstart">()); }
long jpatchline_set_straightstart(object *line, char on) { return set_char(line, sym<"straightstart">(), on); }
char jpatchline_get_straightend(object *line) { return get_char(line, sym<"straightend">()); }
long jpatchline_set_straightend(object *line, char on) { return set_char(line, sym<"straightend">(), on); }
object *jpatchline_get_nextline(object *line) { return get_obj(line, sym<"nextline">()); }
object *jpatchline_get_wiretap(object *line) { return get_obj(line, sym<"wiretap">()); }
long wiretap_get_id(object *wiretap) { return get_long(wiretap, sym<"id">()); }
long wiretap_get_flags(object *wiretap) { return get_long(wiretap, sym<"flags">()); }
long wiretap_set_flags(object *wiretap, long flags) { return set_long(wiretap, sym<"flags">(), flags); }

// Patcher views.

char patcherview_get_visible(object *view) { return get_char(view, sym<"visible">()); }
long patcherview_set_visible(object *view, char on) { return set_char(view, sym<"visible">(), on); }
long patcherview_get_rect(object *view, t_rect *rect) { return get_record(view, sym<"rect">(), rect); }
long patcherview_set_rect(object *view, t_rect *rect) { return set_record(view, sym<"rect">(), rect); }
char patcherview_get_locked(object *view) { return get_char(view, sym<"locked">()); }
long patcherview_set_locked(object *view, char on) { return set_char(view, sym<"locked">(), on); }
char patcherview_get_presentation(object *view) { return get_char(view, sym<"presentation">()); }
long patcherview_set_presentation(object *view, char on) { return set_char(view, sym<"presentation">(), on); }
double patcherview_get_zoomfactor(object *view) { return get_float(view, sym<"zoomfactor">()); }
long patcherview_set_zoomfactor(object *view, double zoom) { return set_float(view, sym<"zoomfactor">(), zoom); }
object *patcherview_get_nextview(object *view) { return get_obj(view, sym<"nextview">()); }
object *patcherview_get_patcher(object *view) { return get_obj(view, sym<"patcher">()); }
object *patcherview_get_topview(object *view) { return get_obj(view, sym<"topview">()); }

object *patcherview_getmixerpatcherowner(object *view)
{
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    object *top = patcher ? jpatcher_get_toppatcher(patcher) : nullptr;
    object *owner = nullptr;
    // The owner is kept in the obex of the outermost patcher, so the path runs from view to
    // patcher to top patcher. A gap anywhere on it, or no entry under the name, gives null.
    if (!top || object_obex_lookup(top, sym<"##mixerpatcherowner##">(), &owner) != 0)
        return nullptr;
    return owner;
}

long patcherview_canvas_to_screen(object *view, double cx, double cy, long *sx, long *sy)
{
    // The method is fetched and called through its exact signature so that the two doubles are
    // passed as doubles; a generic call without that type could hand them over in the wrong form.
    method fn = view ? zgetfn(view, _common_symbols->s_canvastoscreen) : nullptr;
    // With a null view or a view lacking the method the answer is -1 and sx and sy are not
    // written.
    if (!fn)
        return -1;
    using call = long (*)(object *, double, double, long *, long *);
    return vorl::as_fn<call>(fn)(view, cx, cy, sx, sy);
}

long patcherview_screen_to_canvas(object *view, long sx, long sy, double *cx, double *cy)
{
    // The reverse conversion, with whole screen coordinates going in and fractional canvas
    // coordinates coming out. It fails in the same way, leaving cx and cy unwritten.
    method fn = view ? zgetfn(view, sym<"screentocanvas">()) : nullptr;
    if (!fn)
        return -1;
    using call = long (*)(object *, long, long, double *, double *);
    return vorl::as_fn<call>(fn)(view, sx, sy, cx, cy);
}

// Text fields.

object *textfield_get_owner(object *tf) { return get_obj(tf, sym<"owner">()); }
long textfield_get_textcolor(object *tf, t_jrgba *c) { return get_record(tf, sym<"textcolor">(), c); }
long textfield_set_textcolor(object *tf, t_jrgba *c) { return set_record(tf, sym<"textcolor">(), c); }
long textfield_get_bgcolor(object *tf, t_jrgba *c) { return get_record(tf, sym<"bgcolor">(), c); }
long textfield_set_bgcolor(object *tf, t_jrgba *c) { return set_record(tf, sym<"bgcolor">(), c); }

long textfield_get_textmargins(object *tf, double *left, double *top, double *right, double *bottom)
{
    double margins[4];
    const long err = get_doubles(tf, sym<"textmargins">(), margins, 4);
    if (err != 0)
        return err;
    // The order left, top, right, bottom is that of the attribute's values and must match the
    // array in textfield_set_textmargins. A null pointer skips its margin, and an error has
    // already returned before any is written.
    double *outs[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = margins[i];
    return 0;
}

long textfield_set_textmargins(object *tf, double left, double top, double right, double bottom)
{
    const double margins[4] = {left, top, right, bottom};
    return set_doubles(tf, sym<"textmargins">(), margins, 4);
}

symbol *textfield_get_emptytext(object *tf) { return get_sym(tf, sym<"emptytext">()); }
long textfield_set_emptytext(object *tf, symbol *text) { return set_sym(tf, sym<"emptytext">(), text); }

// Each use defines a getter and a setter, with the attribute name spelled from the argument:
// editonclick gives textfield_get_editonclick and textfield_set_editonclick on "editonclick". The
// value travels as a char and is not reduced to 0 or 1, so an attribute with more than two states,
// such as justification, keeps its number.
#define VORL_TEXTFIELD_FLAG(name)                                                                            \
    char textfield_get_##name(object *tf) { return get_char(tf, sym<#name>()); }                               \
    long textfield_set_##name(object *tf, char value) { return set_char(tf, sym<#name>(), value); }
VORL_TEXTFIELD_FLAG(editonclick)
VORL_TEXTFIELD_FLAG(selectallonedit)
VORL_TEXTFIELD_FLAG(noactivate)
VORL_TEXTFIELD_FLAG(readonly)
VORL_TEXTFIELD_FLAG(wordwrap)
VORL_TEXTFIELD_FLAG(useellipsis)
VORL_TEXTFIELD_FLAG(autoscroll)
VORL_TEXTFIELD_FLAG(wantsreturn)
VORL_TEXTFIELD_FLAG(wantstab)
VORL_TEXTFIELD_FLAG(underline)
VORL_TEXTFIELD_FLAG(justification)
VORL_TEXTFIELD_FLAG(autofixwidth)
#undef VORL_TEXTFIELD_FLAG

// Mouse events.

int32_t mouseevent_gettype(const t_mouseevent_ext *e) { return e->type; }
// These readers take the event's fields straight from the record, so the event must not be null.
// Points and rectangles are returned by value and stay valid after the event is gone.
int64_t mouseevent_getindex(const t_mouseevent_ext *e) { return e->index; }
t_pt mouseevent_getposition(const t_mouseevent_ext *e) { return e->position; }
int32_t mouseevent_getmodifiers(const t_mouseevent_ext *e) { return e->modifiers; }
double mouseevent_getpressure(const t_mouseevent_ext *e) { return e->pressure; }
double mouseevent_getorientation(const t_mouseevent_ext *e) { return e->orientation; }
double mouseevent_getrotation(const t_mouseevent_ext *e) { return e->rotation; }
double mouseevent_gettiltX(const t_mouseevent_ext *e) { return e->tiltX; }
double mouseevent_gettiltY(const t_mouseevent_ext *e) { return e->tiltY; }
t_pt mouseevent_getscreenposition(const t_mouseevent_ext *e) { return e->screenposition; }
t_rect mouseevent_getcontactrect(const t_mouseevent_ext *e) { return e->contactrect; }

// The clipboard.

long jclipboard_datatypes(void)
{
    static symbol *const datatypes = gensym("datatypes");
    // A clipboard object is made for this one question and freed again below, so the caller owns
    // nothing afterwards. When it cannot be made the answer is 0.
    auto *clipboard = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_clipboard));
    if (!clipboard)
        return 0;
    // The method's result arrives as a pointer-sized value that carries an integer, hence the
    // cast. It is taken before the object is freed.
    const auto types = reinterpret_cast<long>(object_method(clipboard, datatypes));
    object_free(clipboard);
    return types;
}

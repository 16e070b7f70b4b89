// jbox_textsizing.cpp: boxes with a text field sized by their text. Re-lining steps the width until the
// text takes the wanted number of lines; fitting sizes the width to the text within limits the box's
// inlets and the view set; a font change measures the text's share of the box width before and puts
// it back after, so that a box keeps its look in a larger or smaller font. The measures come from the
// text field (jbox_textfield.h); "measuretext" and "fontfixwidth" are reached through the class's
// method table, so a class may replace them.
#include "patcher/boxes/jbox_textsizing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using measure_fn = void (*)(t_jbox *, symbol *, long *, double *);
using fixwidth_fn = void (*)(t_jbox *, symbol *, long, double *);
using fontchanged_fn = void (*)(t_jbox *, symbol *);

constexpr double kMaxReline = 4800.0;
constexpr double kUnbrokenWidth = 40000.0;
constexpr double kFitWidthWithoutView = 1200.0;

symbol *s_textchanged() { static symbol *const s = gensym("textchanged"); return s; }
symbol *s_isediting() { static symbol *const s = gensym("isediting"); return s; }
symbol *s_useellipsis() { static symbol *const s = gensym("useellipsis"); return s; }
symbol *s_viewspan() { static symbol *const s = gensym("viewspan"); return s; }
symbol *s_textjustification() { static symbol *const s = gensym("textjustification"); return s; }

symbol *patching() { return _common_symbols->s_patching_rect; }
symbol *presentation() { return _common_symbols->s_presentation_rect; }

_jpatcher *patcher_of(t_jbox *box) { return reinterpret_cast<_jpatcher *>(box->patcher); }

void notify_patcher(t_jbox *box, symbol *message)
{
    if (box->patcher)
        jpatcher_boxnotify(patcher_of(box), box, message);
}

// A field being edited shows the text anew.
void tell_if_editing(object *textfield)
{
    if (object_attr_getlong(textfield, s_isediting()))
        object_method(textfield, s_textchanged());
}

struct layout {
    double width;
    double height;
    long lines = 0;
    double min_width = 0.0;
    double width_asked = 0.0;  // the width the text was wrapped at
};

// The text field's layout of its text at that width and height.
layout lay_out(t_jbox *box, double width, double height)
{
    layout l{width, height};
    l.width_asked = width;
    jbox_textfield_getlayoutinfo(box, &l.width, &l.height, &l.lines, &l.min_width);
    return l;
}

void apply(t_jbox *box, symbol *name, const t_rect &r, double width, double height)
{
    jbox_setrect(box, name, r.x, r.y, width, height);
}

// Applies the width and height with the text already laid out at that width, which the size check then
// need not lay out again: a text's layout depends on the width alone.
void apply_laidout(t_jbox *box, symbol *name, const t_rect &r, const layout &l, double height)
{
    jbox_setrect_laidout(box, name, {r.x, r.y, l.width_asked, height}, {l.width_asked, l.height, l.min_width});
}

void measuretext(t_jbox *box, symbol *name, long *lines, double *ratio)
{
    const t_rect *r = jbox_rect_named(box, name);
    if (!r || !box->textfield)
        return;
    const layout l = lay_out(box, r->width, r->height);
    if (lines)
        *lines = l.lines;
    if (ratio)
        *ratio = r->width > 0.0 ? l.width / r->width : 0.0;
}

void fontfixwidth(t_jbox *box, symbol *name, long lines, double *ratio)
{
    if (!box->textfield || !jbox_rect_named(box, name))
        return;
    jbox_reline(box, name, lines);
    const t_rect r = *jbox_rect_named(box, name);
    const layout l = lay_out(box, r.width, r.height);
    const double width = ratio && *ratio != 0.0 ? std::ceil(l.width / *ratio) : r.width;
    tell_if_editing(box->textfield);
    apply(box, name, r, width, r.height);
}

void fontchanged(t_jbox *box, symbol *attribute)
{
    jbox_validaterects(box);
    if (attribute == s_textjustification())
        jbox_settextjustification(box, box->textjustification);
    jbox_redraw(box);
}

void send_fontchanged(t_jbox *box, symbol *attribute)
{
    if (method m = zgetfn(box, _common_symbols->s_fontchanged))
        vorl::as_fn<fontchanged_fn>(m)(box, attribute);
}

void set_text(t_jbox *box, const char *text)
{
    if (!box->textfield)
        return;
    interface_textfield_settext(box->textfield, text);
    if (box->useimagebuffer)
        jbox_redraw(box);
}

// The room the text of a box's buffer is first written into: most box texts fit, and a handle made
// empty grew once for each word and space.
constexpr long kTextRoom = 64;

// The buffer's text, converted under the lock when one is given.
void update_textfield(t_jbox *box, systhread_mutex lock)
{
    if (!box || !box->text)
        return;
    char **handle = sysmem_newhandle(kTextRoom);
    long size = 0;
    if (lock)
        systhread_mutex_lock(lock);
    const long failed = binbuf_totext(box->text, &handle, &size);
    if (lock)
        systhread_mutex_unlock(lock);
    const std::string text = failed == 0 && handle ? std::string(*handle, static_cast<size_t>(size)) : std::string();
    if (handle)
        sysmem_freehandle(handle);
    set_text(box, text.c_str());
}

void bfont(t_jbox *box, long size, long number)
{
    symbol *name = vorl::patcher::legacy_font_name(number);
    if (name && name->name[0])
        box->fontname = name;
    if (size > 0)
        box->fontsize = static_cast<double>(size);
    send_fontchanged(box, _common_symbols->s_fontsize);
}

// The rectangle the argument of "bfixwidth" picks: a view's (by its mode), a name, else patching.
symbol *fixwidth_target(long argc, atom *argv, object **view)
{
    *view = nullptr;
    if (argc < 1 || !argv)
        return patching();
    if (atom_gettype(argv) == AT_OBJECT) {
        *view = static_cast<object *>(atom_getobj(argv));
        return patcherview_get_presentation(*view) ? presentation() : patching();
    }
    if (atom_gettype(argv) == AT_SYMBOL)
        return atom_getsym(argv);
    return patching();
}

void fit_width_to_text(t_jbox *box, symbol *name, object *view)
{
    const t_rect *r = jbox_rect_named(box, name);
    if (!r || (name == presentation() && !box->presentation && (r->width <= 0.0 || r->height <= 0.0)))
        return;
    _jpatcher *p = patcher_of(box);
    const double n = p ? static_cast<double>(std::max(jbox_numinlets(box), jbox_numoutlets(box))) : 0.0;
    const double inset = p ? p->inletinset : 0.0;
    const double target = p ? p->inlettargetwidth : 0.0;
    const double min_width = inset * 2.0 + n * target + target * 0.5 * (n - 1.0);
    double max_width = kFitWidthWithoutView;
    if (view) {
        double span[4] = {};
        t_rect in_view{};
        object_attr_getdouble_array(view, s_viewspan(), 4, span);
        jbox_get_rect_for_view(box, view, &in_view);
        max_width = span[0] + span[2] - in_view.x;
    }
    interface_textfield_sizeboxtofittext(box->textfield, name, min_width, max_width);
    notify_patcher(box, s_textchanged());
}

// A rectangle of four numbers from the dictionary: found (its size may be zero), or not.
bool prototype_rect(_dictionary *d, symbol *key, t_rect *r)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!key || dictionary_getatoms(d, key, &count, &atoms) != 0 || !atoms || count < 4)
        return false;
    *r = {atom_getfloat(atoms), atom_getfloat(atoms + 1), atom_getfloat(atoms + 2), atom_getfloat(atoms + 3)};
    return true;
}

void default_size(t_jbox *box, symbol *name)
{
    _dictionary *prototype = dictionary_prototypefromclass(object_class(box));
    if (!prototype)
        return;
    t_rect size{};
    const bool found = prototype_rect(prototype, name, &size);
    if (!found || size.width == 0.0 || size.height == 0.0) {
        bool fallback = false;
        if (name == presentation())
            fallback = prototype_rect(prototype, patching(), &size) ||
                       prototype_rect(prototype, _common_symbols->s_rect, &size);
        else if (!found)
            fallback = prototype_rect(prototype, _common_symbols->s_rect, &size);
        if (!found && !fallback)
            return;
    }
    symbol *target = name == patching() ? patching() : presentation();
    const t_rect r = *jbox_rect_named(box, target);
    apply(box, target, r, size.width, size.height);
}

void bfixwidth_message(t_jbox *box, symbol *, long argc, atom *argv) { jbox_bfixwidth(box, argc, argv); }

}  // namespace

void jbox_prepareforfontchanges(t_jbox *box, t_jboxfontchange *record)
{
    if (!box || !record)
        return;
    *record = {};
    method m = zgetfn(box, _common_symbols->s_measuretext);
    if (!(box->boxstate & JBOX_STATE_READY) || !m)
        return;
    const auto measure = vorl::as_fn<measure_fn>(m);
    measure(box, patching(), &record->lines[0], &record->ratio[0]);
    if (box->presentation) {
        record->presentation = 1;
        measure(box, presentation(), &record->lines[1], &record->ratio[1]);
    }
    record->valid = 1;
}

void jbox_updatesizeafterfontchanges(t_jbox *box, t_jboxfontchange *record)
{
    method m = box && record && record->valid ? zgetfn(box, _common_symbols->s_fontfixwidth) : nullptr;
    if (!m)
        return;
    const auto fix = vorl::as_fn<fixwidth_fn>(m);
    fix(box, patching(), record->lines[0], &record->ratio[0]);
    if (record->presentation)
        fix(box, presentation(), record->lines[1], &record->ratio[1]);
}

void jbox_fontchange(t_jbox *box, symbol *attribute, const std::function<void()> &store)
{
    t_jboxfontchange record;
    jbox_prepareforfontchanges(box, &record);
    store();
    jbox_updatesizeafterfontchanges(box, &record);
    send_fontchanged(box, attribute);
}

void jbox_setfontsize(t_jbox *box, double size)
{
    if (!box)
        return;
    const _jpatcher *p = patcher_of(box);
    if (p && p->fileversion == 0)
        size = vorl::patcher::fontsize_in_points(box->fontname, size);
    size = std::max(size, 4.0);
    jbox_fontchange(box, _common_symbols->s_fontsize, [box, size] { box->fontsize = size; });
}

void jbox_settextjustification(t_jbox *box, long justification)
{
    if (!box)
        return;
    box->textjustification = justification == 2 ? 2 : justification == 1 ? 1 : 0;
    if (!box->textfield)
        return;
    const char field_bits = justification == 2 ? 2 : justification == 1 ? 4 : 1;
    textfield_set_justification(box->textfield,
                                static_cast<char>((textfield_get_justification(box->textfield) & ~7) | field_bits));
    tell_if_editing(box->textfield);
}

void jbox_setrect_scalefontsize(t_jbox *box, symbol *name, t_rect *rect)
{
    const t_rect *stored = jbox_rect_named(box, name);
    if (!stored || !rect)
        return;
    if (!box->textfield || box->growboth) {
        apply(box, name, *rect, rect->width, rect->height);
        return;
    }
    const t_rect current = *stored;
    const long lines = lay_out(box, current.width, current.height).lines;
    // Through the attribute, so that a scaled font becomes the box's own rather than its style's.
    if (current.height > 0.0) {
        atom size;
        atom_setfloat(&size, jbox_get_fontsize(box) * rect->height / current.height);
        object_attr_setvalueof(box, _common_symbols->s_fontsize, 1, &size);
    }
    apply(box, name, *rect, rect->width, rect->height);
    jbox_reline(box, name, lines);
}

bool jbox_reline(t_jbox *box, symbol *name, long lines)
{
    const t_rect *stored = jbox_rect_named(box, name);
    if (!stored || !box->textfield || object_attr_getlong(box->textfield, s_useellipsis()))
        return false;
    const t_rect r = *stored;
    const layout first = lay_out(box, r.width, r.height);
    const long wanted = lines ? lines : 1;
    const bool searchable = first.lines <= 30 && first.lines != wanted && first.lines != 0;
    if (searchable && lines != 0) {
        const double step = first.lines > wanted ? 2.0 : -2.0;
        double width = std::max(first.min_width, r.width);
        layout l = first;
        while (l.lines != wanted) {
            width += step;
            // Narrowed past its longest word the text keeps that width. Widened past the bound, the text
            // never takes that few lines (a count below one, as a retyped box keeps): the box keeps its
            // width, the search's bound being no width for a box.
            if (width > kMaxReline || width < first.min_width) {
                width = width > kMaxReline ? std::max(first.min_width, r.width) : first.min_width;
                l = lay_out(box, width, r.height);
                break;
            }
            l = lay_out(box, width, r.height);
        }
        apply_laidout(box, name, r, l, l.height);
        notify_patcher(box, s_textchanged());
        return true;
    }
    if (searchable) {
        const layout one_line = lay_out(box, kUnbrokenWidth, r.height);
        if (one_line.width >= 1.2 * r.width + 100.0)
            return false;
        apply(box, name, r, one_line.width, r.height);
    } else if (first.width > r.width) {
        apply(box, name, r, first.width, std::max(first.height, r.height));
    } else if (first.height > r.height) {
        apply_laidout(box, name, r, first, first.height);
    } else {
        return false;
    }
    return true;
}

void jbox_bfixwidth(t_jbox *box, long argc, atom *argv)
{
    if (!box)
        return;
    object *view = nullptr;
    symbol *name = fixwidth_target(argc, argv, &view);
    if (box->textfield)
        fit_width_to_text(box, name, view);
    else
        default_size(box, name);
}

void jbox_updatetextfield(t_jbox *box) { update_textfield(box, nullptr); }

void jbox_updatetextfield_safe(t_jbox *box, long lock)
{
    scheduler *s = lock && box ? scheduler_fromobject(box) : nullptr;
    update_textfield(box, s ? scheduler_get_timer_critical(s) : nullptr);
}

void jbox_updatetextfield_lockmutex(t_jbox *box, systhread_mutex mutex)
{
    if (!mutex) {
        jbox_updatetextfield_safe(box, 1);
        return;
    }
    update_textfield(box, mutex);
}

namespace vorl::patcher {

void add_box_text_methods(vorlclass *c, long flags)
{
    if (flags & BOXF_FIXWIDTH)
        class_addmethod(c, as_method(bfixwidth_message), "bfixwidth", AT_VARARGS, 0);
    if (!(flags & BOXF_TEXTFIELD))
        return;
    class_addmethod(c, as_method(jbox_reline), "reline", AT_DIRECT, 0);
    class_addmethod(c, as_method(set_text), "settext", AT_DIRECT, 0);
    class_addmethod(c, as_method(bfont), "bfont", AT_DIRECT, 0);
    class_addmethod(c, as_method(fontchanged), "fontchanged", AT_DIRECT, 0);
    class_addmethod(c, as_method(measuretext), "measuretext", AT_DIRECT, 0);
    class_addmethod(c, as_method(fontfixwidth), "fontfixwidth", AT_DIRECT, 0);
}

}  // namespace vorl::patcher

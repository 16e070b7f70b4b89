// jbox_geometry.cpp: applying a box's rectangles. A candidate rectangle passes the size limits (the
// class's "oksize" veto, the minimum and maximum size, the room its text needs), is stored only when
// it differs, and the patcher is told; an inlet or outlet box inside a subpatcher also re-orders the
// parent box's inlets or outlets, whose numbers its peers show.
#include "patcher/boxes/jbox_geometry.h"

#include <algorithm>

#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

symbol *s_inlet() { static symbol *const s = gensym("inlet"); return s; }
symbol *s_outlet() { static symbol *const s = gensym("outlet"); return s; }
symbol *s_min() { static symbol *const s = gensym("min"); return s; }
symbol *s_zaz() { static symbol *const s = gensym("zaz"); return s; }

bool sizing_deferred(const t_jbox *box) { return box->boxstate & JBOX_STATE_DEFERSIZING; }

// The two values of an attribute attribute of "patching_size" (the attribute looked up once by the
// caller for both limits), read into the caller's atoms.
bool size_limit(void *patching_size, symbol *which, double *width, double *height)
{
    atom values[2];
    atom *out = values;
    long count = 2;
    if (!patching_size || object_attr_getvalueof(patching_size, which, &count, &out) != 0 || count != 2)
        return false;
    *width = atom_getfloat(out);
    *height = atom_getfloat(out + 1);
    return true;
}

// A text box that does not grow both ways is at least as wide as its longest word and as tall as its
// text at the width it gets; the layout at that width is taken from laidout when it has it.
void fit_text(t_jbox *box, t_rect *rect, const jbox_textlayout *laidout)
{
    double width = rect->width, height = rect->height, min_width = 0.0;
    if (laidout && laidout->at_width == rect->width) {
        height = laidout->height;
        min_width = laidout->min_width;
    } else {
        jbox_textfield_getlayoutinfo(box, &width, &height, nullptr, &min_width);
    }
    if (min_width > rect->width) {
        rect->width = min_width;
        width = rect->width;
        height = rect->height;
        jbox_textfield_getlayoutinfo(box, &width, &height, nullptr, nullptr);
    }
    rect->height = std::max(rect->height, height);
}

// The parent box's inlets (outlets) follow the order of the inlet (outlet) boxes inside; the others of
// the class show numbers that may have changed.
void follow_in_parent(t_jbox *box, _jpatcher *p)
{
    if (!p->box)
        return;
    symbol *class_name = object_classname(box);
    if (class_name != s_inlet() && class_name != s_outlet())
        return;
    if (void *iolet = object_attr_getobj(box, class_name)) {
        if (class_name == s_inlet())
            jbox_moveinlet(p->box, static_cast<inlet *>(iolet));
        else
            jbox_moveoutlet(p->box, static_cast<outlet *>(iolet));
    }
    jbox_redraw(box);
    jbox_redrawpeers(box);
}

}  // namespace

t_rect *jbox_rect_named(t_jbox *box, symbol *name)
{
    if (!box)
        return nullptr;
    if (name == _common_symbols->s_patching_rect)
        return &box->patching_rect;
    if (name == _common_symbols->s_presentation_rect)
        return &box->presentation_rect;
    return nullptr;
}

void jbox_getrect(t_jbox *box, symbol *name, t_rect *rect)
{
    if (const t_rect *stored = jbox_rect_named(box, name); stored && rect)
        *rect = *stored;
}

const t_rect *jbox_rect_as_attribute(t_jbox *box, symbol *name)
{
    if (box && name == _common_symbols->s_presentation_rect && !box->presentation)
        name = _common_symbols->s_patching_rect;
    return jbox_rect_named(box, name);
}

namespace {

// The size check; the class's veto, which may change anything, leaves laidout unused.
void check_size(t_jbox *box, symbol *name, t_rect *rect, const jbox_textlayout *laidout)
{
    const t_rect *stored = jbox_rect_named(box, name);
    if (!stored || !rect || sizing_deferred(box))
        return;
    const bool ready_and_steady = (box->boxstate & (JBOX_STATE_READY | JBOX_STATE_REAPPLYING)) == JBOX_STATE_READY;
    if (ready_and_steady && stored->width > 0.0 && stored->height > 0.0 && rect->width == stored->width &&
        rect->height == stored->height)
        return;
    if (stored == &box->presentation_rect && !box->presentation && rect->width == 0.0 && rect->height == 0.0)
        return;
    if (method oksize = zgetfn(box, _common_symbols->s_oksize)) {
        laidout = nullptr;
        if (vorl::as_fn<long (*)(t_jbox *, t_rect *, symbol *)>(oksize)(box, rect, name) == 0)
            return;
    }
    double width = 0.0, height = 0.0;
    void *patching_size = object_attr_get(box, _common_symbols->s_patching_size);
    if (size_limit(patching_size, s_min(), &width, &height)) {
        rect->width = std::max(rect->width, width);
        rect->height = std::max(rect->height, height);
    }
    if (size_limit(patching_size, s_zaz(), &width, &height)) {
        rect->width = std::min(rect->width, width);
        rect->height = std::min(rect->height, height);
    }
    if (box->textfield && !box->growboth)
        fit_text(box, rect, laidout);
}

// Stores the candidate when the size check leaves it different from the stored rectangle, and tells.
void set_rect(t_jbox *box, symbol *which, t_rect candidate, const jbox_textlayout *laidout)
{
    t_rect *stored = jbox_rect_named(box, which);
    if (!stored)
        return;
    check_size(box, which, &candidate, laidout);
    if (stored->x == candidate.x && stored->y == candidate.y && stored->width == candidate.width &&
        stored->height == candidate.height)
        return;
    const bool patching = stored == &box->patching_rect;
    const bool resized = patching && stored->width != candidate.width;
    *stored = candidate;
    // The inlets keep their places along the top edge, which the width decides.
    if (resized && (box->boxstate & JBOX_STATE_READY))
        jbox_io(box);
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    if (!p)
        return;
    jpatcher_boxnotify(p, box, which);
    if (patching)
        follow_in_parent(box, p);
}

}  // namespace

void jbox_checksize(t_jbox *box, symbol *name, t_rect *rect) { check_size(box, name, rect, nullptr); }

void jbox_setrect(t_jbox *box, symbol *which, double x, double y, double width, double height)
{
    set_rect(box, which, {x, y, width, height}, nullptr);
}

void jbox_setrect_laidout(t_jbox *box, symbol *which, const t_rect &candidate, const jbox_textlayout &laidout)
{
    set_rect(box, which, candidate, &laidout);
}

void jbox_validaterects(t_jbox *box)
{
    if (!box || sizing_deferred(box))
        return;
    box->boxstate |= JBOX_STATE_REAPPLYING;
    const t_rect patching = box->patching_rect;
    jbox_setrect(box, _common_symbols->s_patching_rect, patching.x, patching.y, patching.width, patching.height);
    if (box->presentation) {
        const t_rect presentation = box->presentation_rect;
        jbox_setrect(box, _common_symbols->s_presentation_rect, presentation.x, presentation.y, presentation.width,
                     presentation.height);
    }
    box->boxstate &= static_cast<uint8_t>(~JBOX_STATE_REAPPLYING);
}

long jbox_intersectspt(t_jbox *box, symbol *name, t_pt pt)
{
    const t_rect *r = jbox_rect_named(box, name);
    return r && pt.x >= r->x && pt.x < r->x + r->width && pt.y >= r->y && pt.y < r->y + r->height ? 1 : 0;
}

long jbox_hiddenforview(t_jbox *box, object *view)
{
    return box && view && jbox_hiddenin(box, jbox_viewmodes_of(view)) ? 1 : 0;
}

jbox_viewmodes jbox_viewmodes_of(object *view)
{
    if (!view)
        return {};
    return {patcherview_get_locked(view) != 0, patcherview_get_presentation(view) != 0};
}

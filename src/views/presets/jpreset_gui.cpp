// jpreset_gui.cpp: the preset box as it shows and plays: a grid of slot squares coloured by state
// (empty, stored, current, pressed, or split by a mix's weight), the slot under the mouse highlighted
// and labelled in a locked view; a click recalls a slot, a shift-click stores into it on release, a
// shift-option-click clears it.
#include "views/presets/jpreset_gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

namespace vorl::views {

namespace {

// Draws the preset grid and turns mouse actions on it into recall, store and clear. Painting and
// hit testing both derive the grid from the box's rectangle in the given view through preset_grid,
// so the square drawn and the slot hit agree. The mouse methods leave their state in clicked,
// storepending, hover and modifiers, which the next painting reads to choose colours. A store
// spans two calls: mousedown marks the slot and mouseup writes it.
constexpr long kShift = 2, kOption = 8;

t_jrgba pressed_colour(const t_jpreset *x)
{
    t_jrgba c = x->active1;
    jgraphics_jrgba_set_brightness(&c, 0.4);
    return c;
}

t_jrgba with_alpha(t_jrgba c, double factor)
{
    c.alpha *= factor;
    return c;
}

// The colour of slot k (of record slot, or none) before any hover highlight.
t_jrgba slot_colour(t_jpreset *x, long k, t_preobj *slot)
{
    // Pressed wins over the other states. With displaymode set the weight picks the colour and
    // current is ignored; otherwise the current slot alone gets active1.
    if (slot && slot->stored) {
        if (k == x->clicked)
            return pressed_colour(x);
        if (x->displaymode != 0)
            return slot->weight != 0.0 ? x->active1 : x->stored1;
        return k == x->current ? x->active1 : x->stored1;
    }
    // An empty slot shows as pressed only while a store into it waits for the release.
    return x->storepending && k == x->clicked ? pressed_colour(x) : x->emptycolor;
}

void fill(t_jgraphics *g, const t_jrgba &c, double left, double top, double w, double h)
{
    jgraphics_set_source_jrgba(g, &c);
    jgraphics_rectangle(g, left, top, w, h);
    jgraphics_fill(g);
}

std::string label_text(t_jpreset *x, long k)
{
    std::string text = std::to_string(k);
    symbol *name = jpreset_slotname(x, k);
    if (name && name != _common_symbols->s_empty)
        text += std::string(": ") + name->name;
    return text;
}

void draw_label(t_jpreset *x, t_jgraphics *g, long k, t_pt at, double w, double h)
{
    if (x->textcolor.alpha <= 0.0)
        return;
    const std::string text = label_text(x, k);
    symbol *family = jbox_get_fontname(&x->box);
    t_jfont *font = jfont_create(family ? family->name : "Arial",
                                 static_cast<t_jgraphics_font_slant>(jbox_get_font_slant(&x->box)),
                                 static_cast<t_jgraphics_font_weight>(jbox_get_font_weight(&x->box)),
                                 jbox_get_fontsize(&x->box) > 0 ? jbox_get_fontsize(&x->box) : 12.0);
    if (!font)
        return;
    double tw = 0, th = 0;
    jfont_text_measure(font, text.c_str(), &tw, &th);
    const double S = x->bubblesize, spacing = x->spacing, right = at.x + S;
    double left = at.x, top = at.y, width = S, height = S;
    long flags = 0;
    // Three placements: over the square when the text fits with room to spare, beside it at the
    // square's size when it just fits, and otherwise beside it at the text's own width. Beside
    // means right, unless that comes too near the box's right edge.
    if (S > tw + 1 && S > th + 2) {
        // inside the square
    } else if (S > tw && S > th) {
        left = right + tw + 5 > w - 2 ? at.x - S - spacing : right + spacing;
        top = at.y + th > h ? h - th : at.y;
    } else {
        left = right + tw + 5 > w - 2 ? at.x - tw - spacing : right + spacing;
        width = tw;
        // The left side is too narrow as well, so the roomier side gets a narrowed label. With w
        // 200, at.x 100, S 14, spacing 4 and text 95 wide, the left start would be 1; the left has
        // 100 against 86, so the label starts at 2 and is 94 wide.
        if (left < 5) {
            if (w - right > at.x) {
                left = right + spacing;
                width = w - 2 - left;
            } else {
                left = 2;
                width = at.x - 2 - spacing;
            }
        }
        top = at.y + th > h ? h - th : at.y;
        height = std::max(S, th);
        flags = 3;
    }
    t_jrgba back{};
    jgraphics_jrgba_contrasting(&back, &x->textcolor, 1.0);
    back.alpha = 0.4 * x->textcolor.alpha;
    jgraphics_set_source_jrgba(g, &back);
    jgraphics_rectangle_rounded(g, left - 2, top - 2, width + 4, height + 4, 4, 4);
    jgraphics_fill(g);
    t_jtextlayout *layout = jtextlayout_withbgcolor(g, &back);
    jtextlayout_set(layout, text.c_str(), font, left, top, width, height, JGRAPHICS_TEXT_JUSTIFICATION_CENTERED,
                    static_cast<t_jgraphics_textlayout_flags>(flags));
    jtextlayout_settextcolor(layout, &x->textcolor);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

void set_hover(t_jpreset *x, long hover, long modifiers)
{
    // Moves within one slot cost no redraw; a change of modifiers does, since the hover colour
    // depends on them.
    if (hover == x->hover && modifiers == x->modifiers)
        return;
    x->hover = hover;
    x->modifiers = modifiers;
    jpreset_redraw(x);
}

long slot_under(t_jpreset *x, object *view, t_pt pt)
{
    t_rect r{};
    // 0 means no slot, as slots count from 1.
    if (jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return 0;
    return preset_slot_at(x, preset_grid(x, r.width, r.height), pt);
}

}  // namespace

PresetGrid preset_grid(const t_jpreset *x, double w, double h)
{
    const double step = static_cast<double>(x->bubblesize + x->spacing);
    auto count = [&](double extent) {
        const long n = static_cast<long>(std::floor((extent - x->margin) / step));
        // Extent 100, margin 4 and step 18 give 96 / 18 = 5.33, so 5. A box too small for one step
        // still gets one slot, which keeps the division by columns away from zero.
        return n < 2 ? 1L : n;
    };
    return {count(w), count(h), step};
}

t_pt preset_slot_origin(const t_jpreset *x, const PresetGrid &grid, long k)
{
    // With 5 columns slot 8 is index 7, so row 1 and column 2; margin 4 and step 18 put it at 40,
    // 22.
    const long row = (k - 1) / grid.columns, column = (k - 1) % grid.columns;
    return {column * grid.step + x->margin, row * grid.step + x->margin};
}

long preset_slot_at(const t_jpreset *x, const PresetGrid &grid, t_pt pt)
{
    auto index = [&](double v, long count) {
        const double f = (v - x->margin) / grid.step;
        // Clamped while still a double, so that a far point cannot overflow the cast. The spacing
        // after a square belongs to that square: with margin 4 and step 18, 45 gives 2.28, so
        // index 2.
        return f > 0 ? static_cast<long>(std::min(f, static_cast<double>(count - 1))) : 0L;
    };
    return index(pt.y, grid.rows) * grid.columns + index(pt.x, grid.columns) + 1;
}

void jpreset_paint(t_jpreset *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    fill(g, x->bgcolor, 0, 0, r.width, r.height);
    const PresetGrid grid = preset_grid(x, r.width, r.height);
    const double S = x->bubblesize;
    const bool locked = patcherview_get_locked(view) != 0;
    long label = 0;
    t_pt label_at{};
    const std::vector<t_preobj *> slots = jpreset_slotlist(x);
    for (long k = 1; k <= grid.columns * grid.rows; ++k) {
        const t_pt at = preset_slot_origin(x, grid, k);
        // The list may be shorter than the grid; squares past its end are painted as empty slots.
        t_preobj *slot = k <= static_cast<long>(slots.size()) ? slots[static_cast<size_t>(k - 1)] : nullptr;
        const t_jrgba colour = slot_colour(x, k, slot);
        if (locked && k == x->hover) {
            t_jrgba shown = colour;
            // The hover previews the click: shift-option shows a clearing, shift alone a store.
            if ((x->modifiers & kShift) && (x->modifiers & kOption))
                shown = with_alpha(x->emptycolor, 0.4);
            else if (x->modifiers & kShift)
                shown = with_alpha(x->active1, 0.4);
            fill(g, shown, at.x, at.y, S, S);
            t_jrgba edge{};
            jgraphics_jrgba_contrasting(&edge, &colour, 0.4);
            jgraphics_set_source_jrgba(g, &edge);
            jgraphics_set_line_width(g, 1);
            jgraphics_rectangle(g, at.x + 0.5, at.y + 0.5, S - 1, S - 1);
            jgraphics_stroke(g);
            label = k;
            label_at = at;
        } else if (slot && slot->stored && x->displaymode != 0 && slot->weight != 0.0 && k != x->clicked) {
            // The active part fills from the bottom: weight 0.25 in a square of 16 leaves 12 of
            // stored1 above 4 of active1.
            const double top = (1.0 - slot->weight) * S;
            fill(g, x->stored1, at.x, at.y, S, top);
            fill(g, x->active1, at.x, at.y + top, S, S - top);
        } else {
            fill(g, colour, at.x, at.y, S, S);
        }
    }
    // Drawn after the loop, or later squares would cover it.
    if (label)
        draw_label(x, g, label, label_at, r.width, r.height);
}

void jpreset_mousedown(t_jpreset *x, object *view, t_pt pt, long modifiers)
{
    const long k = slot_under(x, view, pt);
    // Reset first, so that a press that returns early leaves nothing for mouseup to store.
    x->storepending = 0;
    x->clicked = 0;
    x->modifiers = modifiers;
    if (k < 1)
        return;
    if (!(modifiers & kShift)) {
        t_preobj *slot = jpreset_slot(x, k);
        if (!slot || !slot->stored)
            return;
        jpreset_recall(x, k);
        x->clicked = k;
    } else if (!(modifiers & kOption)) {
        x->clicked = k;
        x->storepending = 1;
        jpreset_redraw(x);
    } else if (k <= kPresetSlotsMax && !x->busy) {
        // Clears at once and leaves clicked at 0, so the release has nothing more to do.
        jpreset_clear(x, k);
    }
}

void jpreset_mouseup(t_jpreset *x, object *, t_pt, long)
{
    x->modifiers = 0;
    // Stores into the slot that was pressed, wherever the mouse is released.
    if (x->storepending && x->clicked != 0) {
        jpreset_store_internal(x, x->clicked, nullptr);
        outlet_int(x->outlets[3], x->clicked);
        x->storepending = 0;
    }
    if (x->clicked != 0) {
        x->clicked = 0;
        jpreset_redraw(x);
    }
}

void jpreset_mousemove(t_jpreset *x, object *view, t_pt pt, long modifiers)
{
    set_hover(x, slot_under(x, view, pt), modifiers);
}

void jpreset_mouseleave(t_jpreset *x, object *, t_pt, long)
{
    x->modifiers = 0;
    if (x->hover != 0) {
        x->hover = 0;
        jpreset_redraw(x);
    }
}

}  // namespace vorl::views

// The four mouse methods share one signature, which is why mouseup and mouseleave take a view, a
// point and modifiers they do not use.
void jpreset_register_gui(vorlclass *c)
{
    using vorl::as_method;
    namespace v = vorl::views;
    class_addmethod(c, as_method(v::jpreset_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(v::jpreset_mousedown), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(v::jpreset_mouseup), "mouseup", AT_DIRECT, 0);
    class_addmethod(c, as_method(v::jpreset_mousemove), "mousemove", AT_DIRECT, 0);
    class_addmethod(c, as_method(v::jpreset_mouseleave), "mouseleave", AT_DIRECT, 0);
}

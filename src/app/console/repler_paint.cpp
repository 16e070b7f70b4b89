// repler_paint.cpp: the command line's look: its background and frame, the prompt, and the shortcut
// buttons with the highlighted one in the toolbar's active colour and thin lines between them.
#include "app/console/repler.h"

#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace {

// Scales the three colour channels and keeps alpha: red 0.5 by 0.8 gives 0.4.
t_jrgba darker(t_jrgba c, double by) { return {c.red * by, c.green * by, c.blue * by, c.alpha}; }

// The layout lives only for this call, while the font stays the caller's to destroy. A null
// background means that the text is drawn over what is already there.
void draw_text(t_jgraphics *g, const char *text, t_jfont *font, const t_rect &r, const t_jrgba &colour,
               const t_jrgba *background)
{
    t_jtextlayout *layout = background ? jtextlayout_withbgcolor(g, background) : jtextlayout_create();
    jtextlayout_settextcolor(layout, &colour);
    jtextlayout_set(layout, text, font, r.x, r.y, r.width, r.height,
                    static_cast<t_jgraphics_text_justification>(JGRAPHICS_TEXT_JUSTIFICATION_LEFT |
                                                                 JGRAPHICS_TEXT_JUSTIFICATION_TOP),
                    JGRAPHICS_TEXTLAYOUT_NOWRAP);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
}

void paint_prompt(t_repler *x, t_jgraphics *g, const t_rect &box)
{
    t_jfont *font = repler_lato(1.3 * jbox_get_fontsize(&x->box));
    double w = 0, h = 0;
    jfont_text_measure(font, x->prompt->name, &w, &h);
    // The prompt is indented by its own width and placed from the bottom edge: in a box 60 high
    // with text 20 high, y is 60 - 12 - 18 = 30. The layout rectangle is twice the measured size,
    // which leaves slack around the text.
    draw_text(g, x->prompt->name, font, {w, box.height - 12 - 0.9 * h, 2 * w, 2 * h}, x->textcolor, &x->bgcolor);
    jfont_destroy(font);
}

void paint_shortcuts(t_repler *x, t_jgraphics *g)
{
    t_jrgba active{};
    // When the named colour cannot be had, the highlighted button still stands out as a darker
    // form of the ordinary button colour.
    if (jcolor_getcolor(gensym("toolbar_active_unique"), &active, nullptr) != 0)
        active = darker(x->buttoncolor, 0.8);
    // This must be the font and size that repler_layoutshortcuts measured with, or the labels
    // would no longer match their rectangles.
    t_jfont *font = repler_lato(jbox_get_fontsize(&x->box));
    double em = 0, em_height = 0;
    jfont_get_em_dimensions(font, &em, &em_height);
    const t_replershortcut *previous = nullptr;
    for (const t_replershortcut *s : *x->shortcuts) {
        const t_jrgba &colour = s == x->hilited ? active : x->buttoncolor;
        // Icon buttons show their label too: no SVG image is drawn here yet.
        draw_text(g, s->label->name, font, s->rect, colour, nullptr);
        if (previous) {
            // The line stands halfway across the 1.5 em gap left by the layout. With an em of 12,
            // a button at 18 that is 30 wide ends at 48, the next starts at 66, and the line is at
            // 57. Drawing it from the previous button means that none follows the last.
            const double at = previous->rect.x + previous->rect.width + 0.75 * em;
            jgraphics_set_source_jrgba(g, &x->buttoncolor);
            jgraphics_set_line_width(g, 1);
            jgraphics_move_to(g, at, previous->rect.y + 1);
            jgraphics_line_to(g, at, previous->rect.y + previous->rect.height - 2);
            jgraphics_stroke(g);
        }
        previous = s;
    }
    jfont_destroy(font);
}

}  // namespace

void repler_paint(t_repler *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect box{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &box) != 0)
        return;
    // The background covers the whole box, so it has to come first. Drawing is relative to the
    // box's corner: only the width and height of the rectangle are used.
    jgraphics_set_source_jrgba(g, &x->bgcolor);
    jgraphics_rectangle(g, 0, 0, box.width, box.height);
    jgraphics_fill(g);
    jgraphics_set_source_jrgba(g, &x->framecolor);
    jgraphics_rectangle_rounded(g, 5, 5, box.width - 10, box.height - 10, 10, 10);
    jgraphics_stroke(g);
    paint_prompt(x, g, box);
    paint_shortcuts(x, g);
}

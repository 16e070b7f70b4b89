// boxcomponent_paint.cpp: the three painting passes of a box view, all in box coordinates through a
// drawing context registered with the view: the background (from its layer) and the object's own
// painting; over the children, the selection outline, the frame with its inlets and outlets (from its
// layer when the box has a border) and the annotation mark. A layer is drawn again only when the
// drawing values it was drawn with change or something invalidates it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/context/disc_fill.h"
#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/model/jpatcher.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/jboxlayer.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Each layer name is made on first use and kept. The same symbol has to be used for drawing a
// layer and for invalidating it, so both go through these functions.
symbol *s_framelayer() { static symbol *const s = gensym("#framelayer"); return s; }
symbol *s_bglayer() { static symbol *const s = gensym("#bglayer"); return s; }

// An exact comparison is enough here: the remembered colours are plain copies of earlier drawing
// values, so an unchanged colour compares equal in all four components.
bool same(const t_jrgba &a, const t_jrgba &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// A theme colour and its second (hilited) value; the second is the first when the theme has none.
struct ThemeColour {
    t_jrgba on{0.0, 0.0, 0.0, 1.0};
    t_jrgba off{0.0, 0.0, 0.0, 1.0};
    explicit ThemeColour(symbol *name)
    {
        jcolor_getcolor(name, &on, nullptr);
        // This copy has to stand between the two lookups: made later it would overwrite the
        // theme's second colour, made earlier it would copy the opaque black default.
        off = on;
        jcolor_getcolor(name, nullptr, &off);
    }
};

// The names of the inlet and outlet colours, made once.
symbol *iolet_colour(int n)
{
    // The position in this table is the index that IoletColours passes in, 0 to 4. There is no
    // range check, so a new colour needs its entry and its index added together.
    static symbol *const names[] = {gensym("patcher_io_unconnected"), gensym("patcher_io_connected_inside"),
                                    gensym("patcher_hot_inlet"), gensym("patcher_cool_inlet"), gensym("patcher_outlet")};
    return names[n];
}

}  // namespace

// The colours of inlets and outlets, read once for a frame's painting; an unconnected one in a view that
// hides it while locked takes the contrast of the box's background (else the patcher's).
struct BoxComponent::IoletColours {
    explicit IoletColours(object *box, object *patcher)
    {
        static symbol *const bgcolor = gensym("bgcolor");
        t_jrgba background{1.0, 1.0, 1.0, 1.0};
        // A result other than 0 counts as "no such colour": the box is asked first, then the
        // patcher, and white stays when neither answers.
        if (object_attr_getcolor(box, bgcolor, &background) != 0)
            object_attr_getcolor(patcher, bgcolor, &background);
        jgraphics_jrgba_contrasting(&contrast, &background, 0.21);
    }
    ThemeColour unconnected{iolet_colour(0)};
    ThemeColour inside{iolet_colour(1)};
    ThemeColour hot{iolet_colour(2)};
    ThemeColour cool{iolet_colour(3)};
    ThemeColour outlet{iolet_colour(4)};
    t_jrgba contrast{};
};

namespace {

// The point (x, y) is the corner of the square around the disc and size is its diameter, so a disc
// that shrinks by 2 must move by 1 in both directions to keep its centre.
void fill_disc(t_jgraphics *g, double x, double y, double size, const t_jrgba &c)
{
    graphics::fill_disc(g, x, y, size, graphics::DiscPart::whole, c);
}

// The half of the disc in the square (x, y, size): the lower one for inlets, the upper for outlets.
void fill_half_disc(t_jgraphics *g, double x, double y, double size, bool upper, const t_jrgba &c)
{
    graphics::fill_disc(g, x, y, size, upper ? graphics::DiscPart::upper : graphics::DiscPart::lower, c);
}

// Whether the object takes inlet index as a cold one, by its own answer.
bool is_cold(t_jbox *box, long index)
{
    static symbol *const inletinfo = gensym("inletinfo");
    object *o = jbox_get_object(box);
    // An object that does not answer inletinfo has hot inlets throughout. The answer variable
    // below starts at 0 for the same reason: a method that writes nothing leaves the inlet hot.
    if (!o || !zgetfn(o, inletinfo))
        return false;
    char cold = 0;
    object_method(o, inletinfo, box, reinterpret_cast<void *>(index), &cold);
    return cold != 0;
}

}  // namespace

// The box paints its outlines at most 4 units outside its rectangle (the hover outline), and its inlets
// and outlets as far as their discs reach past the edges where the patcher places them: 7 units across
// from half a unit below the place, or, for a hilited one, 11 across from 1.5 above. The rest of its
// margin stays unpainted.
double BoxComponent::getUnpaintedRim() const
{
    // The widest outline is the hover one in paintSelection: a 4 unit line centred 2 units outside
    // the edge, covering 0 to 4. The glow (3.5 outside) and the presentation frame (2.5) stay
    // within it, so a wider stroke elsewhere needs this number raised.
    constexpr double kOutlineReach = 4.0;
    const bool hilited = hilitedInlet != -1 || hilitedOutlet != -1;
    // These are the disc's upper and lower edges relative to its place in paintIolets: 0.5 and 0.5
    // + 7, or -1.5 and -1.5 + 11 for a hilited one. The larger disc is assumed at any zoom,
    // although it is drawn just up to 1.5.
    const double top = hilited ? -1.5 : 0.5, bottom = hilited ? 9.5 : 7.5;
    double reach = kOutlineReach;
    if (const auto *p = reinterpret_cast<const _jpatcher *>(reinterpret_cast<t_jbox *>(box)->patcher)) {
        // With offsets of 0 and heights of 8, a hilited disc reaches 4 + 1.5 = 5.5 above the box
        // and 9.5 - 4 = 5.5 below it, which wins over the outline's 4. Without a hilite both are
        // 3.5 and the outline decides.
        const double aboveTop = -(p->inletoffset - p->inletheight / 2 + top);
        const double belowBottom = bottom - p->outletoffset - p->outletheight / 2;
        reach = std::max({reach, aboveTop, belowBottom});
    }
    return kMargin - reach;
}

// The rectangle depends on the view modes of the canvas. The painting passes and paintFrame all
// take their size from here, which keeps clip, layers and outlines in agreement.
t_rect BoxComponent::paintedRect() const
{
    return jbox_rect_in(reinterpret_cast<t_jbox *>(box), owner.getViewModes());
}

// The translation is applied before the caller's transform, so (0, 0) is the box's corner and the
// margin lies at negative coordinates. The size counts the margin on both sides. The box's paint
// methods receive just the box and the view, so the context has to be registered with the view
// before they are called. Every call needs a matching endPainting.
t_jgraphics *BoxComponent::beginPainting(juce::Graphics &g, const juce::AffineTransform &transform, const t_rect &r)
{
    const juce::AffineTransform atBox =
        juce::AffineTransform::translation(static_cast<float>(kMargin), static_cast<float>(kMargin)).followedBy(transform);
    t_jgraphics *context = jgraphics_create_internal(g, atBox, r.width + 2 * kMargin, r.height + 2 * kMargin);
    patcherview_set_jgraphics(owner.getPatcherView(), context);
    return context;
}

void BoxComponent::endPainting(t_jgraphics *context)
{
    // Unregistering comes first, so the view does not hold a pointer to a destroyed context.
    patcherview_set_jgraphics(owner.getPatcherView(), nullptr);
    jgraphics_destroy(context);
}

// When jbox_start_layer returns null, drawing is skipped and the stored layer is painted as it is.
// Otherwise draw runs once, before this method returns, so a callback may capture the caller's
// locals by reference.
template <typename Draw>
void BoxComponent::paintLayer(symbol *name, const t_rect &r, Draw draw)
{
    object *view = owner.getPatcherView();
    frameLayersDrawn = true;
    if (t_jgraphics *layer = jbox_start_layer(box, view, name, r.width + 2 * kMargin, r.height + 2 * kMargin)) {
        // The layer includes the margin, so its origin is moved in by kMargin and draw can work in
        // box coordinates. Painting the layer at -kMargin below undoes this: box point (0, 0) sits
        // at (kMargin, kMargin) in the layer and lands on (0, 0) again.
        jgraphics_translate(layer, kMargin, kMargin);
        draw(layer);
        jbox_end_layer(box, view, name);
    }
    jbox_paint_layer(box, view, name, -kMargin, -kMargin);
}

void BoxComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const paintsym = gensym("paint");
    auto *b = reinterpret_cast<t_jbox *>(box);
    object *view = owner.getPatcherView();
    const t_rect r = paintedRect();
    t_jboxdrawparams params{};
    jbox_getdrawparams(b, view, &params);
    t_jgraphics *context = beginPainting(g, transform, r);
    // A fully transparent fill makes no layer and leaves the remembered values alone, so a box
    // that returns to its former colour does not invalidate the layer here.
    if (b->fillframe && params.boxfillcolor.alpha > 0.0) {
        if (!same(params.boxfillcolor, lastBackgroundParams.boxfillcolor) ||
            params.cornersize != lastBackgroundParams.cornersize) {
            // Invalidation must precede paintLayer, which would otherwise put the old picture on
            // screen once more. Before the first layer has been drawn there is nothing to
            // invalidate.
            if (frameLayersDrawn)
                invalidateLayer(s_bglayer());
            lastBackgroundParams.boxfillcolor = params.boxfillcolor;
            lastBackgroundParams.cornersize = params.cornersize;
        }
        paintLayer(s_bglayer(), r, [&](t_jgraphics *layer) {
            const double t = params.borderthickness;
            // The fill stops in the middle of the border line, which paintFrame strokes along the
            // same rectangle. For a width of 100 and a border of 2 it runs from 1 to 99, while the
            // border covers 0 to 2 and 98 to 100.
            jgraphics_rectangle_rounded(layer, t / 2, t / 2, r.width - t, r.height - t, params.cornersize,
                                        params.cornersize);
            jgraphics_set_source_jrgba(layer, &params.boxfillcolor);
            jgraphics_fill(layer);
        });
    }
    if (const method fn = zgetfn(box, paintsym)) {
        // The object's painting is held inside the box's rectangle, without the margin. Saving and
        // restoring keeps its clip and drawing state from reaching later steps, and the new paths
        // on both sides keep leftover path segments from being drawn by the wrong code.
        jgraphics_save(context);
        jgraphics_clip(context, 0, 0, r.width, r.height);
        jgraphics_new_path(context);
        vorl::as_fn<void (*)(object *, object *)>(fn)(box, view);
        jgraphics_new_path(context);
        jgraphics_restore(context);
    }
    endPainting(context);
}

void BoxComponent::paintSelection(t_jgraphics *g, const t_rect &r, double cornersize)
{
    static symbol *const selection_aware = gensym("selection_aware");
    static symbol *const formatpalette_istarget = gensym("formatpalette_istarget");
    object *view = owner.getPatcherView();
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    // An object that reports itself selection_aware shows its selection itself, so the outline is
    // left out, except when the view names this box as the target of its format palette.
    const bool suppressed = o && zgetfn(o, selection_aware) && object_method(o, selection_aware) &&
                            !(view && zgetfn(view, formatpalette_istarget) &&
                              object_method(view, formatpalette_istarget, box));
    const auto *tf = reinterpret_cast<const _textfield *>(reinterpret_cast<t_jbox *>(box)->textfield);
    const bool editing = tf && tf->isediting;
    const bool autoLock = owner.getAutoLockUnselected(nullptr);
    const bool hoverOutline = autoLock && frameHover;
    // The outline is also left out while boxes are being moved or sized and while the box's text
    // is edited. Otherwise selection, hover or a shown inspector button brings it up, the last two
    // just under automatic locking.
    if (suppressed || owner.getMovingOrSizingBoxes() || editing ||
        !(isSelected() || hoverOutline || (autoLock && inspectorButtonShown)))
        return;
    static symbol *const selection = gensym("patcher_box_selection");
    ThemeColour colour(selection);
    // Hover takes precedence over selection: a selected box under the mouse in an automatically
    // locking view gets the wider, fainter outline.
    colour.on.alpha = hoverOutline ? 0.4 : 0.8;
    const double inset = hoverOutline ? -4.0 : -2.0;
    // The path is kept between paintings and built again when one of its inputs changes. A new
    // value that shapes the outline must join both this test and the assignments after it.
    if (selectionPath.isEmpty() || inset != selectionPathInset || cornersize != selectionPathCornerSize ||
        r.width != selectionPathWidth || r.height != selectionPathHeight) {
        selectionPath.clear();
        // The line is centred half its width outside the box, so its inner side touches the edge.
        // With an inset of -2 and a box 100 wide, the path starts at -1 and is 102 wide, and the 2
        // unit stroke covers -2 to 0 on the left.
        const juce::Rectangle<float> outline(static_cast<float>(inset / 2), static_cast<float>(inset / 2),
                                             static_cast<float>(r.width - inset), static_cast<float>(r.height - inset));
        if (cornersize != 0.0)
            selectionPath.addRoundedRectangle(outline, static_cast<float>(cornersize + 3));
        else
            selectionPath.addRectangle(outline);
        selectionPathInset = inset;
        selectionPathCornerSize = cornersize;
        selectionPathWidth = r.width;
        selectionPathHeight = r.height;
    }
    jgraphics_new_path(g);
    jgraphics_append_path(g, graphics::as_jpath(&selectionPath));
    jgraphics_set_source_jrgba(g, &colour.on);
    jgraphics_set_line_width(g, std::abs(inset));
    jgraphics_stroke(g);
}

void BoxComponent::paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const cornersizesym = gensym("cornersize");
    static symbol *const paintoverchildren = gensym("paintoverchildren");
    auto *b = reinterpret_cast<t_jbox *>(box);
    object *view = owner.getPatcherView();
    const bool locked = owner.getLocked();
    const double cornersize = object_attr_getfloat(box, cornersizesym);
    t_jboxdrawparams params{};
    jbox_getdrawparams(b, view, &params);
    const t_rect r = paintedRect();
    t_jgraphics *context = beginPainting(g, transform, r);
    // Both the box's flag and a method are needed. The call is clipped and isolated in the same
    // way as the object's painting in paint.
    if (b->paintoverchildren) {
        if (const method fn = zgetfn(box, paintoverchildren)) {
            jgraphics_save(context);
            jgraphics_clip(context, 0, 0, r.width, r.height);
            jgraphics_new_path(context);
            vorl::as_fn<void (*)(object *, object *)>(fn)(box, view);
            jgraphics_new_path(context);
            jgraphics_restore(context);
        }
    }
    paintSelection(context, r, cornersize);
    // Just the border's values and the corner size are compared. paintFrame also depends on
    // hilite, hover, selection and lock state, so a change in one of those needs the frame layer
    // invalidated from elsewhere.
    if (!same(params.bordercolor, lastFrameParams.bordercolor) ||
        params.borderthickness != lastFrameParams.borderthickness || params.cornersize != lastFrameParams.cornersize) {
        invalidateFrame();
        lastFrameParams.bordercolor = params.bordercolor;
        lastFrameParams.borderthickness = params.borderthickness;
        lastFrameParams.cornersize = params.cornersize;
    }
    // Without a visible border the frame is drawn straight into the context on each painting, so
    // its inlets and outlets are always current and no layer is used.
    if (params.borderthickness > 0.0 && params.bordercolor.alpha > 0.0)
        paintLayer(s_framelayer(), r, [&](t_jgraphics *layer) { paintFrame(layer, &params); });
    else
        paintFrame(context, &params);
    if (!locked) {
        if (owner.getCurrentUseBox() == this) {
            // A faint green glow while the box is used in place.
            const t_jrgba used{0.03, 0.86, 0.24, 0.15};
            jgraphics_rectangle_rounded(context, 0, 0, r.width, r.height, cornersize, cornersize);
            jgraphics_set_source_jrgba(context, &used);
            jgraphics_set_line_width(context, 7);
            jgraphics_stroke(context);
        }
        const char *annotation = jbox_get_annotation(b);
        if (annotation && *annotation) {
            const t_jrgba pale = jrgba_from_juce_color(juce::Colours::palegoldenrod.withAlpha(0.7f));
            // The mark is a 6 unit square, 3 units from the top and right edges: in a box 100 wide
            // it covers 91 to 97.
            jgraphics_rectangle(context, r.width - 9, 3, 6, 6);
            jgraphics_set_source_jrgba(context, &pale);
            jgraphics_fill(context);
        }
    }
    endPainting(context);
}

void BoxComponent::paintFrame(t_jgraphics *g, t_jboxdrawparams *params)
{
    auto *b = reinterpret_cast<t_jbox *>(box);
    const bool locked = owner.getLocked();
    const t_rect r = paintedRect();
    // This is false just for a locked view whose box does not ask for its inlets and outlets while
    // locked.
    bool drawUnconnected = !(locked && !b->ioletswhenlocked);
    // In an automatically locking view an unselected box that is not hovered shows its unconnected
    // inlets and outlets while one of them is hilited, and not otherwise.
    if (drawUnconnected && owner.getAutoLockUnselected(this) && !isSelected() && !frameHover && hilitedInlet == -1)
        drawUnconnected = hilitedOutlet != -1;
    const double t = params->borderthickness;
    if (t > 0.0 && params->bordercolor.alpha > 0.0) {
        jgraphics_rectangle_rounded(g, t / 2, t / 2, r.width - t, r.height - t, params->cornersize, params->cornersize);
        jgraphics_set_source_jrgba(g, &params->bordercolor);
        jgraphics_set_line_width(g, std::abs(t));
        jgraphics_stroke(g);
    }
    // In presentation the border is the whole frame: inlets, outlets and the presentation mark
    // belong to the patching view.
    if (owner.getPresentation())
        return;
    // Connected inlets and outlets depend on this test too: with nothing hilited and
    // drawUnconnected false, not even they are drawn. With a hilite but drawUnconnected false, the
    // connected ones and the hilited one appear.
    if (drawUnconnected || hilitedInlet != -1 || hilitedOutlet != -1) {
        const IoletColours colours(box, owner.getPatcher());
        paintIolets(g, colours, false, drawUnconnected);
        paintIolets(g, colours, true, drawUnconnected);
    }
    if (!locked && !isSelected() && b->presentation) {
        static symbol *const presentation_frame = gensym("presentation_frame");
        const ThemeColour frame(presentation_frame);
        jgraphics_rectangle_rounded(g, 0, 0, r.width, r.height, params->cornersize, params->cornersize);
        jgraphics_set_source_jrgba(g, &frame.on);
        jgraphics_set_line_width(g, 5);
        jgraphics_stroke(g);
    }
}

// Inlets draw lower half discs and outlets upper ones; while anything of the box is hilited every one
// is a full disc. A hilited one grows at small zooms so that it stays easy to see.
void BoxComponent::paintIolets(t_jgraphics *g, const IoletColours &colours, bool outlets, bool drawUnconnected)
{
    auto *b = reinterpret_cast<t_jbox *>(box);
    const ThemeColour &unconnected = colours.unconnected, &inside = colours.inside, &hot = colours.hot,
                      &cool = colours.cool, &outlet = colours.outlet;
    const t_jrgba &contrast = colours.contrast;
    const bool any = hilitedInlet != -1 || hilitedOutlet != -1;
    const double zoom = getZoomController()->getZoomFactor();
    const long count = outlets ? jbox_numoutlets(b) : jbox_numinlets(b);
    // The vector is indexed by the same i as the loop, so it has to be asked for with the same
    // count and direction.
    const std::vector<bool> connected = vorl::patcher::connected_iolets(b, count, outlets);
    const int hilited = outlets ? hilitedOutlet : hilitedInlet;
    for (long i = 0; i < count; ++i) {
        // An inlet or outlet for which no place is reported is skipped.
        t_rect p{};
        if (jbox_ioplacement(b, 0, i, &p, nullptr, outlets ? 1 : 0) != 0)
            continue;
        const ThemeColour &kind = outlets ? outlet : (is_cold(b, i) ? cool : hot);
        if (i == hilited) {
            const bool small = zoom <= 1.5;
            // Both sizes share one centre, so the disc grows without shifting: 11 across from (-2,
            // -1.5) and 7 across from (0, 0.5) are both centred at (3.5, 4) from the place.
            // getUnpaintedRim relies on these numbers.
            const double x = small ? p.x - 2 : p.x, y = small ? p.y - 1.5 : p.y + 0.5;
            const double size = small ? 11 : 7, inset = small ? 2 : 1;
            fill_disc(g, x, y, size, kind.off);
            // The smaller disc on top leaves a ring of the kind's second colour, 2 units wide when
            // enlarged and 1 otherwise.
            fill_disc(g, x + inset, y + inset, size - 2 * inset, inside.on);
            continue;
        }
        const double x = p.x, y = p.y + 0.5;
        if (connected[static_cast<size_t>(i)]) {
            if (any) {
                fill_disc(g, x, y, 7, kind.on);
                fill_disc(g, x + 1, y + 1, 5, inside.on);
            } else {
                // The two halves share a centre and a flat side, so the kind's colour remains as a
                // 1 unit rim along the curve alone.
                fill_half_disc(g, x, y, 7, outlets, kind.on);
                fill_half_disc(g, x + 1, y + 1, 5, outlets, inside.on);
            }
            continue;
        }
        if (!drawUnconnected)
            continue;
        // The contrast colour is reached just in an unlocked view, for a box that hides its inlets
        // and outlets when locked, and while nothing is hilited.
        const t_jrgba &colour = (b->ioletswhenlocked || any) ? unconnected.on : contrast;
        if (any)
            fill_disc(g, x, y, 7, colour);
        else
            fill_half_disc(g, x, y, 7, outlets, colour);
    }
}

}  // namespace vorl::views

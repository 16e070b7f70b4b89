// chooser_view.cpp: the chooser's table widget: one column "list" painted by the box, the rows rebuilt
// from the items on the main thread, the widget's callbacks (selection, double click, clicks, the
// pointer over cells, Return, tooltips), the appearance attributes that act on it, the assistance
// texts, and the drag object that carries an item that names a file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/base/method_cast.h"
#include "views/chooser/chooser.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::chooser {

namespace {

using vorl::as_method;

// Null until drag_initclass has registered the class; chooser_getrowobject allocates its objects
// from it.
vorlclass *s_drag_class = nullptr;

symbol *list_column() { return gensym("list"); }
// Undoes the plus 1 of the row ids: id 1 is index 0. A null id becomes -1, which item_at refuses.
int64_t index_of(void *rowid) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(rowid)) - 1; }

// The drag object of one item.
struct t_chooserdrag {
    // Has to stay the first member, because the drags are kept as object pointers and cast back to
    // this type.
    object ob;
    // The item is looked up by this index at each request, so a drag names whatever item stands
    // there at that time.
    int64_t index;
    t_chooser *box;
    // The file kind found by chooser_getrowobject, readable from outside as the attribute of the
    // same name.
    symbol *dragrole;
};

// The listener's method for the message, or null.
method listener_fn(t_chooser *x, const char *message)
{
    return x->listener ? zgetfn(x->listener, gensym(message)) : nullptr;
}

void tell_listener_point(t_chooser *x, const char *message, void *rowid, double px, double py)
{
    // The listener gets the row id, which is the index plus 1, and not the index. Its method is
    // called through a typed pointer, so it must have exactly this signature.
    if (method m = listener_fn(x, message))
        vorl::as_fn<void (*)(object *, t_chooser *, long, double, double)>(m)(x->listener, x,
                                                                              static_cast<long>(reinterpret_cast<intptr_t>(rowid)), px, py);
}

// Like tell_listener_point, with the cell's rectangle as a further argument.
void tell_listener_click(t_chooser *x, const char *message, void *rowid, double px, double py, t_rect *cell)
{
    if (method m = listener_fn(x, message))
        vorl::as_fn<void (*)(object *, t_chooser *, long, double, double, t_rect *)>(m)(
            x->listener, x, static_cast<long>(reinterpret_cast<intptr_t>(rowid)), px, py, cell);
}

// In milliseconds, the unit of the double click timeout that chooser_click compares with.
double now_ms()
{
    double t = 0;
    clock_getftime(&t);
    return t;
}

// The selection the user made in the widget, kept for the output and for other threads.
void take_widget_selection(t_chooser *x)
{
    std::vector<long> indices;
    // The widget hands over an array that ends with a null pointer and is freed here. Without a
    // widget the selection becomes empty.
    if (void **rows = x->dataview ? jdataview_getselectedrows(x->dataview) : nullptr) {
        for (void **r = rows; *r; ++r)
            indices.push_back(static_cast<long>(index_of(*r)));
        sysmem_freeptr(rows);
    }
    // Sorting makes a multiple output run from the top row down, whatever order the rows were
    // clicked in. The lock is taken after the widget has been asked and covers just the exchange.
    std::sort(indices.begin(), indices.end());
    std::lock_guard<std::mutex> hold(x->items->lock);
    x->items->selection = std::move(indices);
}

// A reported selection: the current index, "modified" to the clients, the output.
void report_selection(t_chooser *x, int64_t index, bool doubleclick)
{
    {
        // The lock ends with this scope, since both the notification and the output can lead back
        // to methods that take it.
        std::lock_guard<std::mutex> hold(x->items->lock);
        x->items->current = index;
    }
    object_notify(x, gensym("modified"), nullptr);
    out(x, index, doubleclick);
}

void chooser_newpatcherview(t_chooser *x, object *view) { jdataview_patchervis(x->dataview, view, &x->box.b_ob); }
void chooser_freepatcherview(t_chooser *x, object *view) { jdataview_patcherinvis(x->dataview, view); }

// Keeps the single column as wide as the box and accepts the size by returning 1.
long chooser_oksize(t_chooser *x, t_rect *rect)
{
    if (rect)
        if (t_jcolumn *column = jdataview_getnamedcolumn(x->dataview, list_column()))
            jcolumn_setwidth(column, static_cast<long>(rect->width));
    return 1;
}

void chooser_paint(t_chooser *x, object *view)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(&x->box, view, &r) != 0)
        return;
    jgraphics_set_source_jrgba(g, &x->bgcolor);
    // Just the size of the rectangle is used: drawing starts at 0, 0 of the view's own surface.
    jgraphics_rectangle(g, 0, 0, r.width, r.height);
    jgraphics_fill(g);
}

// Paints one row in this order: background, preview circle, the listener's own drawing, then the
// text, which starts after the room the earlier steps have claimed.
void chooser_paintitem(t_chooser *x, object *view, symbol *, void *rowid, long selected, long, double w, double h)
{
    t_jgraphics *g = patcherview_get_jgraphics(view);
    if (!g)
        return;
    const int64_t index = index_of(rowid);
    const long justification = object_attr_getlong(x, gensym("textjustification"));
    // Kept for preview_click, which works out the circle's place from the height last painted.
    x->lastcellheight = h;
    const t_jrgba none{0, 0, 0, 0};
    // A selected row gets the selection colour, or no fill at all when that is switched off.
    // Others alternate, with index 0, 2 and 4 in the stripe colour, in step with
    // chooser_getrowcolor.
    const t_jrgba &fill = selected ? (x->useselectioncolor ? x->selectioncolor : none)
                                   : (index % 2 == 0 ? x->stripecolor : x->bgcolor);
    jgraphics_set_source_jrgba(g, &fill);
    jgraphics_rectangle(g, 0, 0, w, h);
    jgraphics_fill(g);
    t_jrgba colour = x->textcolor;
    // Held just long enough to copy the text and the flag. The font, layout and listener calls
    // below run without it, so a listener can ask the box for its selection while painting.
    std::unique_lock<std::mutex> hold(x->items->lock);
    const Item *item = item_at(x, index);
    // A row can outlive its item until the rows are rebuilt; it then shows its background alone.
    if (!item)
        return;
    const std::string text = item->text;
    const bool disabled = item->disabled;
    hold.unlock();
    symbol *fontname = jbox_get_fontname(&x->box);
    t_jfont *font = jfont_create(fontname ? fontname->name : nullptr,
                                 static_cast<t_jgraphics_font_slant>(jbox_get_font_slant(&x->box)),
                                 static_cast<t_jgraphics_font_weight>(jbox_get_font_weight(&x->box)),
                                 jbox_get_fontsize(&x->box));
    // The first row painted after a change measures the font and settles the margin; the rows
    // after it use the stored result.
    if (x->fontdirty) {
        t_jgraphics_font_extents extents{};
        jfont_extents(font, &extents);
        x->computedmargin = computed_margin(x->margin, extents.height);
        x->fontdirty = 0;
    }
    jgraphics_select_jfont(g, font);
    double offset = 0;
    if (x->preview) {
        // The circle fits a square of the row height, so 1.2 heights leave a little air: with h 20
        // the text moves 24 to the right.
        offset = 1.2 * h;
        preview_draw(x, g, colour, index == x->activeindex, h);
    }
    // The listener gets the offset by pointer and can enlarge it to make room for what it draws
    // before the text.
    if (method m = listener_fn(x, "chooser_cellpaint"))
        vorl::as_fn<void (*)(object *, t_chooser *, long, t_jgraphics *, double *, double, double)>(m)(
            x->listener, x, static_cast<long>(index + 1), g, &offset, w, h);
    static const t_jgraphics_text_justification flags[] = {
        static_cast<t_jgraphics_text_justification>(33), static_cast<t_jgraphics_text_justification>(36),
        static_cast<t_jgraphics_text_justification>(34)};
    // The range is tested before the value is used as a table index, so a value outside 0 to 2
    // cannot read beyond the three entries.
    const t_jgraphics_text_justification just =
        justification >= 0 && justification <= 2 ? flags[justification] : static_cast<t_jgraphics_text_justification>(32);
    const double margin = static_cast<double>(x->computedmargin);
    t_jtextlayout *layout = jtextlayout_create();
    // With w 200, margin 5 and offset 24 the text starts at 29 and is 166 wide, ending 5 before
    // the right edge.
    jtextlayout_set(layout, text.c_str(), font, margin + offset, 0, w - (2 * margin + offset), h, just,
                    static_cast<t_jgraphics_textlayout_flags>(3));
    // Done after the preview was drawn, so a disabled item has faded text but an unfaded circle.
    // The colour is a copy, and the box's text colour stays.
    if (disabled)
        colour.alpha *= 0.5;
    jtextlayout_settextcolor(layout, &colour);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

void chooser_getrowcolor(t_chooser *x, void *, long isodd, t_jrgba *colour)
{
    if (colour)
        *colour = isodd ? x->bgcolor : x->stripecolor;
}

void chooser_selectedrow(t_chooser *x, void *rowid)
{
    // Done before the guard is tested, so the stored selection follows the widget even when the
    // box itself made the selection.
    take_widget_selection(x);
    if (x->reportguard)
        return;
    // Noted so that a click arriving for the same press is not reported a second time by
    // chooser_click.
    x->lastreporttime = now_ms();
    report_selection(x, index_of(rowid), false);
}

// Stores the smaller selection without touching the current index and without output.
void chooser_unselected(t_chooser *x) { take_widget_selection(x); }

void chooser_doubleclick(t_chooser *x, symbol *, void *rowid, double px, double py, t_rect *cell)
{
    if (x->reportguard)
        return;
    take_widget_selection(x);
    // True sends the result to the double click outlets, 2 and 3.
    report_selection(x, index_of(rowid), true);
    tell_listener_click(x, "chooser_celldoubleclick", rowid, px, py, cell);
}

long chooser_click(t_chooser *x, symbol *, void *rowid, double px, double py, t_rect *cell)
{
    const int64_t index = index_of(rowid);
    int64_t current = 0;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        current = x->items->current;
    }
    const double now = now_ms();
    // Reports a click on the row that is already current, if selectedclick asks for it. The pause
    // keeps this apart from the report just made: with a timeout of 400 ms, a click 150 ms after
    // it is passed over and one after 900 ms is output again.
    if (index == current && x->selectedclick && !x->reportguard &&
        now - x->lastreporttime > juce::MouseEvent::getDoubleClickTimeout()) {
        x->lastreporttime = now;
        report_selection(x, index, false);
    }
    bool handled = false;
    // The preview circle has first say; the listener hears of the click unless the preview has
    // marked it as handled.
    preview_click(x, index, px, py, &handled);
    if (!handled)
        tell_listener_click(x, "chooser_cellclick", rowid, px, py, cell);
    return 0;
}

void chooser_cellenter(t_chooser *x, symbol *, void *rowid, double px, double py)
{
    // The listener is told before the redraw, so what it remembers about the pointer already shows
    // when its cell painting is called. Leaving and moving keep the same order.
    tell_listener_point(x, "chooser_cellenter", rowid, px, py);
    jdataview_redrawcolumn(x->dataview, list_column());
}

void chooser_cellexit(t_chooser *x, symbol *, void *rowid, double px, double py)
{
    tell_listener_point(x, "chooser_cellexit", rowid, px, py);
    jdataview_redrawcolumn(x->dataview, list_column());
}

void chooser_cellmoved(t_chooser *x, symbol *, void *rowid, double px, double py)
{
    tell_listener_point(x, "chooser_cellmoved", rowid, px, py);
    jdataview_redrawcolumn(x->dataview, list_column());
}

void chooser_cellreturn(t_chooser *x, void *rowid)
{
    // The method is looked up first, so a listener that does not answer this message is left
    // alone. It gets the row id, not the index.
    if (listener_fn(x, "chooser_cellreturn"))
        object_method(x->listener, gensym("chooser_cellreturn"), rowid);
}

void copy_hint(t_chooser *x, char *text, long size)
{
    if (!text || size <= 0)
        return;
    const char *hint = jbox_get_hintstring(&x->box);
    // The hint is passed as an argument and not as the format, so a percent sign in it prints as
    // it stands. A long hint is cut to the buffer, and a missing one gives an empty text.
    std::snprintf(text, static_cast<size_t>(size), "%s", hint ? hint : "");
}

void chooser_getcelltooltip(t_chooser *x, symbol *, void *, t_rect *, char *text, long size) { copy_hint(x, text, size); }
void chooser_getbackgroundtooltip(t_chooser *x, char *text, long size) { copy_hint(x, text, size); }
// Registered for "getcellrect" and "mousedown", so the box answers both messages but does nothing
// for them.
void chooser_nothing(t_chooser *) {}

void chooser_mouseenter(t_chooser *x) { object_method(x, gensym("show_annotation")); }
void chooser_mouseleave(t_chooser *x) { object_method(x, gensym("clear_annotation")); }

void chooser_focusgained(t_chooser *x, object *view)
{
    x->focus = 1;
    jdataview_repaintforview(x->dataview, view);
}

void chooser_focuslost(t_chooser *x, object *view)
{
    x->focus = 0;
    jdataview_repaintforview(x->dataview, view);
}

object *script_painter(t_chooser *x)
{
    object *painter = nullptr;
    // A failed lookup counts as no painter, which chooser_haspaintoverchildren then answers with
    // 0.
    return object_obex_lookup(x, gensym("jspainter"), &painter) == 0 ? painter : nullptr;
}

long chooser_haspaintoverchildren(t_chooser *x) { return script_painter(x) ? 1 : 0; }

void chooser_performpaintoverchildren(t_chooser *x, object *view)
{
    if (object *painter = script_painter(x))
        object_method(painter, gensym("paint"), x, view);
}

// Handles the box's own font changes first, then lets the preview see whether its player is the
// sender, and last passes the message on to the general box handling, which gets it in each case.
void chooser_notify(t_chooser *x, symbol *s, symbol *message, void *sender, void *data)
{
    // Here data is the changed attribute, asked for its name. The sender test keeps out attribute
    // changes of other objects the box is attached to, such as the player.
    if (message == _common_symbols->s_attr_modified && data && sender == x) {
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (name == _common_symbols->s_fontname || name == _common_symbols->s_fontsize ||
            name == gensym("fontface"))
            apply_font(x);
    }
    preview_notify(x, message, static_cast<object *>(sender));
    jbox_notify(&x->box, s, message, sender, data);
}

void chooser_assist(t_chooser *x, void *, long io, long n, char *text)
{
    static const char *const single[] = {"Index (Message or Single-Click)", "Item (Message or Single-Click)",
                                         "Index (Double-Click)",            "Item (Double-Click)",
                                         "Preview Control",                 "Dump Outlet"};
    static const char *const multiple[] = {"selectedindices Message (Message or Single-Click)",
                                           "selecteditems Message (Message or Single-Click)",
                                           "selectedindices Message (Double-Click)",
                                           "selecteditems Message (Double-Click)"};
    const char *said = nullptr;
    if (io == 1)
        said = "Messages";
    else if (n >= 0 && n < 6)
        said = x->multiselect && n < 4 ? multiple[n] : single[n];
    if (said && text)
        std::snprintf(text, 512, "%s", said);
}

// Drags: the item's file, by absolute name.
void *chooser_getrowobject(t_chooser *x, void *rowid)
{
    const int64_t index = index_of(rowid);
    symbol *kind = nullptr;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        const Item *item = item_at(x, index);
        // The item points into the list, so the kind is found while the lock is held. A text
        // without a known file kind gives null, and the row has no drag object.
        if (!item || filekind_getname(item->text.c_str(), item_folder(x, *item), &kind) != 0 || !kind)
            return nullptr;
    }
    // A drag holds its sources without owning them: the box keeps one per row dragged until it goes.
    for (object *made : x->items->drags) {
        // The cast back relies on the object being the first member. An existing drag is used
        // again for the same row, with its kind refreshed because the item there may have changed
        // since.
        auto *d = reinterpret_cast<t_chooserdrag *>(made);
        if (d->index == index) {
            d->dragrole = kind;
            return d;
        }
    }
    auto *d = static_cast<t_chooserdrag *>(object_alloc(s_drag_class));
    if (!d)
        return nullptr;
    d->index = index;
    d->box = x;
    d->dragrole = kind;
    // From here on the box owns the drag, and drag_free releases it.
    x->items->drags.push_back(&d->ob);
    return d;
}

void chooserdrag_getname(t_chooserdrag *d, symbol **name)
{
    if (!name)
        return;
    *name = _common_symbols->s_empty;
    t_chooser *x = d->box;
    // Held to the end of the function, because the item's text is read up to the last fallback.
    std::lock_guard<std::mutex> hold(x->items->lock);
    const Item *item = item_at(x, d->index);
    if (!item)
        return;
    char full[VORL_PATH_CHARS];
    const short folder = item_folder(x, *item);
    // With a folder known, the absolute path is built directly. If there is no folder or this
    // fails, the search below is tried.
    if (folder && path_toabsolutesystempath(folder, item->text.c_str(), full) == 0) {
        *name = gensym(full);
        return;
    }
    // An item found in the database has no folder: its file is looked for on the search path.
    char found[VORL_PATH_CHARS];
    // The search works on a copy, cut to the buffer if too long, so the item's own text is not
    // touched.
    std::snprintf(found, sizeof found, "%s", item->text.c_str());
    short where = 0;
    uint32_t type = 0;
    // Both the search and the conversion must succeed; otherwise the drag carries the bare text of
    // the item.
    if (locatefile_extended(found, &where, &type, nullptr, 0) == 0 &&
        path_toabsolutesystempath(where, found, full) == 0)
        *name = gensym(full);
    else
        *name = gensym(item->text.c_str());
}

void chooserdrag_dropaction(t_chooserdrag *) {}

}  // namespace

// Rebuilds the widget's rows from the items: the ids and the surviving selection are copied under
// the lock, then the widget is refilled and reselected without it.
void doupdateviews(t_chooser *x)
{
    // Cleared before the items are read, so a change that comes in during the rebuild can be
    // marked as pending again.
    x->items->updatepending.store(false);
    x->items->viewupdates.fetch_add(1);
    if (!x->dataview)
        return;
    std::vector<void *> rows;
    std::vector<long> selection;
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        const size_t n = x->items->list.size();
        rows.reserve(n);
        for (size_t i = 0; i < n; ++i)
            rows.push_back(reinterpret_cast<void *>(i + 1));
        // The selection is kept by index and not by text: rows 1 and 4 of five become row 1 alone
        // when three items remain.
        for (long i : x->items->selection)
            if (i >= 0 && static_cast<size_t>(i) < n)
                selection.push_back(i);
        x->items->selection = selection;
    }
    // Emptying the widget may bring a callback that overwrites the stored selection; the local
    // copy made above is what gets selected again.
    jdataview_clear(x->dataview);
    jdataview_addrows(x->dataview, static_cast<long>(rows.size()), rows.data());
    // The rows the box had selected stay selected across a change of the items.
    if (!selection.empty()) {
        std::vector<void *> selected;
        for (long i : selection)
            selected.push_back(reinterpret_cast<void *>(i + 1));
        // The guard keeps this reselection from being output as a choice of the user.
        x->reportguard = 1;
        jdataview_selectmulti(x->dataview, list_column(), static_cast<long>(selected.size()), selected.data());
        x->reportguard = 0;
    }
    jdataview_redrawcolumn(x->dataview, list_column());
}

void drag_free(t_chooser *x)
{
    for (object *d : x->items->drags)
        object_free(d);
    // Emptied so that a second call finds nothing to free.
    x->items->drags.clear();
}

// Creates the widget and its one column. The box is made the client, so the message names given
// here must be the ones view_methods registers; a name changed on one side alone would leave that
// event unanswered.
void initdataview(t_chooser *x)
{
    t_jdataview *dv = jdataview_new();
    // Stored even when creation failed, so the tests for a null widget elsewhere also cover that
    // case.
    x->dataview = dv;
    if (!dv)
        return;
    jdataview_setclient(dv, &x->box.b_ob);
    // No header is shown until set_headerheight gives it a height.
    jdataview_setcolumnheaderheight(dv, 0);
    t_jcolumn *column = jdataview_addcolumn(dv, list_column(), nullptr);
    jcolumn_setlabel(column, _common_symbols->s_empty);
    jcolumn_setmaxwidth(column, 8000);
    jdataview_setsearchcolumn(dv, column);
    jdataview_setreturnkeycolumn(dv, column);
    jdataview_setreturnkeymessage(dv, gensym("cellreturn"));
    jcolumn_setcustompaint(column, gensym("paintitem"));
    jcolumn_setcellclickmsg(column, gensym("click"));
    jcolumn_setcellentermsg(column, gensym("cellenter"));
    jcolumn_setcellexitmsg(column, gensym("cellexit"));
    jcolumn_setcellmovedmsg(column, gensym("cellmoved"));
    jdataview_setautosizerightcolumn(dv, 1);
    jdataview_setdragenabled(dv, 1);
}

// Shared setter for "preview" and the colours, told apart by the attribute's name. A name that is
// not listed falls through to the selection colour, so a further colour needs its own branch.
long set_paintattr(t_chooser *x, object *attr, long ac, atom *av)
{
    symbol *name = static_cast<symbol *>(object_method(attr, _common_symbols->s_getname));
    if (name == gensym("preview")) {
        x->preview = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    } else {
        t_jrgba *colour = name == gensym("bgcolor")       ? &x->bgcolor
                          : name == gensym("stripecolor") ? &x->stripecolor
                          : name == gensym("textcolor")   ? &x->textcolor
                                                          : &x->selectioncolor;
        // The present colour is the starting point, so missing atoms keep their old parts. From
        // 0.2 0.2 0.2 0.5, a single 1 gives 1 0.2 0.2 0.5, while 1 0 0 gives 1 0 0 1, as three
        // atoms also make the colour opaque.
        double values[4] = {colour->red, colour->green, colour->blue, colour->alpha};
        for (long i = 0; i < std::min<long>(ac, 4); ++i)
            values[i] = atom_getfloat(av + i);
        if (ac == 3)
            values[3] = 1;
        *colour = {values[0], values[1], values[2], values[3]};
    }
    if (x->dataview)
        jdataview_redrawcolumn(x->dataview, nullptr);
    return 0;
}

long set_useselectioncolor(t_chooser *x, object *, long ac, atom *av)
{
    x->useselectioncolor = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    // The colour attribute is disabled while chooser_paintitem would not use it.
    object_attr_setdisabled(x, gensym("selectioncolor"), x->useselectioncolor ? 0 : 1);
    if (x->dataview)
        jdataview_redrawcolumn(x->dataview, nullptr);
    return 0;
}

long set_margin(t_chooser *x, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    x->margin = atom_getlong(av);
    // The margin is worked out at once from the font's text height, and the flag has the next
    // painted row work it out again from the measured font.
    x->fontdirty = 1;
    x->computedmargin = computed_margin(x->margin, font_text_height(x));
    if (x->dataview)
        jdataview_redrawcolumn(x->dataview, nullptr);
    return 0;
}

long set_headerheight(t_chooser *x, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    const long height = atom_getlong(av);
    // A height outside 0 to 99 is ignored and the former one stays: 120 changes nothing.
    if (height < 0 || height > 99)
        return 0;
    x->headerheight = height;
    if (x->dataview)
        jdataview_setcolumnheaderheight(x->dataview, static_cast<double>(height));
    return 0;
}

long set_headerlabel(t_chooser *x, object *, long ac, atom *av)
{
    symbol *label = ac > 0 && av && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty;
    // Symbols are unique for their text, so comparing the pointers is enough to see that the label
    // is the same.
    if (label == x->headerlabel)
        return 0;
    x->headerlabel = label;
    if (t_jcolumn *column = x->dataview ? jdataview_getnamedcolumn(x->dataview, list_column()) : nullptr)
        jcolumn_setlabel(column, label);
    return 0;
}

long set_enabledrag(t_chooser *x, object *, long ac, atom *av)
{
    x->enabledrag = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    if (x->dataview)
        jdataview_setdragenabled(x->dataview, x->enabledrag);
    return 0;
}

long set_keynavigate(t_chooser *x, object *, long ac, atom *av)
{
    x->keynavigate = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    // A null search column switches off finding rows by typing; switching it on hands the "list"
    // column back.
    if (x->dataview)
        jdataview_setsearchcolumn(x->dataview, x->keynavigate ? jdataview_getnamedcolumn(x->dataview, list_column())
                                                              : nullptr);
    return 0;
}

long set_multiselect(t_chooser *x, object *, long ac, atom *av)
{
    x->multiselect = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    // Mode 1 sends folder and name as two parts, which a list with one symbol per item cannot
    // carry. The mode goes to 0 for good: switching multiple selection off later does not bring 1
    // back.
    if (x->multiselect && x->prefix_mode == 1) {
        object_warn(&x->box.b_ob, "multiple selection disables prefix mode 1");
        x->prefix_mode = 0;
    }
    if (x->dataview)
        jdataview_setcanselectmultiple(x->dataview, x->multiselect);
    return 0;
}

void view_methods(vorlclass *c)
{
    // These are all called with plain C arguments, so a changed signature above has to match the
    // widget or box code that sends the message.
    const std::pair<method, const char *> direct[] = {
        {as_method(chooser_newpatcherview), "newpatcherview"},
        {as_method(chooser_freepatcherview), "freepatcherview"},
        {as_method(chooser_oksize), "oksize"},
        {as_method(chooser_paint), "paint"},
        {as_method(chooser_paintitem), "paintitem"},
        {as_method(chooser_getrowcolor), "getrowcolor"},
        {as_method(chooser_selectedrow), "selectedrow"},
        {as_method(chooser_unselected), "unselected"},
        {as_method(chooser_doubleclick), "doubleclick"},
        {as_method(chooser_click), "click"},
        {as_method(chooser_cellenter), "cellenter"},
        {as_method(chooser_cellexit), "cellexit"},
        {as_method(chooser_cellmoved), "cellmoved"},
        {as_method(chooser_cellreturn), "cellreturn"},
        {as_method(chooser_getrowobject), "getrowobject"},
        {as_method(chooser_getcelltooltip), "getcelltooltip"},
        {as_method(chooser_getbackgroundtooltip), "getbackgroundtooltip"},
        {as_method(chooser_nothing), "getcellrect"},
        {as_method(chooser_nothing), "mousedown"},
        {as_method(chooser_mouseenter), "mouseenter"},
        {as_method(chooser_mouseleave), "mouseleave"},
        {as_method(chooser_focusgained), "focusgained"},
        {as_method(chooser_focuslost), "focuslost"},
        {as_method(chooser_haspaintoverchildren), "haspaintoverchildren"},
        {as_method(chooser_performpaintoverchildren), "performpaintoverchildren"},
        {as_method(chooser_notify), "notify"},
        {as_method(chooser_assist), "assist"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
}

void drag_initclass()
{
    // A second call leaves the registered class as it is.
    if (s_drag_class)
        return;
    vorlclass *c = class_new("chooserdrag", nullptr, nullptr, sizeof(t_chooserdrag), nullptr, 0);
    // The attribute reads the member at its offset, so setting dragrole in the structure is all
    // that is needed to change it.
    class_addattr(c, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_chooserdrag, dragrole))));
    class_addmethod(c, as_method(chooserdrag_getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooserdrag_dropaction), "dropaction", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    // Set last, so a class pointer that is not null also means its methods are in place and it is
    // registered.
    s_drag_class = c;
}

}  // namespace vorl::views::chooser

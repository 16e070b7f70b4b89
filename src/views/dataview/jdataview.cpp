// jdataview.cpp: the dataview object: its class, creation and freeing, client and context, the views
// attached to it and the notifications it hands them, suspended while a client configures it.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::views::DataViewView;
namespace dvs = vorl::views::dataview;

// Null until jdataview_initclass has finished. The release store there pairs with the acquire
// loads, so a reader that sees a non-null pointer also sees the methods and attributes added
// before it.
std::atomic<vorlclass *> s_dataview_class{nullptr};
// Null until set_dataview_maker is called; jdataview_patchervis then falls back to
// new_dataview_component. A maker set later affects the views made from then on, not those already
// attached.
std::atomic<vorl::views::DataViewMaker> s_maker{nullptr};

// Paired by index with colour_offsets: entry 2 here is "selectcolor", and entry 2 there is the
// offset of that field. The registration loop runs over the length of this array, so a colour must
// be added to both at the same place.
const char *const colour_attributes[] = {"rowcolor1",     "rowcolor2",       "selectcolor",    "bordercolor",
                                         "headerbgcolor", "headertextcolor", "headerlinecolor"};
const size_t colour_offsets[] = {offsetof(_jdataview, rowcolor1),     offsetof(_jdataview, rowcolor2),
                                 offsetof(_jdataview, selectcolor),   offsetof(_jdataview, bordercolor),
                                 offsetof(_jdataview, headerbgcolor), offsetof(_jdataview, headertextcolor),
                                 offsetof(_jdataview, headerlinecolor)};

void theme_colour(const char *name, t_jrgba *colour) { jcolor_getcolor(gensym(name), colour, nullptr); }

// Callback of the queue element made in jdataview_new. It goes through dvs::notify, so it reaches
// no view while notifications are suspended.
void redraw_cells(t_jdataview *dv) { dvs::notify(dv, "cellschanged"); }

// Brings a new view up to date by sending it the setting names as if they had just changed. They
// go straight to this one view, so views already attached are not disturbed and the suspended flag
// does not hold them back.
void initial_notifications(t_jdataview *dv, DataViewView *view)
{
    for (const char *name : {"rowheightchanged", "fontnamechanged", "fontsizechanged", "canselectchanged", "update",
                             "keyfocuschanged", "borderchanged"})
        view->notify({dv, gensym(name), nullptr});
}

// The order matters: "wantfree" and the tear-downs run while the columns and parts still exist,
// and parts goes last because the steps before it read it. The loop walks a copy of the list, so a
// tear-down may change the list itself. The client and the context are left alone, as the dataview
// does not own them.
void jdataview_free(t_jdataview *dv)
{
    if (dv->inchange && !dv->suspended)
        dvs::notify(dv, "wantfree");
    // Views still shown let go of the dataview, so that none asks it anything once it is gone.
    for (DataViewView *view : std::vector<DataViewView *>(dv->parts->views))
        view->tearDown();
    dv->parts->views.clear();
    for (t_jcolumn *column : dv->parts->columns)
        object_free(column);
    // Freed before parts, because its callback reads parts->views.
    qelem_free(dv->redraw);
    delete dv->parts;
    dv->parts = nullptr;
}

void jdataview_showhidden(t_jdataview *dv) { dvs::notify(dv, "showallcolumns"); }

// The height is kept as a double and cut to a whole number here, so 18.5 would be reported as 18.
long jdataview_getheight(t_jdataview *dv) { return static_cast<long>(dv->rowheight); }

}  // namespace

namespace vorl::views {

void set_dataview_maker(DataViewMaker maker) { s_maker.store(maker, std::memory_order_release); }

}  // namespace vorl::views

namespace vorl::views::dataview {

DataViewView *first_view(t_jdataview *dv) { return dv->parts->views.empty() ? nullptr : dv->parts->views.front(); }

// activeview is an index, with -1 for none. It is checked against the present size because the
// list can shrink after it was set: with one view left, an index of 1 falls back to the first
// view. Null comes back when there are no views.
DataViewView *active_view(t_jdataview *dv)
{
    auto &views = dv->parts->views;
    if (dv->activeview >= 0 && dv->activeview < static_cast<int64_t>(views.size()))
        return views[static_cast<size_t>(dv->activeview)];
    return first_view(dv);
}

// A null patcher view means the caller does not care which view, and gets the first. A patcher
// view that no attached view belongs to gives null, with no fallback to the first.
DataViewView *view_for(t_jdataview *dv, object *patcherview)
{
    if (!patcherview)
        return first_view(dv);
    for (DataViewView *view : dv->parts->views)
        if (view->patcherView() == patcherview)
            return view;
    return nullptr;
}

void notify(t_jdataview *dv, const char *name, void *data) { jdataview_notifycomponents(dv, gensym(name), data); }

// Tests the client first, so zgetfn is not asked about a null client.
bool client_has(t_jdataview *dv, symbol *message) { return dv->client && zgetfn(dv->client, message); }

// Builds the null-terminated form of a row list, which rows_of reads back. Three rows take a block
// of four pointers, the last one null. No rows and a failed allocation both give null, so callers
// cannot tell them apart. The block comes from sysmem_newptr and passes to the caller, who frees
// it with sysmem_freeptr.
void **row_array(const std::vector<void *> &rows)
{
    if (rows.empty())
        return nullptr;
    auto **block = static_cast<void **>(sysmem_newptr(sizeof(void *) * (rows.size() + 1)));
    if (!block)
        return nullptr;
    std::memcpy(block, rows.data(), sizeof(void *) * rows.size());
    block[rows.size()] = nullptr;
    return block;
}

// Stops at the first null entry, so a null row id cannot be carried in such an array. A null array
// gives an empty vector, which matches what row_array returns for no rows.
std::vector<void *> rows_of(void **rows)
{
    std::vector<void *> out;
    for (; rows && *rows; ++rows)
        out.push_back(*rows);
    return out;
}

}  // namespace vorl::views::dataview

void jdataview_initclass()
{
    if (s_dataview_class.load(std::memory_order_acquire))
        return;
    dvs::jcolumn_initclass();
    vorlclass *c = class_new("jdataview", as_method(jdataview_new), as_method(jdataview_free), sizeof(_jdataview),
                             nullptr, 0);
    class_addmethod(c, as_method(jdataview_showhidden), "showhidden", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdataview_notifycomponents), "notifycomponents", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdataview_getheight), "getheight", AT_DIRECT, 0);
    for (size_t i = 0; i < std::size(colour_attributes); ++i) {
        // A colour is exposed as four float64 values at the field's offset, with
        // jgraphics_attr_setrgba as its setter. The field must therefore stay a t_jrgba of four
        // doubles.
        class_addattr(c, static_cast<object *>(attr_offset_array_new(colour_attributes[i], _common_symbols->s_float64,
                                                                       4, 0, nullptr, as_method(jgraphics_attr_setrgba),
                                                                       0, static_cast<long>(colour_offsets[i]))));
        class_attr_addattr_parse(c, colour_attributes[i], "paint", _common_symbols->s_long, 0, "1");
    }
    class_register(_common_symbols->s_nobox, c);
    gensym("haspaintoverchildren");
    gensym("performpaintoverchildren");
    // Published last: a thread that finds the pointer set returns early from this function and may
    // create dataviews at once.
    s_dataview_class.store(c, std::memory_order_release);
}

// jdataview_initclass must have run, since the class pointer is used as it is. Fields not set here
// keep what object_alloc left in them.
t_jdataview *jdataview_new()
{
    auto *dv = static_cast<t_jdataview *>(object_alloc(s_dataview_class.load(std::memory_order_acquire)));
    if (!dv)
        return nullptr;
    // Made before the rest because the sections, columns and notifications are reached through it.
    dv->parts = new vorl::views::DataViewParts;
    theme_colour("inspector_background", &dv->rowcolor1);
    theme_colour("refbar_stripe2", &dv->rowcolor2);
    theme_colour("inspector_selectedrow", &dv->selectcolor);
    dv->rowheight = 18;
    dv->fontname = gensym(systemfontname());
    dv->fontsize = 14;
    dv->redraw = qelem_new(dv, as_method(redraw_cells));
    dv->columnheaderheight = 22;
    dv->drawgrid = 1;
    dv->keyfocusable = 1;
    dv->horizscrollvisible = 1;
    dv->vertscrollvisible = 1;
    dv->usesystemfont = 1;
    dv->drawheadertopline = 1;
    jdataview_newsection(dv, "default", nullptr, nullptr, 1, 0);
    return dv;
}

// The pointer is just stored: the views are not told and ownership does not pass to the dataview.
void jdataview_setclient(t_jdataview *dv, object *client) { dv->client = client; }
object *jdataview_getclient(t_jdataview *dv) { return dv->client; }
void jdataview_setcontext(t_jdataview *dv, void *context) { dv->context = context; }
void *jdataview_getcontext(t_jdataview *dv) { return dv->context; }

// Creates and attaches the view for a patcher view that has become visible. The view joins the
// list after its own setup, so a broadcast sent during that setup reaches the older views and not
// this one. If the maker returns null, nothing is attached.
void jdataview_patchervis(t_jdataview *dv, object *patcherview, object *box)
{
    vorl::views::DataViewMaker maker = s_maker.load(std::memory_order_acquire);
    DataViewView *view = (maker ? maker : vorl::views::new_dataview_component)(dv, patcherview);
    if (!view)
        return;
    // Sent before the view is attached and before the font and row height notifications, so the
    // view knows of this mode when they arrive.
    if (dv->usecharheightfont)
        view->notify({dv, gensym("usecharheight"), nullptr});
    view->attachToPatcherView(patcherview);
    if (patcherview && zgetfn(patcherview, _common_symbols->s_setcontainedcomponent))
        object_method(patcherview, _common_symbols->s_setcontainedcomponent, box, view->component());
    initial_notifications(dv, view);
    dv->parts->views.push_back(view);
    // Until a visibility has been set explicitly, the view keeps its own scroll bar choice, and
    // the defaults from jdataview_new are not pushed to it.
    if (dv->scrollvisibilityset)
        view->showScrollBars(dv->vertscrollvisible, dv->horizscrollvisible);
    // A sort column waiting for a view goes to the first one shown. The field is cleared before
    // the view is told, so the request is delivered once, even if the notification leads back
    // here. jdataview_deletecolumn clears it too, so it does not outlive its column.
    if (t_jcolumn *pending = dv->pendingsortcolumn) {
        dv->pendingsortcolumn = nullptr;
        view->notify({dv, gensym("sortcolumn"), pending});
    }
}

void jdataview_patcherinvis(t_jdataview *dv, object *patcherview)
{
    DataViewView *view = dvs::view_for(dv, patcherview);
    if (!view)
        return;
    view->tearDown();
    // Erases by pointer value, so it does nothing if the tear-down already took the view off the
    // list.
    std::erase(dv->parts->views, view);
}

void jdataview_obscuring(t_jdataview *dv, object *patcherview)
{
    if (DataViewView *view = dvs::view_for(dv, patcherview))
        view->obscuring();
}

void jdataview_repaintforview(t_jdataview *dv, object *patcherview)
{
    if (DataViewView *view = dvs::view_for(dv, patcherview))
        view->repaintView();
}

// A view that is not attached, or null, stores -1, and active_view then answers with the first
// view.
void jdataview_setactivecomponent(t_jdataview *dv, DataViewView *view)
{
    auto &views = dv->parts->views;
    auto found = std::find(views.begin(), views.end(), view);
    dv->activeview = found == views.end() ? -1 : found - views.begin();
}

void jdataview_notifycomponents(t_jdataview *dv, symbol *name, void *data)
{
    // Notifications sent while suspended are dropped, not queued. The "init" from
    // jdataview_init_nonotify_end stands in for them.
    if (dv->suspended)
        return;
    // A view may leave the list while it is told (a notification can end in its tear-down).
    const std::vector<DataViewView *> views = dv->parts->views;
    for (DataViewView *view : views)
        view->notify({dv, name, data});
}

// A flag, not a counter: after two begins, the first end already resumes notifications.
void jdataview_init_nonotify_begin(t_jdataview *dv) { dv->suspended = 1; }

void jdataview_init_nonotify_end(t_jdataview *dv)
{
    // Cleared first, or the "init" below would be dropped as well.
    dv->suspended = 0;
    dvs::notify(dv, "init");
}

// calendarwindow.cpp: the calendar popup: its patcher and boxes, the views it switches between, the
// day menus of its grid and its closing.
#include "app/learning/calendarwindow.h"

#include <map>
#include <new>
#include <string>
#include <utility>

#include "app/learning/interface_learning.h"
#include "app/learning/calendar.h"
#include "app/learning/learning_popup.h"
#include "kernel/base/method_cast.h"
#include "views/clickscreen/clickscreen.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/preferences.h"

namespace {

using vorl::as_method;

// Opens and closes a calendar popup per owner view and answers for its grid. calendarwindow_toggle
// makes the popup through make_window or ends it through close_window, which clicks and changes of
// the owner use as well. The window object is the grid's model: day states, day menus and menu
// choices arrive as messages and are answered from the calendar's events. The table of open
// windows and the chosen view are shared by all popups.
vorlclass *s_window_class = nullptr;
// 0 shows the grid, 1 the stream. It outlives the popup, so the next one opens in the view last
// chosen.
long s_viewtype = 0;

// Keyed by owner view, with one popup for each. The table does not own the windows; close_window
// removes the entry and frees the window.
std::map<object *, t_calendarwindow *> &open_windows()
{
    static std::map<object *, t_calendarwindow *> windows;
    return windows;
}

using vorl::learning::popup_box;
using vorl::learning::popup_colour;

// Shows one view, hides the other and marks the matching icon and label as active. Boxes are
// tested one by one, since any of them may be missing.
void apply_viewtype(t_calendarwindow *x)
{
    const bool stream = s_viewtype == 1;
    if (x->grid)
        object_attr_setlong(x->grid, _common_symbols->s_hidden, stream);
    if (x->stream)
        object_attr_setlong(x->stream, _common_symbols->s_hidden, !stream);
    if (x->gridicon)
        object_method(x->gridicon, _common_symbols->s_int, static_cast<long>(!stream));
    if (x->listicon)
        object_method(x->listicon, _common_symbols->s_int, static_cast<long>(stream));
    if (x->gridcomment)
        jcolor_linkcolor(x->gridcomment, gensym(stream ? "vorlwindow_posttext" : "toolbar_active_unique"),
                         gensym("textcolor"));
    if (x->streamcomment)
        jcolor_linkcolor(x->streamcomment, gensym(stream ? "toolbar_active_unique" : "vorlwindow_posttext"),
                         gensym("textcolor"));
}

// The popup is 240 wide and 270 high: a bar of 30 on top and a 240 by 240 area that both views
// share. The bar has two halves of 120, so the second icon and label sit 120 to the right of the
// first (7 and 127, 22 and 142), each half covered by a click screen.
void layout(t_calendarwindow *x)
{
    using vorl::learning::popup_place;
    popup_place(x->grid, 0, 30, 240, 240);
    popup_place(x->stream, 0, 30, 240, 240);
    popup_place(x->gridcomment, 22, 6, 98, 24);
    popup_place(x->streamcomment, 142, 6, 98, 24);
    popup_place(x->gridicon, 7, 10, 12, 12);
    popup_place(x->listicon, 127, 10, 12, 12);
    popup_place(x->leftscreen, 0, 0, 120, 30);
    popup_place(x->rightscreen, 120, 0, 120, 30);
}

// The active colour goes with the "on" picture, so sending the icon 1 or 0 in apply_viewtype is
// enough to recolour it.
object *make_icon(object *p, const char *file)
{
    object *icon = vorl::learning::popup_svgtoggle(p, file);
    if (icon) {
        vorl::learning::popup_remap_black(icon, "remap_on", popup_colour("toolbar_active_unique"));
        vorl::learning::popup_remap_black(icon, "remap_off", popup_colour("vorlwindow_posttext"));
    }
    return icon;
}

void make_boxes(t_calendarwindow *x)
{
    using vorl::learning::popup_clickscreen;
    using vorl::learning::popup_comment;
    object *p = x->popup.patcher;
    // The two screens share one target and are told apart by pointer in
    // calendarwindow_clickscreen_mousedown.
    x->leftscreen = popup_clickscreen(p, &x->ob);
    x->rightscreen = popup_clickscreen(p, &x->ob);
    x->gridcomment = popup_comment(p, "Grid View");
    x->streamcomment = popup_comment(p, "Stream View");
    x->gridicon = make_icon(p, "viewbygrid.svg");
    x->listicon = make_icon(p, "viewbylist.svg");
    // The font name is quoted because it may contain spaces. The rectangle is provisional, as
    // layout places the box afterwards.
    const std::string grid = std::string("@vorlclass calendargrid @patching_rect -10 -10 100 100 @fontname \"") +
                             preferences_getsystemfontname()->name + "\"";
    x->grid = popup_box(p, grid.c_str());
    // The grid sends its questions to this window, which answers them with the methods below.
    if (x->grid)
        object_attr_setobj(x->grid, gensym("model"), &x->ob);
    // The stream box finds the calendar through the name it is bound to while the box is made.
    t_calendar *calendar = calendar_get();
    // Without a calendar the name is cleared, so the stream's model finds nothing bound and stays
    // empty.
    gensym("##calhack##")->thing = calendar ? &calendar->ob : nullptr;
    x->stream = popup_box(p, "@vorlclass calendarstream @patching_rect -10 -10 100 100");
    if (x->stream && calendar)
        object_attr_setobj(x->stream, gensym("calendar"), &calendar->ob);
    // This comes last because it sets up the boxes made above.
    apply_viewtype(x);
}

// Frees the popup: its click screen, its place in the table, its view and patcher.
void close_window(t_calendarwindow *x)
{
    if (x->freeing)
        return;
    // Set before the teardown, because freeing the popup may send notifications back here;
    // calendarwindow_notify ignores them once this is set.
    x->freeing = 1;
    if (x->ownerview)
        open_windows().erase(x->ownerview);
    // The popup's parts go first, while the window passed to popup_free still exists.
    vorl::learning::popup_free(x->popup, &x->ob, x->ownerview);
    object_free(x);
}

// Frees only the menu targets; the popup itself is taken down by close_window. make_window also
// gets here through object_free when the popup cannot be made.
void calendarwindow_free(t_calendarwindow *x) { delete x->items; }

void *calendarwindow_notify(t_calendarwindow *x, symbol *, symbol *message, object *sender, void *data)
{
    if (x->freeing || sender != x->ownerview)
        return nullptr;
    // The popup does not outlive its owner view, and it also closes when the owner's locked
    // attribute changes. After close_window x is freed, so nothing may touch it before the return.
    if (message == _common_symbols->s_free) {
        close_window(x);
    } else if (message == _common_symbols->s_attr_modified && data) {
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (name == _common_symbols->s_locked)
            close_window(x);
    }
    return nullptr;
}

void calendarwindow_clickinscreen(t_calendarwindow *x)
{
    if (!x->freeing)
        close_window(x);
}

void calendarwindow_getdaystate(t_calendarwindow *, long year, long month, long day, long *state)
{
    if (state)
        *state = calendar_daystate(year, month, day);
}

void calendarwindow_calendarmenu(t_calendarwindow *x, const _datetime *date, t_jpopupmenu **menu)
{
    if (!menu)
        return;
    *menu = nullptr;
    // Cleared even when no menu follows, so a number from an earlier menu cannot open a file.
    x->items->clear();
    if (!date)
        return;
    const auto *events = calendar_dayevents(date->year, date->month, date->day);
    const std::vector<calendarmenu_line> lines = calendarwindow_menulines(*date);
    // A day can have events and still no lines, when their kinds are not among the menu's
    // sections; it then gets no menu.
    if (!events || lines.empty())
        return;
    t_jpopupmenu *m = jpopupmenu_create();
    jpopupmenu_setstandardstyle(m, 1, 0, 0);
    jpopupmenu_setheadercolor(m, popup_colour("patcher_circle_fill"));
    t_jrgba success = popup_colour("calendar_success");
    for (const calendarmenu_line &line : lines) {
        // Number 0 marks a header; items count from 1.
        if (line.number == 0) {
            jpopupmenu_addheader(m, line.text.c_str());
            continue;
        }
        jpopupmenu_additem(m, static_cast<int>(line.number), line.text.c_str(), line.completed ? &success : nullptr, 0, 0,
                           nullptr);
    }
    // The numbers follow the lines' order, which walks the day's events section by section.
    long number = 0;
    // The kinds have to stay in the order of the sections table in calendarwindow_menulines. For a
    // document A, a completed lesson B and a document C, the menu numbers B 1, A 2 and C 3, and
    // this loop has to give the same numbers.
    for (const char *kind : {"completed_lesson", "lesson", "document", "project", "helpfile"})
        for (const auto &e : *events)
            if (e->kind == gensym(kind))
                (*x->items)[++number] = {e->pathname, e->type};
    *menu = m;
}

// Works from the copied path and type instead of the event, so the choice still holds if the
// calendar has replaced that event since the menu was made. A number without a target opens
// nothing.
void calendarwindow_menuresult(t_calendarwindow *x, long item)
{
    const auto found = x->items->find(item);
    if (found == x->items->end())
        return;
    uint32_t type = 0;
    fileformat_symtofiletype(found->second.type, &type);
    short folder = 0;
    char name[VORL_PATH_CHARS] = {};
    if (path_frompathname(found->second.pathname.c_str(), &folder, name) == 0)
        vorl::learning::learning_recent_openfile(name, folder, type);
}

void calendarwindow_clickscreen_mousedown(t_calendarwindow *x, object *screen, object *, t_pt, long)
{
    // A click from any other screen yields the current view, so it ends at the test below just
    // like a click on the half already active.
    const long type = screen == x->leftscreen ? 0 : screen == x->rightscreen ? 1 : s_viewtype;
    if (type == s_viewtype)
        return;
    s_viewtype = type;
    apply_viewtype(x);
}

// Makes the popup of the owner view: its patcher at the owner's top right, its view held by a popover
// that follows the owner, its boxes, and a click screen over the owner window.
t_calendarwindow *make_window(object *ownerview)
{
    auto *x = static_cast<t_calendarwindow *>(object_alloc(s_window_class));
    if (!x)
        return nullptr;
    // Made before anything can fail, since object_free runs calendarwindow_free, which deletes it.
    x->items = new std::map<long, calendarmenu_target>;
    x->ownerview = ownerview;
    // object_alloc runs no constructors, so the Popup is built in place before popup_make uses it.
    new (&x->popup) vorl::learning::Popup();
    if (!vorl::learning::popup_make(x->popup, &x->ob, ownerview, 240.0, 270.0, 500)) {
        object_free(x);
        return nullptr;
    }
    // The boxes are made and placed before the popup is shown, so they do not appear at their
    // provisional positions.
    make_boxes(x);
    layout(x);
    vorl::learning::popup_show(x->popup, &x->ob, ownerview);
    // Entered only once the popup is complete; the failure path above therefore has no entry to
    // remove.
    open_windows()[ownerview] = x;
    return x;
}

}  // namespace

void calendarwindow_initclass()
{
    if (s_window_class)
        return;
    clickscreen_initclass();
    vorlclass *c = class_new("calendarwindow", nullptr, as_method(calendarwindow_free), sizeof(t_calendarwindow),
                             nullptr, 0, 0);
    class_obexoffset_set(c, offsetof(t_calendarwindow, obex));
    class_addmethod(c, as_method(calendarwindow_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarwindow_clickinscreen), "clickinscreen", 0);
    class_addmethod(c, as_method(calendarwindow_getdaystate), "getdaystate", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarwindow_calendarmenu), "calendarmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarwindow_menuresult), "menuresult", AT_DIRECT, 0);
    class_addmethod(c, as_method(calendarwindow_clickscreen_mousedown), "clickscreen_mousedown", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    s_window_class = c;
}

// Returns 1 when a popup has been opened, and 0 when one was closed or none could be made.
long calendarwindow_toggle(object *ownerview)
{
    if (!ownerview)
        return 0;
    calendarwindow_initclass();
    // count comes first because operator[] alone would insert a null entry, which
    // calendarwindow_open would report as an open popup.
    if (t_calendarwindow *open = open_windows().count(ownerview) ? open_windows()[ownerview] : nullptr) {
        close_window(open);
        return 0;
    }
    return make_window(ownerview) ? 1 : 0;
}

long calendarwindow_open(object *ownerview) { return open_windows().count(ownerview) ? 1 : 0; }

object *calendarwindow_of(object *ownerview)
{
    const auto found = open_windows().find(ownerview);
    return found == open_windows().end() ? nullptr : &found->second->ob;
}

// Walks the day's events once per section, which groups the lines by kind and keeps the recorded
// order within each. Events of other kinds get no line.
std::vector<calendarmenu_line> calendarwindow_menulines(const _datetime &day)
{
    std::vector<calendarmenu_line> lines;
    const auto *events = calendar_dayevents(day.year, day.month, day.day);
    if (!events)
        return lines;
    static const std::pair<const char *, const char *> sections[] = {{"completed_lesson", "Completed Lessons"},
                                                                      {"lesson", "Lessons"},
                                                                      {"document", "Documents"},
                                                                      {"project", "Projects"},
                                                                      {"helpfile", "Help Files"}};
    // The count runs on across sections. One lesson and two documents give the numbers 0, 1, 0, 2,
    // 3, the zeros being headers.
    long number = 0;
    for (const auto &[kind, header] : sections) {
        bool headed = false;
        for (const auto &e : *events) {
            if (e->kind != gensym(kind))
                continue;
            // The header is added with the first event of its kind, so a section without events
            // has none.
            if (!headed)
                lines.push_back({0, str_tr(header), false});
            headed = true;
            lines.push_back({++number, e->name, e->kind == gensym("completed_lesson")});
        }
    }
    return lines;
}

long calendarwindow_viewtype() { return s_viewtype; }

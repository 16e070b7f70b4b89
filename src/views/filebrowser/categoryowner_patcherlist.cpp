// categoryowner_patcherlist.cpp: the patcher list category's class: its boxes in the browser's patcher
// and their layout, the sort and kind popups, the search, following the target view (its selection,
// presentation mode and edits) and the listed boxes' values, and what the chooser reports of the
// pointer, clicks, painting and Return.
#include "views/filebrowser/categoryowner_patcherlist.h"

#include <cstdio>
#include <string>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/box/circular_menu.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics.h"
#include "vorl/jfont.h"
#include "vorl/jpopupmenu.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Everything after setup arrives as messages: the chooser and the two click screens report to the
// owner as their listener, while the target view, its patcher and the listed objects report
// through the notify method. A change of order, kind, search text, view or patcher content goes
// through plc_reload, which refills the chooser at once and puts off the selection. Rows are held
// as box ids, not box pointers, and are looked up again when a row is used. Attachments to the
// target view and patcher have to be dropped before those two pointers are replaced.
vorlclass *s_patcherlist_class = nullptr;

object *plc_object(t_jbox *box) { return box ? &box->b_ob : nullptr; }

// The box of a chooser row (1-based), or null.
t_jbox *plc_box_of_row(t_patcherlist_categoryowner *x, long row)
{
    // Row 1 is rowids[0]. Row 0, which stands for no row, and a row past the end of a list that
    // has since shrunk both give null, as does a missing target patcher, so callers test only the
    // result.
    if (!x->targetpatcher || row < 1 || row > static_cast<long>(x->rowids->size()))
        return nullptr;
    return jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(x->targetpatcher), (*x->rowids)[static_cast<size_t>(row - 1)]);
}

// A missing target view counts as locked, so code that gets past this test can use targetview
// without a null check of its own, as plc_chooser_modified does.
bool plc_locked(t_patcherlist_categoryowner *x) { return !x->targetview || patcherview_get_locked(x->targetview); }

void plc_deferred_selection(t_patcherlist_categoryowner *x, symbol *, short, atom *)
{
    patcherlist_categoryowner_updateselection(x);
}

void plc_defer_selection(t_patcherlist_categoryowner *x)
{
    // The update is queued instead of called, so the view's selection is read after the work that
    // caused the reload, not in the middle of it.
    defer_low(x, as_method(plc_deferred_selection), nullptr, 0, nullptr);
}

void plc_reload(t_patcherlist_categoryowner *x)
{
    // The rows come first because the selection update finds its boxes in the idtable that this
    // call rebuilds.
    patcherlist_categoryowner_getpatcherdata(x);
    plc_defer_selection(x);
}

void plc_fade_tinge(t_patcherlist_categoryowner *x)
{
    // The tinge was handed out by the current targetview and is given back to that same view, so
    // callers run this before they change targetview. Clearing the pointer afterwards keeps one
    // tinge from being faded twice.
    if (x->tinge && x->targetview)
        object_method(x->targetview, gensym("fadetinge"), x->tinge, reinterpret_cast<void *>(-1L));
    x->tinge = nullptr;
}

void plc_set_text(t_jbox *comment, const char *name)
{
    if (!comment)
        return;
    char text[1024];
    std::snprintf(text, sizeof text, "%s  %s", name, "\xE2\x96\xBE");
    object_attr_setsym(plc_object(comment), gensym("text"), gensym(text));
}

void plc_set_labels(t_patcherlist_categoryowner *x)
{
    // sortorder and kindfilter index the name tables unchecked, so they must stay within 0 to 11
    // and 0 to 6. The two popups range-check a choice before they store it.
    plc_set_text(x->sortcomment, patcherlist_sortnames[static_cast<int>(x->sortorder)]);
    plc_set_text(x->kindcomment, patcherlist_kindnames[static_cast<int>(x->kindfilter)]);
}

void plc_place(t_jbox *box, double x, double y, double w, double h)
{
    // A box that could not be made is null and is passed over, so plc_layout can place all seven
    // without testing them.
    t_rect r{x, y, w, h};
    if (box)
        jbox_set_patching_rect(box, &r);
}

void plc_detach_targets(t_patcherlist_categoryowner *x)
{
    // The pointers keep their values here. A caller that switches targets detaches first and
    // assigns afterwards, since the old pointers are needed to detach.
    if (x->targetview)
        object_detach_byptr(&x->ob, x->targetview);
    if (x->targetpatcher)
        object_detach_byptr(&x->ob, x->targetpatcher);
}

void plc_attach_targets(t_patcherlist_categoryowner *x, symbol *classnamespace)
{
    // The view is looked up in the "nobox" namespace, but the patcher in the namespace the
    // category was created for, or in "box" if that is null.
    if (x->targetview)
        object_attach_byptr_register(&x->ob, x->targetview, _common_symbols->s_nobox);
    if (x->targetpatcher)
        object_attach_byptr_register(&x->ob, x->targetpatcher, classnamespace ? classnamespace : _common_symbols->s_box);
}

t_jbox *plc_comment(object *patcher, const char *text, bool empty)
{
    const std::string font = systemfontname();
    // The box starts at -100, -100 and stays out of the way until plc_layout gives it its real
    // place. Quoting the text keeps a caption with a space, such as "Sort by:", together as one
    // attribute value.
    t_jbox *made = empty ? newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                             "@vorlclass comment @patching_rect -100 -100 10 10 @fontsize 11 @fontname %s "
                                             "@text \"\"",
                                             font.c_str())
                         : newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                             "@vorlclass comment @patching_rect -100 -100 10 10 @fontsize 11 @fontname %s "
                                             "@text %s",
                                             font.c_str(), quotestring(text));
    if (made)
        jcolor_linkcolor(plc_object(made), gensym("vorlwindow_posttext"), gensym("textcolor"));
    return made;
}

t_jbox *plc_screen(t_patcherlist_categoryowner *x, object *patcher)
{
    t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass clickscreen @patching_rect -100 -100 1 1");
    // With the owner as listener, a press on the screen comes back as clickscreen_mousedown, which
    // tells the two screens apart by their pointers.
    if (made)
        object_attr_setobj(jbox_get_object(made), gensym("listener"), &x->ob);
    return made;
}

void plc_createobjects(t_patcherlist_categoryowner *x, object *browserpatcher, object *targetview, symbol *classnamespace)
{
    // Any earlier targets are detached while their pointers are still held; the new ones are
    // attached only after all four fields are set.
    plc_detach_targets(x);
    x->browserpatcher = browserpatcher;
    x->targetview = targetview;
    x->targetpatcher = targetview ? patcherview_get_patcher(targetview) : nullptr;
    x->classnamespace = classnamespace ? classnamespace : _common_symbols->s_box;
    plc_attach_targets(x, x->classnamespace);
    const std::string font = systemfontname();
    x->chooser = newobject_sprintf(reinterpret_cast<_jpatcher *>(browserpatcher),
                                   "@vorlclass chooser @multiselect 1 @patching_rect -100 -100 1 1 @fontname %s "
                                   "@fontsize 11 @margin 5 @enabledrag 0",
                                   font.c_str());
    // The owner is tied to the chooser twice: as listener it gets the cell messages, and by the
    // attachment it gets "modified" and the free notice in plc_notify.
    if (x->chooser) {
        object_attr_setobj(plc_object(x->chooser), gensym("listener"), &x->ob);
        object_attach_byptr_register(&x->ob, plc_object(x->chooser), _common_symbols->s_box);
    }
    x->sortcaption = plc_comment(browserpatcher, str_tr("Sort by:"), false);
    x->sortcomment = plc_comment(browserpatcher, "", true);
    x->sortscreen = plc_screen(x, browserpatcher);
    x->kindcaption = plc_comment(browserpatcher, str_tr("Include:"), false);
    x->kindcomment = plc_comment(browserpatcher, "", true);
    x->kindscreen = plc_screen(x, browserpatcher);
    // The reload needs the chooser and does nothing without it, so it comes after the boxes are
    // made. The two choice comments stay empty until plc_layout sets their labels.
    plc_reload(x);
}

void plc_layout(t_patcherlist_categoryowner *x, object *, t_rect *r)
{
    if (!r)
        return;
    // Below 150 wide, each choice moves under its caption and takes a line of its own. With r at
    // 0, 0 and 300 high, a wide layout uses lines at 0 and 24 and puts the chooser at 56 with
    // height 244; a narrow one uses 0, 24, 48 and 72 and puts the chooser at 104 with height 196.
    const bool narrow = r->width < 150;
    double y = r->y;
    plc_place(x->sortcaption, r->x, y, 48, 24);
    if (narrow)
        y += 24;
    const double choicex = narrow ? r->x : r->x + 48;
    plc_place(x->sortcomment, choicex, y, 250, 24);
    // The click screen gets the same rectangle as the comment, so that a press on the shown choice
    // opens the popup.
    plc_place(x->sortscreen, choicex, y, 250, 24);
    y += 24;
    plc_place(x->kindcaption, r->x, y, 48, 24);
    if (narrow)
        y += 24;
    plc_place(x->kindcomment, choicex, y, 250, 24);
    plc_place(x->kindscreen, choicex, y, 250, 24);
    y += 24;
    const double top = y + 8;
    plc_place(x->chooser, r->x, top, r->width, r->height - (top - r->y));
    plc_set_labels(x);
}

void plc_targetviewchanged(t_patcherlist_categoryowner *x, object *view)
{
    // Being told of the same view again must not detach, attach and refill for nothing.
    if (view == x->targetview)
        return;
    // Both calls work on the old view and patcher, so they have to run before the pointers are
    // replaced.
    plc_fade_tinge(x);
    plc_detach_targets(x);
    x->targetview = view;
    x->targetpatcher = view ? patcherview_get_patcher(view) : nullptr;
    if (!view)
        return;
    plc_attach_targets(x, x->classnamespace);
    plc_reload(x);
}

void plc_searchtext(t_patcherlist_categoryowner *x, symbol *text)
{
    // The copy is cut to 127 bytes and always terminated. A null text leaves an empty string,
    // which turns the search filter off.
    std::snprintf(x->searchtext, sizeof x->searchtext, "%s", text ? text->name : "");
    plc_reload(x);
}

// The popup next to the comment; the item chosen (1-based), or 0.
int plc_popup(t_patcherlist_categoryowner *x, t_jpopupmenu *menu, t_jbox *comment, int current)
{
    // The comment's rectangle is in the browser patcher's coordinates, so its corner is converted
    // to the screen through the patcher's first view. Without a view the menu falls back to screen
    // position 0, 0.
    object *view = x->browserpatcher ? jpatcher_get_firstview(x->browserpatcher) : nullptr;
    t_rect box{};
    if (comment)
        jbox_get_patching_rect(comment, &box);
    long sx = 0, sy = 0;
    if (view)
        patcherview_canvas_to_screen(view, box.x, box.y, &sx, &sy);
    return jpopupmenu_popup_belowrect(menu, t_rect{static_cast<double>(sx), static_cast<double>(sy), box.width, box.height},
                                      current);
}

void plc_sortpopup(t_patcherlist_categoryowner *x)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 1, 0, 0);
    jpopupmenu_addheader(menu, str_tr("Ascending"));
    // Item numbers are the order plus one, because 0 means that nothing was chosen. The first six
    // orders stand under "Ascending" and their opposites, six places on, under "Descending": item
    // 8 stores order 7, "Text (Z-A)", the reverse of order 1.
    for (int i = 0; i < 12; ++i) {
        if (i == 6)
            jpopupmenu_addheader(menu, str_tr("Descending"));
        jpopupmenu_additem(menu, i + 1, str_tr(patcherlist_sortnames[i]), nullptr, i == x->sortorder ? 1 : 0, 0, nullptr);
    }
    const int chosen = plc_popup(x, menu, x->sortcomment, x->sortorder + 1);
    jpopupmenu_destroy(menu);
    // A dismissed menu leaves the order and the rows as they were.
    if (chosen < 1 || chosen > 12)
        return;
    x->sortorder = static_cast<char>(chosen - 1);
    plc_reload(x);
    plc_set_labels(x);
}

void plc_kindpopup(t_patcherlist_categoryowner *x)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 1, 0, 0);
    // Items are numbered from 1 here too, so item 3 stores kind 2, "Non-UI Objects". The separator
    // goes above the fifth item, kind 4.
    for (int i = 0; i < 7; ++i) {
        if (i == 4)
            jpopupmenu_addseparator(menu);
        jpopupmenu_additem(menu, i + 1, str_tr(patcherlist_kindnames[i]), nullptr, i == x->kindfilter ? 1 : 0, 0, nullptr);
    }
    const int chosen = plc_popup(x, menu, x->kindcomment, x->kindfilter + 1);
    jpopupmenu_destroy(menu);
    if (chosen < 1 || chosen > 7)
        return;
    x->kindfilter = static_cast<char>(chosen - 1);
    plc_reload(x);
    plc_set_labels(x);
}

void plc_clickscreen_mousedown(t_patcherlist_categoryowner *x, object *screen, object *)
{
    // The null tests keep a screen that was never made, or was forgotten by plc_close, from
    // matching a null sender.
    if (x->sortscreen && screen == plc_object(x->sortscreen))
        plc_sortpopup(x);
    else if (x->kindscreen && screen == plc_object(x->kindscreen))
        plc_kindpopup(x);
}

void plc_close(t_patcherlist_categoryowner *x)
{
    plc_fade_tinge(x);
    plc_detach_targets(x);
    // The chooser has to be detached while its pointer is still known, so this stands before the
    // pointers are cleared.
    if (x->chooser)
        object_detach_byptr(&x->ob, plc_object(x->chooser));
    // The boxes are only forgotten, not freed: they were created in the browser's patcher. With
    // chooser null, later reloads and selection updates return early.
    x->chooser = x->sortcaption = x->sortcomment = x->sortscreen = nullptr;
    x->kindcaption = x->kindcomment = x->kindscreen = nullptr;
}

// The rows the chooser has selected, as their boxes, become the view's selection.
void plc_chooser_modified(t_patcherlist_categoryowner *x)
{
    // While updating is set, the change came from patcherlist_categoryowner_updateselection
    // copying the view's selection into the chooser. Sending it back would make the two selections
    // chase each other.
    if (x->updating || plc_locked(x) || !x->chooser)
        return;
    long ac = 0;
    atom *av = nullptr;
    object_method(plc_object(x->chooser), gensym("getselection"), &ac, &av);
    std::vector<atom> boxes;
    // The chooser reports positions from 0 while plc_box_of_row takes rows from 1, hence the added
    // one: position 2 becomes row 3, which reads rowids[2]. Rows whose box is gone are dropped.
    for (long i = 0; i < ac; ++i)
        if (t_jbox *box = plc_box_of_row(x, static_cast<long>(atom_getlong(av + i)) + 1)) {
            atom a;
            atom_setobj(&a, box);
            boxes.push_back(a);
        }
    sysmem_freeptr(av);
    // An empty chooser selection is written as a list of no boxes, which deselects everything in
    // the view.
    object_attr_setvalueof(x->targetview, gensym("selectedboxes"), static_cast<long>(boxes.size()), boxes.data());
}

void plc_notify(t_patcherlist_categoryowner *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const modified = gensym("modified");
    static symbol *const endtransaction = gensym("endtransaction");
    // The chooser is tested first and returns for any message, so its notices never reach the
    // tests for targets and watched objects.
    if (x->chooser && sender == plc_object(x->chooser)) {
        if (message == _common_symbols->s_free)
            x->chooser = nullptr;
        else if (message == modified)
            plc_chooser_modified(x);
        return;
    }
    if (sender == x->targetview || sender == x->targetpatcher) {
        if (message == _common_symbols->s_free) {
            // The view and the patcher are dropped together whichever of them is going, since
            // neither is of use here alone. The tinge is given back and both are detached before
            // the pointers are cleared, as both steps need them.
            plc_fade_tinge(x);
            plc_detach_targets(x);
            x->targetview = x->targetpatcher = nullptr;
            if (x->chooser)
                object_method(plc_object(x->chooser), gensym("clear"));
            x->rowids->clear();
            x->idtable->clear();
            return;
        }
        if (message == endtransaction) {
            // The end of a transaction refills the whole list, so edits grouped in one transaction
            // cost one reload.
            plc_reload(x);
        } else if (message == _common_symbols->s_attr_modified && data && sender == x->targetview) {
            auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
            // A changed selection only moves the chooser's selection. A changed presentation mode
            // alters which boxes are listed, so it needs a full reload.
            if (name == gensym("selectedboxes"))
                patcherlist_categoryowner_updateselection(x);
            else if (name == gensym("presentation"))
                plc_reload(x);
        }
        return;
    }
    const auto found = x->watched->find(static_cast<object *>(sender));
    if (found == x->watched->end())
        return;
    if (message == _common_symbols->s_free) {
        // The entry goes at once, so that a later plc_unwatch or plc_free does not detach from an
        // object that no longer exists.
        x->watched->erase(found);
    } else if (message == modified && x->chooser) {
        // A changed value rewrites only its own row's text, found by box id. The row is neither
        // filtered nor sorted again, so it keeps its place until the next reload.
        const auto row = x->idtable->find(found->second);
        t_jbox *box = x->targetpatcher ? jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(x->targetpatcher), found->second)
                                       : nullptr;
        _string *s = nullptr;
        if (row == x->idtable->end() || !box || jbox_summary(box, &s) != 0 || !s)
            return;
        object_method(plc_object(x->chooser), gensym("setstring"), reinterpret_cast<void *>(row->second), s);
        // The summary string came from jbox_summary for this call and is released here after the
        // chooser has been given it.
        object_free(s);
    }
}

void plc_cellenter(t_patcherlist_categoryowner *x, t_jbox *, long row, double px, double)
{
    if (t_jbox *box = plc_box_of_row(x, row)) {
        // Only one tinge is remembered, so the previous one is faded before a new one overwrites
        // the pointer.
        plc_fade_tinge(x);
        atom a;
        atom_setobj(&a, box);
        if (x->targetview)
            x->tinge = object_method(x->targetview, gensym("tinge"), reinterpret_cast<void *>(1L), &a, nullptr,
                                     reinterpret_cast<void *>(1L), reinterpret_cast<void *>(1L),
                                     reinterpret_cast<void *>(1L));
        object_method(plc_object(box), gensym("show_annotation"));
    }
    x->hovered = row;
    // The circle shows only while the pointer is in the left strip of the cell. With circlewidth
    // 15, a px of 10 sets circlerow to the row and a px of 15 sets it to 0.
    x->circlerow = px < x->circlewidth ? row : 0;
}

void plc_cellexit(t_patcherlist_categoryowner *x, t_jbox *, long row, double, double)
{
    // The box may have been removed while the pointer was over its row; the tinge and the row
    // numbers are reset even then.
    if (t_jbox *box = plc_box_of_row(x, row))
        object_method(plc_object(box), gensym("clear_annotation"));
    plc_fade_tinge(x);
    x->hovered = 0;
    x->circlerow = 0;
}

void plc_cellmoved(t_patcherlist_categoryowner *x, t_jbox *, long row, double px, double)
{
    x->circlerow = px < x->circlewidth ? row : 0;
}

void plc_cellclick(t_patcherlist_categoryowner *x, t_jbox *chooser, long row, double px, double, t_rect *cell)
{
    // Clicks right of the circle strip are left to the chooser, and a locked view gets no action
    // menu.
    if (px >= x->circlewidth || plc_locked(x))
        return;
    t_jbox *box = plc_box_of_row(x, row);
    object *browserview = x->browserpatcher ? jpatcher_get_firstview(x->browserpatcher) : nullptr;
    if (!box || !browserview)
        return;
    // plc_cellpaint draws the circle for clickedrow as well as circlerow, so the circle stays
    // visible during the call that shows the menu, even if the pointer leaves the cell.
    x->clickedrow = row;
    t_rect where{};
    jbox_get_rect_for_view(chooser, browserview, &where);
    long sx = 0, sy = 0;
    // The menu's point is the cell's top left corner moved right by the circle strip, first in the
    // browser patcher's coordinates and then on the screen. A null cell counts as offset 0, 0.
    patcherview_canvas_to_screen(browserview, where.x + (cell ? cell->x : 0) + x->circlewidth,
                                 where.y + (cell ? cell->y : 0), &sx, &sy);
    vorl::views::PostCircularMenu::show(plc_object(box), x->targetview,
                                        t_pt{static_cast<double>(sx), static_cast<double>(sy)});
    x->clickedrow = 0;
}

void plc_celldoubleclick(t_patcherlist_categoryowner *x, t_jbox *, long row, double px, double, t_rect *)
{
    t_jbox *box = plc_box_of_row(x, row);
    object *o = box ? jbox_get_object(box) : nullptr;
    // This takes the part of the cell that plc_cellclick leaves alone, and passes the double-click
    // on only if the object has a method for it.
    if (px >= x->circlewidth && o && zgetfn(o, gensym("dblclick")))
        object_method(o, gensym("dblclick"));
}

void plc_cellpaint(t_patcherlist_categoryowner *x, t_jbox *, long row, t_jgraphics *g, double *offset, double, double h)
{
    // Painting is where circlewidth is set, and the pointer methods compare against it. It is
    // stored before any early return, so it is right even for rows without a circle: a cell 20
    // high gives a strip 15 wide.
    x->circlewidth = 0.75 * h;
    x->cellheight = h;
    if (offset)
        *offset = x->circlewidth;
    // Row 0 is excluded because circlerow and clickedrow are 0 when no row is meant, and would
    // otherwise match it.
    if (!g || plc_locked(x) || (row != x->circlerow && row != x->clickedrow) || row == 0)
        return;
    t_jrgba fill{}, outline{}, arrow{};
    jcolor_getcolor(gensym("patcher_circle_fill"), &fill, nullptr);
    jcolor_getcolor(gensym("toolbar_enabled_off"), &outline, nullptr);
    jcolor_getcolor(gensym("patcher_circle_outline"), &arrow, nullptr);
    jgraphics_ellipse(g, 2, 3, h - 6, h - 6);
    jgraphics_set_source_jrgba(g, &fill);
    // The path is kept after the fill so that the stroke below can outline the same ellipse.
    jgraphics_fill_preserve(g);
    jgraphics_set_source_jrgba(g, &outline);
    jgraphics_set_line_width(g, 1);
    jgraphics_stroke(g);
    t_jrgba darker{};
    jgraphics_jrgba_darker(&darker, &arrow, 0.4);
    jgraphics_set_source_jrgba(g, &darker);
    jgraphics_select_font_face(g, systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL);
    jgraphics_set_font_size(g, 27);
    jgraphics_move_to(g, 0.2 * h + 1, h);
    jgraphics_show_text(g, "\xE2\x80\xA3");
}

void plc_cellreturn(t_patcherlist_categoryowner *x, long row)
{
    t_jbox *box = plc_box_of_row(x, row);
    object *o = box ? jbox_get_object(box) : nullptr;
    // Return sends a bang only when the category serves the "box" namespace, and only to an object
    // that has a bang method.
    if (x->classnamespace == _common_symbols->s_box && o && zgetfn(o, _common_symbols->s_bang))
        object_method(o, _common_symbols->s_bang);
}

void plc_free(t_patcherlist_categoryowner *x)
{
    // The tinge and all attachments are undone before the tables go, because the watched table is
    // what names the objects to detach from.
    plc_fade_tinge(x);
    plc_detach_targets(x);
    if (x->watched)
        for (const auto &[o, id] : *x->watched)
            object_detach_byptr(&x->ob, o);
    delete x->rowids;
    delete x->idtable;
    delete x->watched;
}

object *patcherlist_categoryowner_new(symbol *, symbol *classnamespace)
{
    auto *x = static_cast<t_patcherlist_categoryowner *>(object_alloc(s_patcherlist_class));
    if (!x)
        return nullptr;
    x->rowheight = 20;
    x->label = gensym(str_tr("List"));
    x->description = gensym(str_tr("Patcher List View"));
    // These symbol attributes start as the empty symbol, so that a reader gets a valid symbol and
    // not null.
    for (symbol **s : {&x->omnistring, &x->prefix, &x->results_classname, &x->kind})
        *s = _common_symbols->s_empty;
    x->classnamespace = classnamespace ? classnamespace : _common_symbols->s_box;
    // The three tables are pointers because object_alloc runs no C++ constructors; plc_free
    // deletes them.
    x->rowids = new std::vector<symbol *>();
    x->idtable = new std::unordered_map<symbol *, long>();
    x->watched = new std::unordered_map<object *, symbol *>();
    x->forcebrowserbar = 1;
    return &x->ob;
}

}  // namespace

void patcherlist_categoryowner_initclass()
{
    if (s_patcherlist_class)
        return;
    // The class has a free method but no creation method: instances come from
    // patcherlist_categoryowner_new, registered below.
    vorlclass *c = class_new("patcherlist_categoryowner", nullptr, as_method(plc_free),
                             sizeof(t_patcherlist_categoryowner), nullptr, 0);
    // as_method drops the parameter types, so each function's signature has to match what the
    // sender of that message passes; the compiler will not notice a mismatch.
    const std::pair<method, const char *> methods[] = {
        {as_method(plc_close), "close"},
        {as_method(plc_notify), "notify"},
        {as_method(plc_layout), "layout"},
        {as_method(plc_createobjects), "createobjects"},
        {as_method(plc_targetviewchanged), "targetviewchanged"},
        {as_method(plc_cellenter), "chooser_cellenter"},
        {as_method(plc_cellexit), "chooser_cellexit"},
        {as_method(plc_cellmoved), "chooser_cellmoved"},
        {as_method(plc_cellclick), "chooser_cellclick"},
        {as_method(plc_celldoubleclick), "chooser_celldoubleclick"},
        {as_method(plc_cellpaint), "chooser_cellpaint"},
        {as_method(plc_cellreturn), "chooser_cellreturn"},
        {as_method(plc_searchtext), "searchtext"},
        {as_method(plc_clickscreen_mousedown), "clickscreen_mousedown"},
    };
    for (const auto &[fn, name] : methods)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // An attribute reads and writes the struct directly at the offset, so the type symbol must fit
    // the field: s_long for a long, s_char for a char.
    const auto offset_attr = [c](const char *name, symbol *type, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    };
    offset_attr("rowheight", _common_symbols->s_long, offsetof(t_patcherlist_categoryowner, rowheight));
    offset_attr("detailsheight", _common_symbols->s_long, offsetof(t_patcherlist_categoryowner, detailsheight));
    offset_attr("label", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, label));
    offset_attr("description", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, description));
    offset_attr("omnistring", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, omnistring));
    offset_attr("prefix", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, prefix));
    offset_attr("results_classname", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, results_classname));
    offset_attr("multiselect", _common_symbols->s_char, offsetof(t_patcherlist_categoryowner, multiselect));
    offset_attr("kind", _common_symbols->s_symbol, offsetof(t_patcherlist_categoryowner, kind));
    offset_attr("forcebrowserbar", _common_symbols->s_char, offsetof(t_patcherlist_categoryowner, forcebrowserbar));
    class_register(_common_symbols->s_nobox, c);
    // The class pointer is set before the creator is registered, since the creator allocates from
    // it. It also makes a second call return at the top.
    s_patcherlist_class = c;
    categoryowner_registercreator(gensym("browser_patcherlist"), patcherlist_categoryowner_new);
}

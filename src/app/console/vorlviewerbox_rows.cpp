// vorlviewerbox_rows.cpp: what the console viewer box does with its rows: their colours by kind, the
// rows picked by selection, source or device, the row context menu, the highlight of the object behind
// the row under the pointer, and the component it makes for each patcher view.
#include "app/console/vorlviewerbox.h"

#include "app/console/object_reveal.h"
#include "app/console/postsource.h"
#include "app/console/viewer_menu.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/systemclip.h"

using namespace vorl::console;

namespace {

// Turns the box's rows into colours, selections and menu actions. Most functions start from a row
// number or a test on rows, get row pointers from the model and pass them on to be copied,
// revealed or deleted. The context menu ties these together, and deleting through it comes back to
// the box as a console notification that rebuilds the model. Those pointers are borrowed from the
// console, so they are used at once and not kept. The controller is optional, and whatever needs
// it does nothing without it.
const Postrow *row_of(t_vorlviewerbox *x, long row) { return x->model->rowAt(static_cast<int>(row)); }

std::vector<Postrow *> rows_where(t_vorlviewerbox *x, auto &&keep)
{
    // The matches are gathered into a list of their own in the model's order, so the console may
    // erase rows while it walks through the result.
    std::vector<Postrow *> found;
    for (Postrow *row : x->model->rows())
        if (keep(*row))
            found.push_back(row);
    return found;
}

object *device_of(const Postrow &row) { return row.source ? row.source->device : nullptr; }

bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

}  // namespace

void vorlviewerbox_background(t_vorlviewerbox *x, long row, t_jrgba *out)
{
    const Postrow *r = row_of(x, row);
    const bool odd = row % 2 != 0;
    // A number without a row counts as kind 0 and gets the ordinary stripes, so the pattern goes
    // on below the last row. Row 3 of kind 2 is odd and takes warnbg2, and row 4 of the same kind
    // takes warnbg1.
    switch (r ? r->kind : 0) {
    case 1:
        *out = odd ? x->errorbg2 : x->errorbg1;
        break;
    case 2:
    case 3:
        *out = odd ? x->warnbg2 : x->warnbg1;
        break;
    default:
        *out = odd ? x->stripe2 : x->bgcolor;
    }
}

// The colour of a row's text by its kind; ordinary rows take `plain`.
static const t_jrgba &kind_colour(t_vorlviewerbox *x, long row, const t_jrgba &plain)
{
    // Kinds 2 and 3 share their backgrounds, so the text colour is what tells them apart. The
    // reference returned points into the box or at plain, and callers copy it straight away.
    const Postrow *r = row_of(x, row);
    switch (r ? r->kind : 0) {
    case 1:
        return x->errortext;
    case 2:
        return x->warntext;
    case 3:
        return x->bugtext;
    default:
        return plain;
    }
}

void vorlviewerbox_textcolor(t_vorlviewerbox *x, long row, t_jrgba *out) { *out = kind_colour(x, row, x->posttext); }

void vorlviewerbox_name_textcolor(t_vorlviewerbox *x, long row, t_jrgba *name, t_jrgba *hilite)
{
    *name = kind_colour(x, row, x->postobject);
    *hilite = x->hilitetext;
}

std::vector<Postrow *> vorlviewerbox_makeselectedarray(t_vorlviewerbox *x)
{
    std::vector<Postrow *> rows;
    EventViewerComponent *c = vorlviewerbox_component(x);
    if (!c)
        return rows;
    const juce::SparseSet<int> selected = c->list().getSelectedRows();
    // The set yields its indexes in ascending order, and an index the model no longer has is
    // skipped.
    for (int i = 0; i < selected.size(); ++i)
        if (Postrow *r = x->model->rowAt(selected[i]))
            rows.push_back(r);
    return rows;
}

std::vector<Postrow *> vorlviewerbox_selectbyreferent(t_vorlviewerbox *x, object *source)
{
    return rows_where(x, [source](const Postrow &r) { return postsource_object(r.source) == source; });
}

std::vector<Postrow *> vorlviewerbox_selectbydevice(t_vorlviewerbox *x, object *device)
{
    return rows_where(x, [device](const Postrow &r) { return device_of(r) == device; });
}

void vorlviewerbox_copyfromrows(std::span<Postrow *const> rows)
{
    const std::string text = vorlwindow_gettext(rows);
    // An empty export would wipe what the user had on the clipboard, so it is not written.
    if (!text.empty())
        systemclip_puttext_open(text.c_str(), static_cast<long>(text.size()));
}

void vorlviewerbox_reveal(t_vorlviewerbox *x)
{
    const std::vector<Postrow *> rows = vorlviewerbox_makeselectedarray(x);
    if (!rows.empty())
        postrow_reveal(rows.front());
}

// The controller's search rows become one: the criterion and its value.
static void filter_by(t_vorlviewerbox *x, const char *criterion, object *value)
{
    // The controller owns the search rows, so a box without one ignores the filter items.
    if (x->controller)
        object_method(x->controller, gensym("replacesearchrows"), gensym(criterion), value);
}

void vorlviewerbox_contextmenu(t_vorlviewerbox *x, Postrow *row, long screenx, long screeny)
{
    if (!x->showcontextmenu)
        return;
    // The selected text is taken before the menu opens. It decides whether the copy item is
    // offered, and it is the text that gets copied if that item is chosen.
    const std::string selected = vorlwindow_gettext(vorlviewerbox_makeselectedarray(x));
    object *source = row ? postsource_object(row->source) : nullptr;
    object *device = row ? device_of(*row) : nullptr;
    const std::vector<ViewerMenuItem> items =
        viewer_menu_items(source != nullptr, viewer_menu_devices(), device != nullptr, !selected.empty());
    if (items.empty())
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 0, 0, 0);
    for (const ViewerMenuItem &item : items)
        jpopupmenu_additem(menu, item.id, item.text, nullptr, 0, 0, nullptr);
    // The rectangle ends at the pointer: for screeny 300 it runs from 290 to 300, so a menu placed
    // below it opens at the point clicked.
    const t_rect below{static_cast<double>(screenx), static_cast<double>(screeny - 10), 10, 10};
    const int chosen = jpopupmenu_popup_belowrect(menu, below, 0);
    jpopupmenu_destroy(menu);

    // Without a source the only item offered carries the id kShowDevice, so this case must be
    // settled before the switch, where the same id would send a message to a null device.
    if (!source) {
        if (chosen == kShowDevice)
            systemclip_puttext_open(selected.c_str(), static_cast<long>(selected.size()));
        return;
    }
    switch (chosen) {
    case kShowObject:
        postrow_reveal(row);
        break;
    case kSelectObject:
        // Selecting acts only outside a host and the device items only inside one. The menu offers
        // them by version and device, so the hosted test is made here.
        if (!hosted())
            postrow_select(row);
        break;
    case kFilterByObject:
        filter_by(x, "Object", source);
        break;
    case kCopyByObject:
        vorlviewerbox_copyfromrows(vorlviewerbox_selectbyreferent(x, source));
        break;
    case kDeleteByObject:
        // The rows are collected in full before the console erases the first one. Its "clear"
        // notification then brings the model up to date.
        vorlwindow_delete(x->console, vorlviewerbox_selectbyreferent(x, source));
        break;
    case kShowDevice:
        if (hosted())
            object_method(device, gensym("revealdevice"));
        break;
    case kFilterByDevice:
        if (hosted())
            filter_by(x, "Device", device);
        break;
    case kCopyByDevice:
        if (hosted())
            vorlviewerbox_copyfromrows(vorlviewerbox_selectbydevice(x, device));
        break;
    case kDeleteByDevice:
        if (hosted())
            vorlwindow_delete(x->console, vorlviewerbox_selectbydevice(x, device));
        break;
    case kCopySelected:
        systemclip_puttext_open(selected.c_str(), static_cast<long>(selected.size()));
        break;
    default:
        break;
    }
}

void vorlviewerbox_tinge(t_vorlviewerbox *x, object *o)
{
    static symbol *const rootpatcherview = gensym("rootpatcherview");
    // The same object again needs no work, which keeps pointer movement within a row from
    // restarting the highlight.
    if (!x->controller || o == x->tinged)
        return;
    auto *root = static_cast<object *>(object_attr_getobj(x->controller, rootpatcherview));
    if (!root)
        return;
    auto *view = static_cast<object *>(object_method(root, gensym("currenttabpatcherview")));
    if (!view) {
        // With no view to draw in, the object is forgotten, so pointing at it again later is not
        // taken for a repeat.
        x->tinged = nullptr;
        return;
    }
    if (x->tinge) {
        // The old highlight is faded and its handle dropped before a new one is made, as the box
        // has room for just one.
        object_method(view, gensym("fadetinge"), x->tinge, reinterpret_cast<void *>(-1L));
        x->tinge = nullptr;
    }
    x->tinged = nullptr;
    // The object must still be good before it is asked for its patcher, and only one in the
    // patcher now on show is highlighted. Others leave tinged null, so they are tried again on the
    // next call.
    if (o && !object_isnogood(o) && object_patcher(o) == patcherview_get_patcher(view)) {
        atom a;
        atom_setobj(&a, o);
        x->tinge = object_method(view, gensym("tinge"), reinterpret_cast<void *>(1L), &a, nullptr, nullptr, nullptr,
                                 reinterpret_cast<void *>(1L));
        x->tinged = o;
    }
}

void vorlviewerbox_newpatcherview(t_vorlviewerbox *x, object *view)
{
    // The box keeps one component, for its latest view, and owns it: the view only shows it.
    delete vorlviewerbox_component(x);
    auto *component = new EventViewerComponent(*x->model);
    *x->component = component;
    // A view that lacks this method is left alone, and the box still keeps the component.
    if (zgetfn(view, gensym("setcontainedcomponent")))
        object_method(view, gensym("setcontainedcomponent"), x, component);
    if (!x->controller)
        return;
    static symbol *const showonlyerrors = gensym("showonlyerrors");
    static symbol *const showtimestamps = gensym("showtimestamps");
    // A new view takes over the controller's current settings. The model's rows are rebuilt only
    // if the kind filter differs, and the component hears of the rows last, when both filter and
    // times are set.
    const int kind = object_attr_getlong(x->controller, showonlyerrors) ? 1 : -1;
    if (kind != x->model->filter().kind) {
        x->model->filter().kind = kind;
        x->model->updateData();
    }
    x->model->setShowTimes(object_attr_getlong(x->controller, showtimestamps) != 0);
    component->rowsChanged(true);
}

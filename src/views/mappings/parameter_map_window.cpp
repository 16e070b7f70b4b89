// parameter_map_window.cpp: the mappings window: its own locked patcher holding the filter tab, a
// separator line and the mappings table, shown as a floating window or in the sidebar; its rows follow
// the mapping table, the tab chooses the source type shown (and the type mapped while mapping mode is
// on), a selected row's parameter becomes the learning focus, and its commands delete, undo, redo, save
// and load mappings.
#include "views/mappings/parameter_map_window.h"

#include <array>
#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "objects/outside/outside_boxes.h"
#include "parameters/api/parameter_api.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/parameters/tool_window.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/localize.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace vp = vorl::views::parameters;
namespace vm = vorl::views::mappings;

// Null until parameter_map_window_initclass has registered the class. window_new makes nothing
// while it is null, and the registration tests it to run only once.
vorlclass *g_window_class = nullptr;

struct WindowSyms {
    symbol *midi = gensym("midi");
    symbol *key = gensym("key");
    symbol *parameter_map = gensym("parameter_map");
    symbol *updatewindow = gensym("updatewindow");
    symbol *updatefilter = gensym("updatefilter");
    symbol *selectedrow = gensym("selectedrow");
    symbol *activetab = gensym("activetab");
    symbol *activetabname = gensym("activetabname");
    symbol *rect = gensym("rect");
};

// The symbols are looked up at the first call rather than while the program's statics are set up,
// and the one copy then serves each later comparison by pointer.
const WindowSyms &wsyms()
{
    static const WindowSyms s;
    return s;
}

// The last two numbers are used as width and height: the table starts at 600 by 570, below the 30
// kept for the tab, until layout fits it to a view.
constexpr std::array<double, 4> kRect{600, 100, 600, 600};

// Takes the field itself, not a copy of its pointer, so a caller that still needs the object saves
// it first, as window_free and makepatcherview do.
void forget(t_parameter_map_window *x, object *&field) { vp::tool_window_forget(&x->ob, field); }

// The test keeps a missing table null instead of turning it into a member address, so the result
// can be compared with a sender or passed on.
object *table_object(t_parameter_map_window *x) { return x->table ? &x->table->head.box.b_ob : nullptr; }

// The label of a source type on the tab.
const char *label_of(symbol *type)
{
    if (type == wsyms().midi)
        return "MIDI";
    if (type == wsyms().key)
        return "Keyboard";
    // A type other than the two above goes by its own name, and a null type gives an empty label.
    return type ? type->name : "";
}

// Stores the filter even when there is no tab yet; makepatcherview calls this again once the tab
// exists. The rows are not refilled here: that happens when the tab reports its changed activetab
// and tab_changed runs.
void updatefilter(t_parameter_map_window *x, symbol *type)
{
    x->filter = type;
    if (!x->tab)
        return;
    symbol *label = gensym(label_of(type));
    // The tab is messaged only when it shows another label. Its change can come back through
    // window_notify, so a label already shown must not start another round.
    if (object_attr_getsym(x->tab, wsyms().activetabname) != label) {
        atom a;
        atom_setsym(&a, label);
        typedmess(x->tab, _common_symbols->s_symbol, 1, &a);
    }
}

// Builds the patcher and its table only; the line and tab wait for makepatcherview, which knows
// the width of the view. It runs from window_new, and again from makepatcherview when the window
// patcher has gone. If no patcher can be made, the table is not made either.
void make_window_patcher(t_parameter_map_window *x)
{
    symbol *name = x->patcher ? object_attr_getsym(x->patcher, _common_symbols->s_name) : nullptr;
    char title[1024];
    std::snprintf(title, sizeof title, str_tr("Mappings in %s"), name && name->name[0] ? name->name : "");
    t_jrgba background{1, 1, 1, 1};
    jcolor_getcolor(gensym("inspector_background"), &background, nullptr);
    x->windowpatcher = vp::tool_window_patcher(kRect, title, "mappings", &background);
    if (!x->windowpatcher)
        return;
    jcolor_linkcolor(x->windowpatcher, gensym("inspector_background"), gensym("locked_bgcolor"));
    object_attach_byptr_register(&x->ob, x->windowpatcher, _common_symbols->s_nobox);
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(x->windowpatcher),
                                    "@vorlclass parameter_map_windata @patching_rect %.6f %.6f %.6f %.6f "
                                    "@fontname Arial @fontsize 12. @rowheight 18. @selectcolor 0.57 0.54 0.31 1.",
                                    0.0, 30.0, kRect[2], kRect[3] - 30);
    if (box) {
        x->table = reinterpret_cast<t_parameter_map_windata *>(jbox_get_object(box));
        x->table->head.owner = &x->ob;
        // Attaching brings the table's notices here: window_notify answers its selectedrow message
        // and drops the pointer when the table is freed.
        object_attach_byptr_register(&x->ob, table_object(x), _common_symbols->s_box);
    }
    char shown[256];
    sprintf_tr(shown, sizeof shown, "mappings");
    object_attr_setsym(x->windowpatcher, _common_symbols->s_title, gensym(shown));
}

// Made by the mapping table with its patcher as the one raw argument.
void *window_new(object *patcher)
{
    if (!g_window_class || !patcher)
        return nullptr;
    auto *x = static_cast<t_parameter_map_window *>(object_alloc(g_window_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    // The fields are nulled before anything is built, because the other methods take null to mean
    // that a part does not exist.
    x->windowpatcher = x->view = x->tab = x->line = nullptr;
    x->table = nullptr;
    x->rows = new std::vector<t_parameter_map_row>;
    symbol *mode = nullptr;
    // MIDI is the default. A mapping mode already on wins with its own type; otherwise Keyboard is
    // chosen only when it alone has mappings. With 0 MIDI and 3 Keyboard mappings the window opens
    // on Keyboard, with 1 and 3 it opens on MIDI.
    x->filter = wsyms().midi;
    if (parameter_map_ismapping(patcher, &mode))
        x->filter = mode;
    else if (parameter_map_mapcount_forsource(patcher, wsyms().midi) == 0 &&
             parameter_map_mapcount_forsource(patcher, wsyms().key) > 0)
        x->filter = wsyms().key;
    make_window_patcher(x);
    // The patcher can be freed before this window. window_notify then lets go of the field, which
    // is why the commands test it before use.
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    return x;
}

// The table's rows go before the keys they point at.
void clear_rows(t_parameter_map_window *x)
{
    if (x->table && x->table->head.dv)
        jdataview_clear(x->table->head.dv);
    x->rows->clear();
}

void window_free(t_parameter_map_window *x)
{
    // The rows leave the table while its pointer is still set, since clear_rows reaches the data
    // view through it.
    clear_rows(x);
    if (x->table)
        object_detach_byptr(&x->ob, table_object(x));
    x->table = nullptr;
    forget(x, x->tab);
    forget(x, x->view);
    forget(x, x->patcher);
    // The pointer is saved because forget is handed the field itself. The patcher holds the table,
    // line and tab, so it is freed only after the window has let go of the table, tab and view.
    object *own = x->windowpatcher;
    forget(x, x->windowpatcher);
    if (own)
        object_free(own);
    // Deleted last, as clear_rows still uses the vector while the window is being taken down.
    delete x->rows;
}

// Fits the boxes to the view's size, and does nothing without a view or when fewer than four
// numbers come back. For a view 500 wide and 400 high the tab takes the top 30, the table gets 500
// by 370 from 30 down, and the line covers 29 to 31, across their border.
void layout(t_parameter_map_window *x)
{
    double v[4] = {};
    if (!x->view || object_attr_getdouble_array(x->view, wsyms().rect, 4, v) != 4)
        return;
    const t_rect r{v[0], v[1], v[2], v[3]};
    // Boxes not made yet are skipped, so layout can run at any stage of the building.
    const auto place = [&](object *box, t_rect to) {
        if (box)
            jbox_set_rect_for_view(reinterpret_cast<t_jbox *>(box), x->view, &to);
    };
    place(table_object(x), {0, 30, r.width, r.height - 30});
    place(x->line, {0, 29, r.width, 2});
    place(x->tab, {0, 0, r.width, 30});
}

// Each call makes a new view and frees the earlier one, while the window patcher, table, line and
// tab are kept and reused. Returns null when the patcher or the view cannot be made.
object *makepatcherview(t_parameter_map_window *x, long sidebar)
{
    if (x->view) {
        // The old view is taken out of the field before it is freed, so the field does not point
        // at a view that is going away.
        object *old = x->view;
        forget(x, x->view);
        object_free(old);
    }
    if (!x->windowpatcher)
        make_window_patcher(x);
    if (!x->windowpatcher)
        return nullptr;
    atom args[2];
    atom_setobj(args, x->windowpatcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    // The toolbar is named only for the floating window, and before the view is made on the
    // patcher.
    if (!sidebar)
        object_attr_setsym(x->windowpatcher, gensym("toolbarid"), gensym("mappings_notitle"));
    // The empty symbol in the second slot counts only for the sidebar, where two arguments are
    // passed; a floating window passes the patcher alone.
    x->view = static_cast<object *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, sidebar ? 2 : 1, args));
    if (!x->view)
        return nullptr;
    object_attach_byptr_register(&x->ob, x->view, _common_symbols->s_nobox);
    object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
    // Starts at 600 by 600, which stands if the view does not write its visible rectangle over it.
    t_rect canvas{0, 0, kRect[2], kRect[3]};
    object_method(x->view, gensym("getvisiblecanvasrect"), &canvas);
    auto *p = reinterpret_cast<_jpatcher *>(x->windowpatcher);
    if (!x->line)
        if (t_jbox *line = newobject_sprintf(p, "@vorlclass zarn.line @patching_rect 0. %.2f %.2f 2. "
                                                "@linecolor 0.5 0.5 0.5 1.0",
                                             29.0, canvas.width))
            x->line = &line->b_ob;
    if (!x->tab) {
        // The order of the labels fixes the tab's indexes, MIDI 0 and Keyboard 1, which
        // tab_changed turns back into source types. Change both together.
        std::string tabs = std::string(mayquote(str_tr("MIDI"))) + " " + mayquote(str_tr("Keyboard"));
        std::string name = mayquote(str_tr("View Selector"));
        std::string annotation = mayquote(str_tr("Use this tab to filter the mappings you are viewing"));
        if (t_jbox *tab = newobject_sprintf(
                p,
                "@vorlclass tab @patching_rect 0. 0. %.6f %.6f\t\t@fontsize 11.6 @fontname %s @fontface bold\t\t"
                "@tabs %s @mode 1 @valign 1 @segmented 1 @colorselectedtext 1\t\t@annotation_name %s "
                "@annotation %s",
                canvas.width, 30.0, mayquote(systemfontname()), tabs.c_str(), name.c_str(), annotation.c_str())) {
            x->tab = &tab->b_ob;
            jcolor_linkcolor(x->tab, gensym("toolbar_enabled_off"), gensym("tabcolor"));
            jcolor_linkcolor(x->tab, gensym("inspector_tab"), gensym("htabcolor"));
            object_attach_byptr_register(&x->ob, x->tab, _common_symbols->s_box);
        }
    }
    // The filter may have been chosen before the tab existed, so the tab is set to it now. Layout
    // comes last because it needs the view and the boxes made above.
    updatefilter(x, x->filter);
    layout(x);
    return x->view;
}

// Null before the first makepatcherview and after the view has been freed.
void *getpatcherview(t_parameter_map_window *x) { return x->view; }

// The table is given both ways, through the pointer when there is one and as the result; both are
// null without a table.
void *getviewer(t_parameter_map_window *x, object **out)
{
    if (out)
        *out = table_object(x);
    return table_object(x);
}

void clear(t_parameter_map_window *x) { clear_rows(x); }

// Every mapping of the list is kept by its key; the table shows those of the filter.
void addsomerows(t_parameter_map_window *x, _linklist *list)
{
    if (!x->table)
        return;
    // The old rows go first, and the whole vector is filled before map_table_fill runs: the table
    // is given addresses of its elements, which a later push_back could move.
    clear_rows(x);
    for (long i = 0, n = list ? linklist_getsize(list) : 0; i < n; ++i)
        if (auto *r = static_cast<_parameter_mapinfo *>(linklist_getindex(list, i)))
            x->rows->push_back({r->srctype, r->dstname, *r});
    vm::map_table_fill(x);
}

// Only the table's view is emptied; the vector stays as it is, so switching the tab needs no new
// list from the mapping table.
void refilter(t_parameter_map_window *x, symbol *type)
{
    x->filter = type;
    if (x->table && x->table->head.dv)
        jdataview_clear(x->table->head.dv);
    vm::map_table_fill(x);
    // While mapping mode is on, it is switched to the type now shown, so that what is mapped and
    // what is seen stay the same.
    if (parameter_map_ismapping(x->patcher, nullptr))
        parameter_map_mappingenabled(x->patcher, type, 1);
}

// Reached through window_notify for any change of activetab, including one that updatefilter
// caused by messaging the tab.
void tab_changed(t_parameter_map_window *x)
{
    const long index = object_attr_getlong(x->tab, wsyms().activetab);
    // The index is tried first: 0 is MIDI and 1 is Keyboard, whatever their labels say. For
    // another index the tab's name itself serves as the type, the counterpart of label_of.
    symbol *type = index == 1 ? wsyms().key : index == 0 ? wsyms().midi : object_attr_getsym(x->tab, wsyms().activetabname);
    refilter(x, type);
}

// The one entry for notices from the attached objects: the source patcher, window patcher, view,
// table and tab. A freed object must leave its field here, since the other methods trust a field
// that is not null.
long window_notify(t_parameter_map_window *x, symbol *, symbol *message, void *sender, void *data)
{
    const WindowSyms &s = wsyms();
    auto *from = static_cast<object *>(sender);
    if (message == _common_symbols->s_free) {
        if (from == x->windowpatcher) {
            // The window patcher goes with its window: what it held goes with it.
            clear_rows(x);
            // Set to null only after clear_rows has used the table pointer. With these fields and
            // the window patcher's empty, the next makepatcherview builds the parts anew.
            x->table = nullptr;
            x->tab = x->line = nullptr;
            forget(x, x->windowpatcher);
        } else if (from == x->view) {
            forget(x, x->view);
        } else if (from == x->patcher) {
            forget(x, x->patcher);
        } else if (from == x->tab) {
            forget(x, x->tab);
        } else if (from == table_object(x)) {
            clear_rows(x);
            object_detach_byptr(&x->ob, from);
            x->table = nullptr;
        } else {
            object_detach_byptr(&x->ob, from);
        }
    } else if (message == s.selectedrow && from == table_object(x)) {
        // The data of this notice is used as the parameter's name.
        if (x->patcher)
            parameter_map_setlearning_forparameter(x->patcher, static_cast<symbol *>(data));
    } else if (message == s.updatewindow) {
        // Nothing is refreshed here: the sender is called back under the same name and given this
        // window.
        object_method(from, s.updatewindow, &x->ob);
    } else if (message == s.updatefilter) {
        updatefilter(x, static_cast<symbol *>(data));
    } else if (message == _common_symbols->s_attr_modified && data) {
        // For this message the data is the attribute that changed. Only two matter: the view's
        // rect, which moves the boxes, and the tab's activetab, which changes the filter.
        symbol *name = attr_getname(static_cast<_attr *>(data));
        if (from == x->view && name == s.rect)
            layout(x);
        else if (from == x->tab && x->tab && name == s.activetab)
            tab_changed(x);
    }
    return 0;
}

// Commands.

long always(t_parameter_map_window *, symbol *) { return 1; }

// Deletes the mappings of the selected rows in one call. The rows of the table are not touched
// here.
long removemap(t_parameter_map_window *x, symbol *, long, atom *, atom *)
{
    if (!x->table || !x->patcher)
        return 0;
    std::vector<_parameter_mapinfo> chosen;
    void **rows = jdataview_getselectedrows(x->table->head.dv);
    for (void **row = rows; row && *row; ++row) {
        // The record is read afresh for each row, and a row whose mapping no longer exists is
        // passed over.
        _parameter_mapinfo r{};
        if (vm::map_row_resolve(x->table, *row, &r))
            chosen.push_back(r);
    }
    // The array of rows is released before the early return, so an empty choice does not leak it.
    sysmem_freeptr(rows);
    if (chosen.empty())
        return 0;
    // The list takes addresses of the vector's elements, so it is built only after the vector has
    // stopped growing. The records belong to the vector, so the list has to be dropped without
    // freeing them.
    _linklist *list = linklist_new();
    for (_parameter_mapinfo &r : chosen)
        linklist_append(list, &r);
    parameter_map_deletemaps(x->patcher, list);
    linklist_chuck(list);
    return 0;
}

// Passes no list, where removemap passes the chosen records; removemap itself returns early rather
// than pass an empty one.
long removeallmaps(t_parameter_map_window *x, symbol *, long, atom *, atom *)
{
    if (x->patcher)
        parameter_map_deletemaps(x->patcher, nullptr);
    return 0;
}

object *controller_of(t_parameter_map_window *x) { return x->patcher ? jpatcher_get_controller(x->patcher) : nullptr; }

// Serves both undo and redo: the command's own symbol is the message sent to the patcher's
// controller.
long replay(t_parameter_map_window *x, symbol *command, long, atom *, atom *)
{
    if (object *controller = controller_of(x))
        object_method(controller, command);
    return 0;
}

// The menu text: the command's own, followed by the step's name when the controller names one.
void setundotext(symbol *command, object *controller, const char *can, const char *topname)
{
    t_jcommand *c = jcommand_lookup(command);
    symbol *own = c ? jcommand_getlabel(c) : nullptr;
    if (!own)
        return;
    const char *step = controller && object_method(controller, gensym(can))
                           ? static_cast<const char *>(object_method(controller, gensym(topname)))
                           : nullptr;
    // With the label "Undo" and a step called "Move" the menu reads "Undo Move". Without a step
    // the plain label is put back, which removes the name of an earlier step.
    if (step && step[0]) {
        const std::string text = std::string(own->name) + " " + step;
        jmenu_command_settext(command, gensym(text.c_str()));
    } else {
        jmenu_command_settext(command, own);
    }
}

// Undo is offered only when the controller's top step has the category parameter_map, so this
// window does not undo other edits of the patcher. Otherwise the null controller resets the menu
// text.
long undo_enable(t_parameter_map_window *x, symbol *command)
{
    object *controller = controller_of(x);
    const bool on = controller && object_method(controller, gensym("canundo")) &&
                    static_cast<symbol *>(object_method(controller, gensym("topundocategory"))) == wsyms().parameter_map;
    setundotext(command, on ? controller : nullptr, "canundo", "topundoname");
    return on ? 1 : 0;
}

// Here canredo alone enables the command; the category decides only whether the step's name is
// added to the menu text.
long redo_enable(t_parameter_map_window *x, symbol *command)
{
    object *controller = controller_of(x);
    const bool on = controller && object_method(controller, gensym("canredo"));
    const bool named =
        on && static_cast<symbol *>(object_method(controller, gensym("topredocategory"))) == wsyms().parameter_map;
    setundotext(command, named ? controller : nullptr, "canredo", "topredoname");
    return on ? 1 : 0;
}

long savemappings(t_parameter_map_window *x, symbol *, long, atom *, atom *)
{
    if (x->patcher)
        parameter_map_savemappings(x->patcher, nullptr);
    return 0;
}

long loadmappings(t_parameter_map_window *x, symbol *, long, atom *, atom *)
{
    if (x->patcher)
        parameter_map_loadmappings(x->patcher, nullptr);
    return 0;
}

// The request goes to the first view of the source patcher, not to the view this window made.
long closesidebar(t_parameter_map_window *x, symbol *, long, atom *, atom *)
{
    if (object *view = x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr)
        object_method(view, gensym("closesidebar"));
    return 0;
}

// Does nothing when run; the command exists for its enabler, which sets the menu state.
long titleenabler(t_parameter_map_window *, symbol *, long, atom *, atom *) { return 0; }

// The state follows the focus of this window's view, 1 with focus and 0 without it or without a
// view, while the command itself stays enabled.
long titleenabler_enable(t_parameter_map_window *x, symbol *command)
{
    jmenu_command_setstate(command, x->view && object_method(x->view, gensym("hasfocus")) ? 1 : 0);
    return 1;
}

}  // namespace

namespace vorl::views::mappings {

// Appends and does not clear, so callers empty the table first or rows would show twice. Of three
// rows with types midi, key and midi, the filter midi passes the addresses of the first and third.
// They stay valid only while the vector is unchanged.
void map_table_fill(t_parameter_map_window *x)
{
    if (!x->table || !x->filter || x->filter == _common_symbols->s_empty)
        return;
    std::vector<void *> shown;
    for (t_parameter_map_row &row : *x->rows)
        if (row.srctype == x->filter)
            shown.push_back(&row);
    if (!shown.empty())
        jdataview_addrows(x->table->head.dv, static_cast<long>(shown.size()), shown.data());
}

}  // namespace vorl::views::mappings

void parameter_map_window_initclass()
{
    if (g_window_class)
        return;
    // The box classes are registered before the window's, whose construction creates boxes by
    // class name.
    outside_boxes_initclass();
    parameter_map_windata_initclass();
    vorlclass *c = class_new("parameter_map_window", as_method(window_new), as_method(window_free),
                             sizeof(t_parameter_map_window), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(window_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(addsomerows), "addsomerows", AT_DIRECT, 0);
    class_addmethod(c, as_method(clear), "clear", AT_DIRECT, 0);
    class_addmethod(c, as_method(getviewer), "getviewer", AT_DIRECT, 0);
    class_addmethod(c, as_method(getpatcherview), "getpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(makepatcherview), "makepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(vp::tool_window_updatecommand), "updatecommand", AT_DIRECT, 0);
    const struct {
        const char *name;
        method run;
        method enabled;
    } commands[] = {
        {"removemap", as_method(removemap), as_method(always)},
        {"removeallmaps", as_method(removeallmaps), as_method(always)},
        {"undo", as_method(replay), as_method(undo_enable)},
        {"redo", as_method(replay), as_method(redo_enable)},
        {"savemappings", as_method(savemappings), as_method(always)},
        {"loadmappings", as_method(loadmappings), as_method(always)},
        {"closesidebar", as_method(closesidebar), as_method(always)},
        {"titleenabler", as_method(titleenabler), as_method(titleenabler_enable)},
    };
    // Each entry of the table above pairs the function that runs a command with the one that
    // decides whether it is enabled.
    for (const auto &command : commands)
        class_addcommand(c, command.run, command.enabled, nullptr, command.name);
    class_register(_common_symbols->s_nobox, c);
    // Set last, so window_new refuses to work until the class is complete and registered.
    g_window_class = c;
}

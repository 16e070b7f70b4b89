// project_window.cpp: the project window's place in the project: the boxes it links, their layout, the
// details pane's text for the selection (kind, path and where it was found, dependencies, whether it
// opens with the project) and the window's closing.
#include "project/items/project_window.h"

#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/items/project_locate.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::project::sym;

// A finished line longer than kLineChars is cut; one that would take the whole text past
// kDetailsChars is left out.
constexpr size_t kDetailsChars = 4095;
constexpr size_t kLineChars = 2047;

// Sets the box's "patching_rect" in the order x, y, width, height, so the caller gives a size and
// not a bottom right corner.
void place(object *box, double x, double y, double w, double h)
{
    atom rect[4];
    atom_setfloat(rect, x);
    atom_setfloat(rect + 1, y);
    atom_setfloat(rect + 2, w);
    atom_setfloat(rect + 3, h);
    object_attr_setvalueof(box, sym("patching_rect"), 4, rect);
}

// The text as the details box escapes it for its markup (as it is when the box cannot).
std::string escaped(t_project *x, const char *text)
{
    // copy stays null when the box has no answer, and the plain text is used instead. The answer
    // is copied into out before its buffer is freed. x->detailsbox must be set;
    // project_window_details returns early without one.
    char *copy = nullptr;
    object_method(x->detailsbox, sym("escapedtext"), const_cast<char *>(text ? text : ""), &copy);
    std::string out = copy ? copy : (text ? text : "");
    sysmem_freeptr(copy);
    return out;
}

// Formats with up to three strings; a format with fewer %s ignores the surplus empty ones. The
// size test comes before the append, so a line that does not fit is dropped whole and a shorter
// one after it may still go in.
void add_line(std::string &text, const char *format, const std::string &a = "", const std::string &b = "",
              const std::string &c = "")
{
    char line[kLineChars + 1];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str());
    if (text.size() + std::char_traits<char>::length(line) <= kDetailsChars)
        text += line;
}

// The conditions run in order: a missing item is not looked up at all, and found is read only
// after project_locate_item has succeeded.
std::string path_line(t_project *x, project_item *item)
{
    project_found found;
    char full[VORL_PATH_CHARS] = "";
    char shown[VORL_PATH_CHARS] = "";
    if (item->missing || !project_locate_item(x, item, item->local, found) ||
        path_topathname(found.folder, found.name, full) != VORL_ERR_NONE ||
        path_nameconform(full, shown, PATH_STYLE_SLASH, PATH_TYPE_BOOT) != VORL_ERR_NONE)
        return "Path: <i><b>missing</b></i><br />";
    // A local file counts as "project folder" only when project_folder_holds finds the name and
    // the folder it gives is the one the lookup found; a local file found anywhere else came by
    // the search path.
    short within = 0;
    const char *where = !found.local ? "global"
                        : project_folder_holds(x, found.name, &within) && within == found.folder ? "project folder"
                                                                                                 : "project search path";
    // The note names the opposite of what the item is now: with changedlocal set, local 1 reads
    // "[expected global]" and local 0 "[expected project-managed]".
    const char *expected = !item->changedlocal ? "" : item->local ? " [expected global]" : " [expected project-managed]";
    std::string line;
    add_line(line, "Path: <i>%s</i> (%s)%s<br />", escaped(x, shown), where, expected);
    return line;
}

// The old view and window are detached before their pointers are overwritten, since afterwards
// nothing here could reach them. Only the window and view are attached, so project_notify hears of
// them; the three boxes are plain pointers, forgotten along with the window.
void setwindow(t_project *x, object *window, object *view, object *viewbox, object *separator, object *details)
{
    if (x->windowview)
        object_detach_byptr(&x->ob, x->windowview);
    if (x->window && x->window != window)
        object_detach_byptr(&x->ob, x->window);
    x->window = window;
    x->windowview = view;
    x->viewbox = viewbox;
    x->separatorbox = separator;
    x->detailsbox = details;
    if (window)
        object_attach_byptr_register(&x->ob, window, _common_symbols->s_nobox);
    if (view)
        object_attach_byptr_register(&x->ob, view, _common_symbols->s_nobox);
    project_window_layout(x);
}

}  // namespace

void project_window_register(vorlclass *c) { project_addmethod(c, vorl::as_method(setwindow), "setwindow"); }

// For a 300 by 500 view with the details shown, the view box takes y 1 to 381, the separator sits
// at 382 and the details box starts at 383. Hidden, the view box gets the full height of 500.
void project_window_layout(t_project *x)
{
    if (!x->windowview || !x->viewbox)
        return;
    double r[4] = {};
    if (object_attr_getdouble_array(x->windowview, _common_symbols->s_rect, 4, r) != 4)
        return;
    x->viewrect = {r[0], r[1], r[2], r[3]};
    const double w = r[2], h = r[3];
    place(x->viewbox, 0, 1, w, x->detailsvisible ? h - 120 : h);
    // Set before the early return below, so that hiding the pane reaches both boxes even though
    // they are not placed then.
    for (object *box : {x->separatorbox, x->detailsbox})
        if (box)
            object_attr_setlong(box, sym("hidden"), x->detailsvisible ? 0 : 1);
    if (!x->detailsvisible)
        return;
    if (x->separatorbox)
        place(x->separatorbox, 0, h - 118, w + 1, 1);
    if (x->detailsbox)
        place(x->detailsbox, 0, h - 117, w + 1, 119);
}

// An item wins over a category when both are given. The box is emptied first, so a call with
// neither leaves the pane blank.
void project_window_details(t_project *x, const project_category *c, project_item *item)
{
    object *box = x->detailsbox;
    if (!box)
        return;
    object_attr_setobj(box, sym("listener"), &x->ob);
    object_attr_setsym(box, sym("listenermessage"), sym("linkaction"));
    object_attr_setsym(box, _common_symbols->s_text, _common_symbols->s_empty);
    std::string text;
    if (!item && c) {
        text = escaped(x, c->name->name);
    } else if (item) {
        add_line(text, "<b>%s</b><br />", escaped(x, item->name->name));
        add_line(text, "Kind: <i>%s</i><br />", item->kind ? item->kind->name : "file");
        text += path_line(x, item);
        if (item->parents && !item->parents->empty())
            add_line(text, "<i>%s</i> dependency [<showparents>show parent(s)</showparents>]<br />",
                     item->explicit_ ? "Explicit" : "Implicit");
        if (item->kind == sym("patcher") || item->kind == sym("helpfile"))
            add_line(text, "Is%s opened on project load%s<br />", item->toplevel ? "" : " <i>not</i>",
                     item->openpatcher ? " (currently open)" : "");
    }
    if (text.empty())
        return;
    atom line;
    atom_setsym(&line, gensym(text.c_str()));
    object_method_typed(box, sym("prepend2"), 1, &line, nullptr);
}

// The view and window are detached and the fields cleared before "wclose" is sent, so whatever the
// closing sets off finds a project without a window. project_notify does not hear this window go,
// and its check for freeing the project is not run from here.
void project_window_close(t_project *x)
{
    if (!x->window)
        return;
    object *window = x->window;
    if (x->windowview)
        object_detach_byptr(&x->ob, x->windowview);
    object_detach_byptr(&x->ob, window);
    x->window = x->viewbox = x->detailsbox = x->separatorbox = x->windowview = nullptr;
    object_method(window, _common_symbols->s_wclose);
}

// jpatcher_editor.cpp: the editor's registration hook of the class "jpatcher" and its smaller messages:
// the tool-bar id with what it does to the status bar, progress relayed to the views, the name of the box
// made last, and the span of boxes.
#include "patcher/editing/jpatcher_editor.h"

#include "desktop/menus/toolbar.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatcher_dirty.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// "startprogress" (box, value) and "stopprogress" (box) go on to every view.
void *startprogress(_jpatcher *p, void *box, void *value)
{
    static symbol *const message = gensym("startprogress");
    for (void *view : jpatcher_listitems(p->views))
        object_method(view, message, box, value);
    return nullptr;
}

void stopprogress(_jpatcher *p, void *box)
{
    static symbol *const message = gensym("stopprogress");
    for (void *view : jpatcher_listitems(p->views))
        object_method(view, message, box);
}

// Older patchers send these; nothing is built or moved any more.
long buildtohandle(_jpatcher *) { return 0; }
void setundoredopos(_jpatcher *, long) {}

long boxspan(_jpatcher *p, object *view, long count, atom *boxes, t_rect *span)
{
    return jpatcher_boxspan(&p->p_ob, view, count, boxes, span);
}

// A tool-bar id that brings no status bar of its own: none, or a tool bar whose flags lack bit 0.
bool lacks_status_bar(symbol *id)
{
    if (!id || id == _common_symbols->s_empty)
        return true;
    t_jtoolbar *toolbar = jtoolbar_lookup(id);
    return toolbar && !(jtoolbar_getflags(toolbar) & 1);
}

}  // namespace

long jpatcher_attrsettoolbarid(_jpatcher *p, void *, long argc, atom *argv)
{
    static symbol *const toolbarid = gensym("toolbarid");
    if (argc < 1 || !argv)
        return -1;
    symbol *id = atom_getsym(argv);
    if (id == p->toolbarid)
        return 0;
    p->toolbarid = id;
    if (lacks_status_bar(id) && p->statusbarvisible == 2)
        p->statusbarvisible = 0;
    jpatcher_patchernotify(p, toolbarid);
    return 0;
}

void jpatcher_objectname(_jpatcher *, symbol *, long argc, atom *argv)
{
    auto *newest = static_cast<t_jbox *>(_common_symbols->s_g_vorl_newest_box->thing);
    if (newest && argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL)
        jbox_set_varname(newest, atom_getsym(argv));
}

void jpatcher_register_editor(vorlclass *c)
{
    using vorl::as_method;
    class_addtransform(c, as_method(jpatcher_transform_tobpatcher), "transform_tobpatcher", nullptr,
                       "Patcher to Bpatcher", nullptr);
    class_addtransform(c, as_method(jpatcher_transform_tosubpatcher), "transform_tosubpatcher",
                       "transfprm_subpatcher_enable", "Abstraction to Embedded Subpatcher", nullptr);
    class_addmethod(c, as_method(jpatcher_transform_tosubpatcher_enable), "transfprm_subpatcher_enable", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_excludetoolbaritem), "excludetoolbaritem", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_includetoolbaritem), "includetoolbaritem", AT_DIRECT, 0);
    jpatcher_dirty_addattr(c);
    class_addattr(c, static_cast<object *>(attr_offset_new("toolbarid", _common_symbols->s_symbol, 0, nullptr,
                                                            as_method(jpatcher_attrsettoolbarid),
                                                            offsetof(_jpatcher, toolbarid))));
    class_attr_addattr_parse(c, "toolbarid", "label", _common_symbols->s_symbol, 0, "\"Toolbar ID\"");
    class_attr_addattr_parse(c, "toolbarid", "category", _common_symbols->s_symbol, 0, "View");
    class_attr_addattr_parse(c, "toolbarid", "invisible", _common_symbols->s_long, 0, "1");
    class_addmethod(c, as_method(buildtohandle), "buildtohandle", AT_DIRECT, 0);
    class_addmethod(c, as_method(startprogress), "startprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(stopprogress), "stopprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(setundoredopos), "setundoredopos", AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_contextmenu), "contextmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_objectname), "objectname", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_selectbox), "selectbox", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_window), "window", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_select), "select", 0);
    class_addmethod(c, as_method(boxspan), "boxspan", AT_DIRECT, 0);
}

// topbarextension.cpp: the top-bar extension box. "bang" registers it with its patcher as the patcher's
// "transportbar", adds its command to the patcher views and its button to the top toolbar; the window
// frame asks for a view of its patcher file each time it shows the transport bar. Freed, it takes its
// button back, hides the transport bars that show it and frees its extension patcher with its views.
#include "views/barextensions/topbarextension.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "views/barextensions/barextension_box.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/patcherview/patcherview_refresh.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/post.h"

namespace {

using vorl::as_method;
namespace views = vorl::views;

vorlclass *g_class = nullptr;

constexpr double kDefaultHeight = 26;
constexpr double kBarWidth = 2500;

symbol *toolbar() { return gensym("top_patcher"); }
symbol *registry_key() { return gensym("transportbar"); }

bool named(symbol *s) { return s && s->name[0]; }

void *topbarextension_new(symbol *, long argc, atom *argv) { return views::barextension_box_new(g_class, argc, argv); }

// Every window of the patcher that shows the extension in its transport bar hides the bar, which closes
// the view it showed.
void hide_transport_bars(object *patcher)
{
    for (object *view = jpatcher_get_firstview(patcher); view; view = patcherview_get_nextview(view)) {
        views::PatcherFrameComponent *frame = views::patcherview_toolbarframe(reinterpret_cast<_patcherview *>(view));
        if (frame && frame->isTransportBarVisible())
            frame->setTransportBarVisible(false);
    }
}

void topbarextension_free(_barextension *x)
{
    const bool shown = x->patcherview != nullptr;
    views::barextension_box_detach(x);
    if (x->installed) {
        barextension_deletefromtoolbar(x->parentpatcher, toolbar(), x->cmd, x->spacerinserted != 0);
        if (shown)
            hide_transport_bars(x->parentpatcher);
    }
    barextension_delete(x->parentpatcher, registry_key(), &x->ob, x->patcher);
    x->patcher = nullptr;
}

void topbarextension_bang(_barextension *x)
{
    if (!named(x->cmd)) {
        object_error(&x->ob, "no command name (\"cmd\")");
        return;
    }
    if (!barextension_store(x->parentpatcher, registry_key(), &x->ob))
        return;
    views::patcherview_addcommand_dynamic(as_method(views::patcherview_transportbar),
                                          as_method(views::patcherview_transportbar_enable), x->cmd);
    symbol *before = named(x->before) ? x->before : gensym("formatpalette");
    x->spacerinserted = barextension_maketoolbaritem(x, x->parentpatcher, x->cmd, x->toolbaricon, x->label, toolbar(),
                                                     before, _common_symbols->s_empty, x->spaceafter != 0)
                            ? 1
                            : 0;
    x->installed = 1;
}

// "createview" (patcher view), as the window frame asks for the view.
object *createview_method(_barextension *, object *patcherview) { return topbarextension_createview(patcherview); }

// The top bar takes no list of patcher attributes from the file.
long get_attrs(_barextension *, void *, long *ac, atom **)
{
    if (ac)
        *ac = 0;
    return 0;
}

long set_attrs(_barextension *, void *, long, atom *) { return 0; }

}  // namespace

void topbarextension_initclass()
{
    if (g_class)
        return;
    vorlclass *c = views::barextension_class_new({"topbarextension", as_method(topbarextension_new),
                                                  as_method(topbarextension_free), "height",
                                                  offsetof(_barextension, height), as_method(get_attrs),
                                                  as_method(set_attrs)});
    class_addmethod(c, as_method(topbarextension_bang), "bang", 0);
    class_addmethod(c, as_method(createview_method), "createview", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}

object *topbarextension_createview(object *patcherview)
{
    static symbol *const patcherkey = gensym("patcher");
    object *patcher = patcherview ? object_attr_getobj(patcherview, patcherkey) : nullptr;
    auto *x = reinterpret_cast<_barextension *>(barextension_lookup(patcher, registry_key()));
    if (!x)
        return nullptr;
    views::barextension_box_setowner(x, patcherview);
    const t_rect bar{0, 0, kBarWidth, x->height != 0 ? x->height : kDefaultHeight};
    views::barextension_box_makepatcher(x, bar, 0, nullptr);
    object *view = views::barextension_box_makeview(x);
    if (view)
        patcherview_set_visible(view, 1);
    return view;
}

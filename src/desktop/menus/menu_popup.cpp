// menu_popup.cpp: menus popped up for a window, whose chosen item is dispatched for that window, and the
// proxy through which an object pops up a list of symbols and learns which one was chosen.
#include <vector>

#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

using namespace vorl::desktop::menus;

namespace {

using vorl::as_method;

// The "menu_proxy": the symbols to show and the chosen index (-1 until something is chosen).
struct MenuProxy {
    object ob;
    // Borrowed from the stack of jmenu_proxy_popup, so the proxy must not outlive that call.
    std::vector<symbol *> *symbols;
    long chosen;
};

// Asks an object for another object by message. A null object, or one without a method for the
// message, gives null.
object *ask_object(object *x, symbol *message)
{
    method fn = x ? zgetfn(x, message) : nullptr;
    return fn ? static_cast<object *>(vorl::as_fn<void *(*)(object *)>(fn)(x)) : nullptr;
}

void proxy_enumerate(MenuProxy *x, t_jmenu *menu, t_jcommand *command)
{
    for (symbol *s : *x->symbols) {
        // Only a lone "-" is a separator, so "-12 dB" stays an ordinary item. A leading
        // parenthesis is cut off: "(Recent" is added as "Recent".
        if (s->name[0] == '-' && !s->name[1])
            jmenu_addseparator(menu);
        else if (s->name[0] == '(')
            jmenu_addenum3(menu, command, s->name + 1, nullptr, 0);
        else
            jmenu_addenum(menu, command, s->name);
    }
}

// Turns the chosen symbol back into its index by pointer comparison. For the symbols a, b, c a
// choice of c stores 2; a symbol listed twice gives its first index. With no argument or no match,
// chosen keeps its -1.
void proxy_invoke(MenuProxy *x, symbol *, long ac, atom *av)
{
    symbol *text = ac > 0 ? atom_getsym(av) : nullptr;
    for (size_t i = 0; text && i < x->symbols->size(); ++i)
        if ((*x->symbols)[i] == text) {
            x->chosen = static_cast<long>(i);
            return;
        }
}

// Scoped window and popup target of an open popup.
class PopupTargets {
public:
    explicit PopupTargets(object *window)
    {
        state().target_window = window;
        state().popup_target = ask_object(window, _common_symbols->s_getassoc);
    }
    // Runs when the popup closes, before jmenu_popup dispatches the choice, which gets its window
    // as an argument instead.
    ~PopupTargets()
    {
        state().popup_target = nullptr;
        state().target_window = nullptr;
    }
    PopupTargets(const PopupTargets &) = delete;
    PopupTargets &operator=(const PopupTargets &) = delete;
};

}  // namespace

namespace vorl::desktop::menus {

void register_popup_classes()
{
    vorlclass *c = register_record_class("menu_proxy", nullptr, sizeof(MenuProxy));
    class_addmethod(c, as_method(proxy_enumerate), "enumerate", AT_DIRECT, 0);
    class_addmethod(c, as_method(proxy_invoke), "invoke", AT_VARARGS, 0);
    classes().proxy = c;
}

}  // namespace vorl::desktop::menus

void jmenu_popup(t_jmenu *menu, object *window, long x, long y, symbol *commandname)
{
    if (!menu)
        return;
    // Stays 0 when no command is named or the menu has no item of that command; otherwise it is
    // the index of the first such item.
    long index = 0;
    if (t_jcommand *command = commandname ? jcommand_lookup(commandname) : nullptr)
        for (t_jmenuitem *item : menu->d.items)
            if (item->d.command == command) {
                index = item->d.index;
                break;
            }
    long chosen = 0;
    {
        PopupTargets targets(window);
        chosen = sysmenu_cmdid_popup(menu->d.native, x, y, index);
    }
    if (chosen)
        jmenu_process(chosen, window);
}

// Returns the index of the chosen symbol, or -1 when x has no window or nothing was chosen. The
// proxy is bound to a symbol that the command targets: opening the menu fills it through
// proxy_enumerate, and the dispatch reports back through proxy_invoke.
long jmenu_proxy_popup(long count, symbol **symbols, object *x, long px, long py)
{
    jmenu_init();
    static symbol *const getwind = gensym("getwind");
    object *window = ask_object(x, getwind);
    if (!window)
        return -1;
    // A null array or a count of 0 or less gives an empty list.
    std::vector<symbol *> shown(symbols, symbols + (symbols && count > 0 ? count : 0));
    auto *proxy = static_cast<MenuProxy *>(object_alloc(classes().proxy));
    proxy->symbols = &shown;
    proxy->chosen = -1;
    symbol *name = gensym("__jmenu_proxy__");
    void *const previous = name->thing;
    // Binding the name lets the lasting command reach this call's proxy. The earlier binding is
    // kept so that a popup opened from within another one gives the name back to the outer proxy.
    name->thing = proxy;

    symbol *invoke = gensym("invoke");
    t_jcommand *command = jcommand_lookup(invoke);
    // The proxy's own command is made once and kept, as every command is.
    if (!command || command->d.target != name)
        command = jcommand_new(invoke, gensym("Inv"), name, name, gensym("enumerate"), nullptr, nullptr, nullptr, 0,
                               0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    symbol *proxypop = gensym("proxypop");
    t_jmenu *menu = jmenu_new(proxypop, proxypop, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
    jmenu_add(menu, command);
    jmenu_popup(menu, window, px, py, nullptr);
    // jmenu_popup has dispatched the choice by the time it returns, so the index is final. It must
    // be read before the proxy is freed.
    const long chosen = proxy->chosen;

    jmenu_free(menu);
    // The name is rebound before the proxy is freed, so it does not point at a dead object in
    // between.
    name->thing = previous;
    object_free(proxy);
    return chosen;
}

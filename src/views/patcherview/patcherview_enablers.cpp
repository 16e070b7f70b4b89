// patcherview_enablers.cpp: the menu enablers of a patcher view. A menu asks many of them while it is
// built, all in one event, so the selection is summed up once per event and they share that summary.
#include "views/patcherview/patcherview_enablers.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/box/boxcomponent.h"
#include "views/box/jbox_editor.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Capacity of each of the two name buffers, passed along with them as their common limit.
constexpr long kHelpNameBytes = 512;

_patcherview *asView(object *view) { return reinterpret_cast<_patcherview *>(view); }

// The only selected box; null unless exactly one is selected.
t_jbox *onlySelectedBox(_patcherview *x)
{
    // The shared summary rules out most calls cheaply, before the component has to build a list of
    // boxes.
    if (vorl::views::patcherview_selectedboxcount(x) != 1 || !x->patchercomponent)
        return nullptr;
    long count = 0;
    atom *boxes = nullptr;
    x->patchercomponent->getSelectedBoxes().getSelectedObjects(&count, &boxes, 0, 0);
    // Counted again from the list itself, because the summary may date from earlier in the same
    // event. The array is freed here whatever the count; the box is only borrowed.
    auto *box = count == 1 ? static_cast<t_jbox *>(atom_getobj(boxes)) : nullptr;
    sysmem_freeptr(boxes);
    return box;
}

// A format may use fewer than three strings, since surplus arguments are ignored. Results longer
// than 1023 characters are cut.
std::string formatted(const char *format, const char *a, const char *b = "", const char *c = "")
{
    char text[1024];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

namespace vorl::views {

const _pvselinfo &patcherview_selectioninfo(_patcherview *x)
{
    const int64_t event = evnum_get();
    // Event 0 means no event is running, so it never counts as a match. Forty items asking in
    // event 712 cause one count, and event 713 causes another; a selection changed within an event
    // is not seen until the next.
    if (event == 0 || event != x->selinfocontext) {
        if (x->patchercomponent)
            x->patchercomponent->menu_selectioninfo(&x->selinfo);
        else
            x->selinfo = {};
        x->selinfocontext = event;
    }
    return x->selinfo;
}

long patcherview_selectedboxcount(_patcherview *x) { return static_cast<long>(patcherview_selectioninfo(x).boxes); }

std::optional<std::string> patcherview_referenceitem_text(_patcherview *x, symbol *command, const char *base)
{
    static symbol *const reference = gensym("reference");
    // With no box or several selected, the item is reset to base only during typing; the empty
    // optional leaves its text alone.
    if (vorl::views::patcherview_selectedboxcount(x) != 1)
        return x->patchercomponent && x->patchercomponent->getCurrentEditBox() ? std::optional<std::string>(base)
                                                                               : std::nullopt;
    t_jbox *box = onlySelectedBox(x);
    // Outside a box namespace only the "reference" command names the box; other commands read
    // base.
    if (!box || !(jpatcher_is_box_namespace(x->patcher) || command == reference))
        return std::string(base);
    char name[kHelpNameBytes], display[kHelpNameBytes];
    symbol *name_space = object_attr_getsym(x->patcher, gensym("classnamespace"));
    jbox_get_helpname_for_namespace(box, name_space ? name_space : _common_symbols->s_box, name, display,
                                    kHelpNameBytes);
    // The display name wins over the plain one. With base "Help", an empty display and name
    // "metro", the untranslated text is "Open metro Help"; with both empty it is "Help for
    // Selected Object".
    const char *shown = display[0] ? display : name;
    if (!shown[0])
        return formatted(str_tr("%s for Selected Object"), base);
    return formatted("%s %s %s", str_tr("Open"), shown, base);
}

}  // namespace vorl::views

long patcherview_referenceitem_enable(object *view, symbol *command, const char *base)
{
    if (!view || !base)
        return 1;
    // An empty optional skips the call, so the menu keeps its present text.
    if (auto text = vorl::views::patcherview_referenceitem_text(asView(view), command, base))
        jmenu_command_settext(command, gensym(text->c_str()));
    return 1;
}

long patcherview_focusedbox_menu_enable(object *view, symbol *command, long *handled)
{
    static symbol *const menuitem_enable = gensym("menuitem_enable");
    _patcherview *x = asView(view);
    vorl::views::BoxComponent *focused = x && x->patchercomponent ? x->patchercomponent->getMenuFocusedBox() : nullptr;
    if (!focused) {
        // A locked view claims the command and answers 0, which disables the item; an unlocked or
        // null view leaves it unhandled.
        if (handled)
            *handled = x ? x->locked : 0;
        return 0;
    }
    if (handled)
        *handled = 1;
    if (!command)
        return 0;
    object *obj = jbox_get_object(focused->getBox());
    // The object's own enabler decides when it has one. Otherwise a method named after the command
    // is enough to enable the item.
    if (method m = zgetfn(obj, menuitem_enable))
        return reinterpret_cast<long>(vorl::as_fn<void *(*)(object *, symbol *)>(m)(obj, command));
    return zgetfn(obj, command) ? 1 : 0;
}

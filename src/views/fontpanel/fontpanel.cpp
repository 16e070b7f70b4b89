// fontpanel.cpp: the font panel object: it copies the font it is set to with its target and shows the
// desktop's font panel.
#include "views/fontpanel/fontpanel.h"

#include <vector>

#include "desktop/desktop.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

struct FontPanel {
    object ob;
};

std::vector<atom> s_atoms;
object *s_target = nullptr;

void fontpanel_set(FontPanel *, long count, atom *atoms, object *target)
{
    s_atoms.assign(atoms, atoms + (count > 0 && atoms ? count : 0));
    s_target = target;
}

void fontpanel_show(FontPanel *) { cocoa_utils_fontpanel_show(1); }

}  // namespace

object *fontpanel_getinstance()
{
    static object *const panel = [] {
        vorlclass *c = class_new("fontpanel", nullptr, nullptr, sizeof(FontPanel), nullptr, 0);
        class_addmethod(c, vorl::as_method(fontpanel_set), "set", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(fontpanel_show), "show", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return panel;
}

namespace vorl::views {

FontPanelTarget fontpanel_target() { return {static_cast<long>(s_atoms.size()), s_atoms.data(), s_target}; }

}  // namespace vorl::views

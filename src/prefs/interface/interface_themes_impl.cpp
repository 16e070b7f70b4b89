// interface_themes_impl.cpp: the drawing interface's table filled with the preferences' theme colours,
// dynamic colours and style library.
#include "prefs/interface/interface_themes_impl.h"

#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/styles/style_library.h"

namespace {

class prefs_themes_interface final : public interface_themes {
public:
    t_jcolor *color_lookup(symbol *id) override { return ::jcolor_lookup(id); }
    long dynamiccolor_setsym_setup(object *x, symbol *attrname, long argc, atom *argv) override
    {
        return ::object_attr_dynamiccolor_setsym_setup(x, attrname, argc, argv);
    }
    void restore_stylelibrary() override { ::style_restorelibrary(); }
};

}  // namespace

interface_themes &vorl::prefs::themes_interface()
{
    static prefs_themes_interface table;
    return table;
}

// help_menu.cpp: showing a help menu, handing its choice on and freeing it.
#include "views/frame/help_menu.h"

#include "views/glue/interface_help.h"
#include "vorl/jpopupmenu.h"

namespace vorl::views {

// Pops the menu up below or above a screen rectangle, passes a nonzero choice on to the help code,
// then frees the list and the menu, also when nothing was chosen. It takes ownership of both, so a
// caller must not use them afterwards. Freeing comes last because handling the choice still needs
// them.
void run_help_menu(t_jpopupmenu *menu, _linklist *seealso, juce::Rectangle<int> onScreen, HelpMenuPlace place,
                   symbol *classname, symbol *helpname, symbol *refname)
{
    const t_rect r{double(onScreen.getX()), double(onScreen.getY()), double(onScreen.getWidth()),
                   double(onScreen.getHeight())};
    const int chosen =
        place == HelpMenuPlace::below ? jpopupmenu_popup_belowrect(menu, r, 0) : jpopupmenu_popup_aboverect(menu, r, 0);
    if (chosen)
        interface_help_tabmenu_result(menu, classname, helpname, refname, chosen, seealso);
    if (seealso)
        object_free(seealso);
    jpopupmenu_destroy(menu);
}

}  // namespace vorl::views

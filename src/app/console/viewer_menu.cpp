// viewer_menu.cpp: the console viewer's row context menu items.
#include "app/console/viewer_menu.h"

#include "vorl/loader.h"

namespace vorl::console {

// Decides which entries a row's context menu holds and in which order, without building or showing
// the menu. The version test and the list are separate steps: the caller passes the test's result
// back in as the devices flag, so the list depends on its four arguments alone.
bool viewer_menu_devices()
{
    long major = 0;
    zarn_major_version(&major);
    return major > 10;
}

std::vector<ViewerMenuItem> viewer_menu_items(bool hasSource, bool devices, bool hasDevice, bool hasSelectedText)
{
    if (!hasSource) {
        if (!hasSelectedText)
            return {};
        // This entry carries the id kShowDevice, so the code that handles the choice has to check
        // for a missing source before it switches on ids.
        return {{kShowDevice, "Copy Selected Text"}};
    }
    std::vector<ViewerMenuItem> items{{kShowObject, "Show This Object"}};
    if (devices)
        items.push_back({kSelectObject, "Select This Object"});
    items.insert(items.end(), {{kFilterByObject, "Filter By This Object"},
                               {kCopyByObject, "Copy All Output By This Object"},
                               {kDeleteByObject, "Delete All Output By This Object"}});
    if (devices && hasDevice)
        items.insert(items.end(), {{kShowDevice, "Show This Vorl for Zarn Device"},
                                   {kFilterByDevice, "Filter By This Vorl for Zarn Device"},
                                   {kCopyByDevice, "Copy All Output By This Vorl for Zarn Device"},
                                   {kDeleteByDevice, "Delete All Output By This Vorl for Zarn Device"}});
    if (hasSelectedText)
        items.push_back({kCopySelected, "Copy Selected Text"});
    return items;
}

}  // namespace vorl::console

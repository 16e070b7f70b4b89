// viewer_menu.h: the items of the console viewer's row context menu: what is offered for a row with a
// source, for one without, and whether device items appear.
#pragma once

#include <vector>

namespace vorl::console {

enum ViewerMenuId {
    kShowObject = 1,
    kSelectObject,
    kFilterByObject,
    kCopyByObject,
    kDeleteByObject,
    kShowDevice,
    kFilterByDevice,
    kCopyByDevice,
    kDeleteByDevice,
    kCopySelected,
};

struct ViewerMenuItem {
    int id;
    const char *text;
};

// The zarn-11 flag: the partner host's major version is above 10, so device items may show.
bool viewer_menu_devices();

// The items in order. A row without a source offers only to copy the selected text (as item 6); no
// items at all when there is nothing to offer.
std::vector<ViewerMenuItem> viewer_menu_items(bool hasSource, bool devices, bool hasDevice, bool hasSelectedText);

}  // namespace vorl::console

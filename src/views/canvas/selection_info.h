// selection_info.h: what the selection of a patcher view holds, which its patcher component counts for
// the view's menus.
#pragma once

#include <cstdint>

// What the selection of a view holds, counted once per event for the menus' enablers (every count is
// of the selected boxes or cords).
struct _pvselinfo {
    int64_t boxes;
    int64_t lines;
    int64_t hiddenboxes;
    int64_t hiddenlines;
    int64_t clickableboxes;
    // Boxes that ignore clicks and whose "ignoreclick" a user may change.
    int64_t unclickableboxes;
    int64_t backgroundboxes;
    int64_t coloredboxes;
    int64_t unused;
    int64_t infoboxes;
    int64_t fixwidthboxes;
    int64_t subpatchers;
    int64_t presentationboxes;
    int64_t wiretaps;
    int64_t wiretapsflag1;
    int64_t wiretapsflag2;
    int64_t wiretapsanyflag;
    // 1 when every selected box has the first one's class, or cords and no boxes are selected.
    int64_t singleclass;
    // 1 while a box of the outermost patcher component is being typed into.
    int64_t editing;
    int64_t midpointlines;
    int64_t disabledlines;
    int64_t signallines;
    int64_t dblclickboxes;
};

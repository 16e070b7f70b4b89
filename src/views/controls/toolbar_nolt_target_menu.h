// toolbar_nolt_target_menu.h: the export target menu of the toolbar ("nolttargetmenu"): in the window of
// an export patcher (a "noltpatcher" owns the view), a menu button listing the remote targets that the
// patcher can synchronise with; choosing one sends the patcher "noltremote". A leading entry ("Sync to
// Remote" while none is synchronised, "No Remotes to Sync" without remotes) only shows the state.
#pragma once

#include <cstdint>
#include <vector>

#include "views/controls/toolbar_menu_component.h"

namespace vorl::views {

class ToolbarNoltTargetMenuComponent : public ToolbarMenuComponent {
public:
    ToolbarNoltTargetMenuComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // Fills the entries from the control's remote list and selects the synchronised remote.
    void initialize();
    // Empties the entries, so that the next initialize fills them anew.
    void clearEntries();
    // Selects the entry of the remote at that position of the list (nothing when it has none).
    void selectRemote(long position);
    // The position in the remote list of the remote an entry stands for; -1 for the leading entry and
    // separators. Entries skipped for want of an id or a label take no position of their own.
    long remotePosition(int64_t entry) const;
    int64_t getOffset() const { return offset; }

    void paint(juce::Graphics &g) override;
    void itemSelected() override;

private:
    int64_t offset = 0;
    std::vector<long> positions;  // by entry: the remote list position, or -1
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void nolttargetmenu_initclass();

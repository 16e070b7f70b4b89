// watchpoint_display_component.h: the bubble at a cord's badge that shows the last message the cord's
// watchpoint saw, for a moment after each message; it fades and deletes itself.
#pragma once

#include "views/bubbles/mybubble_message_component.h"

namespace vorl::views {

class PatchlineComponent;

class WatchpointDisplayComponent : public MyBubbleMessageComponent {
public:
    explicit WatchpointDisplayComponent(PatchlineComponent &cord);
    // Shows the watchpoint's last message at the cord's badge; nothing without a wiretap or a message.
    void show();

private:
    PatchlineComponent &cord;
};

}  // namespace vorl::views

// remotevorlpathsync.h: the path-sync class "remotevorlpathsync" in "nobox": it sends this instance's
// search-path changes to its peer's path-sync object in another instance, and applies those the peer
// sends without sending them back.
#pragma once

void remotevorlpathsync_initclass();

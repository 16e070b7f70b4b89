// snapshot_folder.h: where new snapshot files go and what they are called: the project's snapshot
// folder, else "Snapshots" in the user's application folder, $XDG_DATA_HOME/Vorl (made when missing),
// else the Desktop; and a free name there, the snapshot's name, else dated, else dated and numbered.
#pragma once

#include "vorl/snapshot.h"

// The folder's absolute path, the empty symbol when there is none.
symbol *snapshot_snapshotfolder();
// A free ".vorlsnap" name for the writer's snapshot in its folder (the snapshot folder when it has
// none): the empty symbol when the folder does not resolve or no number below 10,000 is free.
symbol *snapshot_newname(t_snapshotwriter *x);

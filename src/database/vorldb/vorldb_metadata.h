// vorldb_metadata.h: the metadata pass over the files the indexer scheduled (audio plug-in descriptions,
// snapshots, snippets, devices, audio files), run by the update and the worker after their folders.
#pragma once

#include <cstdint>

#include "vorl/base.h"

namespace vorl::database {

// Whether files of the kind have information costly to read, which the pass reads after the folders.
bool vorldb_metadata_kind(symbol *kind);
// Schedules a file's row for the next pass and wakes the worker.
void vorldb_metadata_schedule(const char *name, short path, uint32_t type, long id);
// Whether anything waits for a pass.
bool vorldb_metadata_pending();
// One pass over everything scheduled so far: 1 when it took a schedule (processed, or discarded once
// shut-down began), 0 when there was none or the target keeps no database.
long vorldb_metadata_harvest_thread();
// Shut-down: drops what is scheduled.
void vorldb_metadata_clear();

}  // namespace vorl::database

// project_consolidate.h: gathering every item's file into the project folder (consolidate) or giving the
// items back to their files outside it (deconsolidate), around a temporary folder "_ConsolidateTemp";
// what is left over goes to "_DeletedItems". Never through symbolic links.
#pragma once

#include "project/core/project_record.h"

// consolidate 1 gathers, 0 gives back: 0 when done or abandoned (an item patcher refused to close).
long project_consolidate(t_project *x, long consolidate);

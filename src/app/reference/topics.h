// topics.h: the topics index of the user guide ("vorltopics.json" in its folder), as far as the patcher
// windows use it: the further assistance texts it keeps for the inlets and outlets of object classes.
// The index is read once, when the interface is loaded, and held for the whole run; without the file
// there are no topics and every question answers nothing.
#pragma once

#include "vorl/object.h"

extern "C" {

// Reads the index from the user guide's folder ("Q38:/docs/userguide").
void topics_init(void);
// The further assistance text of inlet (outlet 0) or outlet (outlet 1) number index of the object:
// set when the index lists a non-empty text there, else left alone. The first argument is not consulted.
// Whether the index lists one is logged.
void topics_getmoreassistance(symbol *name_space, symbol *objname, long outlet, long index, symbol **text);

}  // extern "C"

namespace vorl::app {

// Reads "vorltopics.json" from the folder and holds it in place of the index held so far; a folder
// without the file leaves no index.
void topics_read(short path);

}  // namespace vorl::app

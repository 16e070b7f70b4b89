// vorl_object_documents.h: what the global object's document messages offer other code: the
// documents opened once under a name, the options "exportimage" reads, and the reaction to a
// document's freeing.
#pragma once

#include "vorl/jgraphics.h"
#include "vorl/object.h"

// The document "openfilefront" opened under the name, or null.
object *vorl_openfront_find(symbol *name);
// Forgets the freed document when "openfilefront" opened it (the global object's "free" notice).
void vorl_openfront_forget(object *freed);

// The options of "exportimage" after the patcher's name: a file name (null when absent), an integer
// option, then a rectangle when four numbers remain (else all zero).
struct VorlExportImageOptions {
    symbol *file = nullptr;
    long option = 0;
    t_rect rect{};
};
VorlExportImageOptions vorl_exportimage_options(long ac, atom *av);

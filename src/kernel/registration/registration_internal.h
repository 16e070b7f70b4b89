// registration_internal.h: what the registration files share with each other and with the kernel's
// start and end: the table of class namespaces, the search preference for missing classes, the
// reference loader and the style attributes of box classes.
#pragma once

#include "vorl/class.h"
#include "vorl/symbol.h"

// Makes the table of class namespaces: false when it cannot be made. Registration answers -1 before.
bool class_namespace_init();

// The loader that asks the application for the reference information of newly registered box
// classes, a few names per main-queue pass.
object *class_ref_loader_new();
void class_ref_loader_free(object *loader);
void class_ref_loader_qfn(object *loader);
// Frees the loader, when there is one, and forgets it.
void class_ref_loader_release();
// Queues a box class's name for its reference information (editor targets only), making the loader
// on first use.
void class_ref_loader_enqueue(symbol *class_name);

// Records a box class's style attributes under "stylenames" in its extra table, its first attribute
// whose style names a file under "file", and gives colour attributes their dynamic colours.
void class_collect_styles(vorlclass *c);

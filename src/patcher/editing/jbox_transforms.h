// jbox_transforms.h: transforms, named rewrites of a box offered in its context menu: the box becomes
// a new box dictionary that replaces it, or only its text, as one undoable edit. The object box has two
// standard ones: its changed attributes written into its text, and its object definition applied.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"

struct _dictionary;
struct _hashtab;

// Declares "transform_changedattrs" ("Changed Attributes to Arguments") and "transform_convertmfi"
// ("Convert Define to Arguments") with their enablers on the class.
void jnewobj_addstandardtransforms(vorlclass *c);
// The box's enabled transforms: those of its object's class first (unless the box answers
// "hideobjecttransforms" with non-zero), then the box class's own; selectors and labels in new blocks
// the caller frees. Nothing without an object.
void jbox_get_transforms(t_jbox *box, long *count, symbol ***selectors, symbol ***labels);
// Fills the box's context menu: frees the table *table holds (a view keeps the one of the last menu it
// filled) and, when the box has transforms, adds each label in order as an item of the command and sets
// *table to a new table from label to selector; -1 when it has none (*table then null).
long jbox_transform_enumerate(t_jbox *box, t_jmenu *menu, t_jcommand *command, _hashtab **table);
// The transform's result as {"boxes": [{"box": result}]} (the caller's); null when it gives none.
_dictionary *jbox_make_transform_dictionary(t_jbox *box, symbol *selector);
// "Changed Attributes to Arguments": {"vorlclass": "newobj", "text": the box's text up to its first
// "@", then every typed or frozen attribute as "@name value"}. 0 with the dictionary in *out (null
// without an object or text, or when the text would pass 2047 bytes).
long object_transform_changedattrs(t_jbox *box, symbol *selector, _dictionary **out);
// Applies one transform as an undoable edit named "Transform": the changed-attributes transform sets
// the box's text (the box and its object stay), any other replaces the box. -1 when the transform
// gives no dictionary (nothing recorded), else the edit's result.
long jpatchercontroller_transformobject(object *controller, t_jbox *box, symbol *selector);

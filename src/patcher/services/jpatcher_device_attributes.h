// jpatcher_device_attributes.h: the attributes a patcher made as a device for the partner host carries
// (latency, MPE switches, minimum versions, platform), kept in a record on the patcher, and the
// attribute definer that gives them to a new patcher and writes them when it is saved.
#pragma once

#include "patcher/model/jpatcher.h"

// Gives the patcher its record and its six attributes, then takes the values the patcher dictionary (or
// the document holding one) stores under the attribute names.
void jpatcher_defineattributes(object *definer, _jpatcher *p, _dictionary *d);
// Writes the six values under the attribute names, in their order; nothing without a record.
void jpatcher_saveattributes(object *definer, _jpatcher *p, _dictionary *d);
// Sends the patcher's attribute definer the message with the patcher and the dictionary: the object
// stored as "##attributedefiner##", the patcher itself when that entry is empty; nothing without it.
void jpatcher_tell_attributedefiner(_jpatcher *p, symbol *message, _dictionary *d);
// The patcher dictionary of a document ({"patcher": ...}); any other dictionary is taken as one.
_dictionary *jpatcher_dictionary_of(_dictionary *d);

// xml_textslurp.h: the plain text of a piece of markup: the text of each text node below a node, in
// document order, for descriptions shown or searched without their tags.
#pragma once

#include "vorl/xmltree.h"

// Appends to the zero-terminated buffer of that size the text of each text node below the node, each
// after one blank (none before the first), its leading blanks dropped; a node holding "TEXT_HERE" (a
// template's placeholder) is skipped. The text is cut to fit the buffer.
void xml_textslurp(t_xmltree_node *x, char *buffer, long size);

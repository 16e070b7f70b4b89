// xml_encoding.h: the encodings a document may declare and be written in.
#pragma once

#include "vorl/xmltree.h"

namespace vorl::xml {

// "utf-8", "utf-16", "iso-8859-1" and "us-ascii" set the encoding and the header flag; any other name
// (upper case included) sets "utf-8" without the header.
void set_declared_encoding(t_xmltree_document *x, symbol *encoding);

}  // namespace vorl::xml

// xml_encoding.h: the encodings a document may declare and be written in.
#pragma once

#include "vorl/xmltree.h"

namespace vorl::xml {

// "utf-8", "utf-16", "iso-8859-1" and "us-ascii", in any case, set the encoding (in lower case) and
// the header flag; any other name sets "utf-8" without the header.
void set_declared_encoding(t_xmltree_document *x, symbol *encoding);

}  // namespace vorl::xml

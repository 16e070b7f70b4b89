// xml_encoding.cpp: the encodings a document declares, which decide whether it is written with an
// XML declaration and in which encoding.
#include <array>

#include "files/xml/xml_encoding.h"
#include "vorl/symbol.h"

namespace vorl::xml {

void set_declared_encoding(t_xmltree_document *x, symbol *encoding)
{
    static const std::array<symbol *, 4> known{gensym("utf-8"), gensym("utf-16"), gensym("iso-8859-1"),
                                               gensym("us-ascii")};
    for (symbol *s : known) {
        if (s == encoding) {
            x->encoding = s;
            x->header = 1;
            return;
        }
    }
    x->encoding = known[0];
    x->header = 0;
}

}  // namespace vorl::xml

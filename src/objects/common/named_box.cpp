// named_box.cpp: the name a named value box's attribute argument or setter gives.
#include "objects/common/named_box.h"

#include "vorl/string_object.h"

namespace vorl::valueobj {

symbol *name_from(long argc, const atom *argv)
{
    if (argc < 1)
        return ps_;
    if (argv[0].type == AT_SYMBOL && argv[0].value.sym)
        return argv[0].value.sym;
    if (atomisstring(&argv[0])) {
        const char *text = string_getptr(reinterpret_cast<_string *>(argv[0].value.obj));
        return gensym(text ? text : "");
    }
    return ps_;
}

}  // namespace vorl::valueobj

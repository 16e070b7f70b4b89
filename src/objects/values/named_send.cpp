// named_send.cpp: the target of the value-holding boxes' "send".
#include "objects/values/values.h"

#include "kernel/base/object_valid.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::objects {

object *named_send_target(object *sender, long argc, const atom *argv)
{
    if (argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL) {
        object_error(sender, "missing or incorrect arguments to send");
        return nullptr;
    }
    return vorl::symbol_boundobject(atom_getsym(argv));
}

}  // namespace vorl::objects

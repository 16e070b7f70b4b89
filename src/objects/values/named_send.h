// named_send.h: the target of the "send" message of the value-holding boxes: the object bound to the
// name given first.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::objects {

// The object bound to the symbol that leads the atoms; null when nothing is bound. Atoms that do not
// begin with a symbol are reported for the sender as "missing or incorrect arguments to send" (null).
object *named_send_target(object *sender, long argc, const atom *argv);

}  // namespace vorl::objects

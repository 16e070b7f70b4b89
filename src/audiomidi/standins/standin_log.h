// standin_log.h: the record of the messages sent to the audio stand-ins, kept beside them by object.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::audiomidi {

void standin_record(object *x, symbol *selector, long argc, const atom *argv);
// Forgets the object entirely (its free).
void standin_forget(object *x);

}  // namespace vorl::audiomidi

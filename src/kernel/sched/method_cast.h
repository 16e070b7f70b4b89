// method_cast.h: the scheduler's functions as the generic method type in which classes and queued
// calls keep them.
#pragma once

#include "vorl/object.h"

namespace vorl::sched {

template <class Fn>
method as_method(Fn fn)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

}  // namespace vorl::sched

// method_cast.h: any function as the generic method type, in which method lists, clocks and queued
// calls keep every function whatever its own signature.
#pragma once

#include "vorl/object.h"

namespace vorl {

template <class Fn>
method as_method(Fn fn)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

}  // namespace vorl

// method_cast.h: any function as the generic method type, in which method lists, clocks and queued
// calls keep every function whatever its own signature, and a kept method back as the function type
// it has, for the callers that know it.
#pragma once

#include "vorl/object.h"

namespace vorl {

template <class Fn>
method as_method(Fn fn)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

template <class Fn>
Fn as_fn(method m)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(m));
}

}  // namespace vorl

// method_call.h: calling a method by name from C++ with fewer than eight arguments. object_method
// reads eight words whatever its caller passed; this pads the call to eight, so that nothing past
// the caller's arguments is ever read.
#pragma once

#include <cstdint>
#include <type_traits>

#include "vorl/message.h"

namespace vorl {

template <class T>
void *as_word(T value)
{
    if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)
        return reinterpret_cast<void *>(value);
    else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return const_cast<void *>(static_cast<const void *>(value));
    else
        return reinterpret_cast<void *>(static_cast<intptr_t>(value));
}

template <class... Args>
void *call_method(void *x, symbol *s, Args... args)
{
    static_assert(sizeof...(Args) <= 8, "a method takes at most eight words");
    void *words[8] = {as_word(args)...};
    return object_method_imp(x, s, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7]);
}

}  // namespace vorl

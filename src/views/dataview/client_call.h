// client_call.h: a message to the dataview's client made as a direct call with the argument types the
// client's method was written for ("typed"): doubles stay doubles and a long result comes back whole.
// Empty, and never called, when there is no client or the client lacks the method.
#pragma once

#include "kernel/base/method_cast.h"
#include "vorl/dataview.h"
#include "vorl/message.h"

namespace vorl::views::dataview {

class ClientCall {
public:
    ClientCall(t_jdataview *dv, symbol *message);
    explicit operator bool() const { return fn_ != nullptr; }
    template <class R = void *, class... Args>
    R call(Args... args) const
    {
        return vorl::as_fn<R (*)(void *, Args...)>(fn_)(receiver_, args...);
    }

private:
    method fn_ = nullptr;
    void *receiver_ = nullptr;
};

}  // namespace vorl::views::dataview

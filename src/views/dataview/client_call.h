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
    ClientCall() = default;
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

// The message a column names (its value message, cell click message, ...) for a cell of that column:
// empty for an unknown column or one without that message.
ClientCall column_call(t_jdataview *dv, symbol *colname, symbol *t_jcolumn::*message);

}  // namespace vorl::views::dataview

// symbol_binding.h: binding a symbol's thing for the life of a scope, as the patcher layer does with
// "#P", "#B" and their kin while it builds patchers and boxes; the previous binding comes back at the
// end of the scope, however it ends.
#pragma once

#include "vorl/symbol.h"

namespace vorl::patcher {

class Binding {
public:
    Binding(symbol *s, void *value) : s_(s), previous_(s->thing) { s_->thing = value; }
    ~Binding() { s_->thing = previous_; }
    Binding(const Binding &) = delete;
    Binding &operator=(const Binding &) = delete;

private:
    symbol *s_;
    void *previous_;
};

}  // namespace vorl::patcher

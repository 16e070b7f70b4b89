// menu_receiver.h: what the menu tests send commands to: an object that records every message it hears
// (selector and atoms as text), answers "updatecommand" with a set value (none: no such answer),
// answers "getassoc" and "getwind" with set objects, and a scope that binds it to a name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct Heard {
    std::string selector;
    std::vector<std::string> args;

    bool operator==(const Heard &) const = default;
};

class MenuReceiver {
public:
    MenuReceiver();
    ~MenuReceiver();
    MenuReceiver(const MenuReceiver &) = delete;
    MenuReceiver &operator=(const MenuReceiver &) = delete;

    object *get() const { return object_; }
    const std::vector<Heard> &heard() const { return heard_; }
    void clear() { heard_.clear(); }
    // The answer to "updatecommand"; nullopt: the object has no opinion (-1).
    void answer(std::optional<long> value) { answer_ = value; }
    void assoc(object *owner) { assoc_ = owner; }
    void wind(object *window) { wind_ = window; }

private:
    struct Record;
    friend struct Record;
    object *object_ = nullptr;
    std::vector<Heard> heard_;
    std::optional<long> answer_;
    object *assoc_ = nullptr;
    object *wind_ = nullptr;
};

// Binds the object to the name for the scope, then puts back what was bound.
class Binding {
public:
    Binding(const char *name, void *thing) : symbol_(gensym(name)), previous_(symbol_->thing) { symbol_->thing = thing; }
    ~Binding() { symbol_->thing = previous_; }
    Binding(const Binding &) = delete;
    Binding &operator=(const Binding &) = delete;

private:
    symbol *symbol_;
    void *previous_;
};

}  // namespace vorl::test

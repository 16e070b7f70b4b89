// menu_support.h: what the menu tests share: a receiver that records every message it hears (selector
// and atoms as text), answers "updatecommand" with a set value (none: no opinion) and "getassoc" and
// "getwind" with set objects; a scope that binds an object to a name; menus made from name lists and
// the texts their native menus show.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "vorl/menu.h"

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

// A menu registered under the id (also its label) of the commands, menus and separators named.
t_jmenu *menu_of(const char *id, std::initializer_list<const char *> names);
// The texts of the menu's native items, in order.
std::vector<std::string> texts(t_jmenu *menu);

}  // namespace vorl::test

// attr_default_rule.h: whether an object's attribute holds its default, in two steps: what the
// attribute's own attributes say (a style attribute it stands for, whether the stored defaults decide,
// its "default" value), read from the attribute once, and the check of one object against that. Writing
// many objects of one class reads each attribute's attributes once instead of once an object.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::attr {

struct DefaultRule {
    symbol *stylealias = nullptr;  // a style attribute whose inherited value counts as the default
    bool stored = false;           // the attribute names a stored default ("defaultname"): it decides
    bool readable = false;         // its "default" could be read
    std::vector<atom> value;       // its "default"
};

DefaultRule default_rule(void *attr);

// What object_isdefaultattribute answers for the object's attribute name, whose attribute the rule was
// read from.
long holds_default(void *x, symbol *name, const DefaultRule &rule);

}  // namespace vorl::attr

// style_support.h: what the style tests share: a class with style attributes (a plain one, a mapped one
// and a colour), objects of it placed in a real patcher as boxes are (its "#P"), and value helpers.
#pragma once

#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/style.h"

namespace vorl::test {

struct StyledThing {
    object ob;
    double fontsize;
    double bgcolor[4];
    double color[4];
};

// Registers (once) the class of that name in "nobox": "fontsize", "bgcolor" and "color" (mapped onto
// "accentcolor") are style attributes, and it has "style".
vorlclass *styled_class(const char *name);
// An object of the class with its inheritance table, in the patcher when one is given.
object *styled_new(const char *classname, object *patcher);
// The kernel's objects and the file formats brought up afresh, with the library, factory and greenroom
// sets empty.
void style_sets_emptied();
// A new empty patcher with its style state.
object *styled_patcher();

std::vector<double> numbers(object *x, const char *attribute);
void set_numbers(object *x, const char *attribute, const std::vector<double> &values);
// A style record with the values given under "default" (or the class, for a multi style), each defined.
t_style *style_with(const char *name, const std::vector<std::pair<const char *, std::vector<double>>> &values,
                    symbol *classname = nullptr);

}  // namespace vorl::test

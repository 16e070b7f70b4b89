// inspected_boxes.h: two box classes for the tests of what attribute editors ask, placed in real
// patchers with controllers: "inspect.dial" (a colour, a weight, an on/off, a ratio, a pair, a unique
// tag, a hidden one, an accent that follows dynamic colours and a style attribute "shade" that styles name
// "shadecolor") and "inspect.note" (the colour, weight and on/off, its own
// text). Both are registered in "box" on first use.
#pragma once

#include <string>
#include <vector>

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

namespace vorl::test {

struct inspected_box {
    t_jbox box;
    double color[4];
    double accent[4];
    double shade[4];
    long accent_count;
    long weight;
    char toggle;
    float ratio;
    long pair[2];
    symbol *tag;
    long secret;
    double fontsize;
    symbol *text;
};

void inspected_classes_up();

// A new patcher (freed by the caller with object_free) and boxes of the class in it.
object *inspected_patcher();
object *inspected_box_in(object *patcher, const char *classname);

std::vector<double> numbers_of(object *x, const char *attribute);
std::vector<atom> float_atoms(const std::vector<double> &values);
std::vector<std::string> names_text(long count, symbol **names);

}  // namespace vorl::test

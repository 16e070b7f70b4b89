// routing_output.cpp: the output rules that "route", "messfilt" and "select" share.
#include <cstdint>

#include "objects/common/box_conventions.h"
#include "objects/routing/routing.h"
#include "vorl/atomprint.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace vorl::objects {

namespace {

bool is_number(const atom *a) { return a->type == AT_LONG || a->type == AT_FLOAT; }

}  // namespace

void output_rest(outlet *out, long argc, atom *argv)
{
    if (argc <= 0) {
        outlet_bang(out);
        return;
    }
    // A leading symbol becomes the selector, so what is left as "foo 1 2" goes out as the message
    // foo with the atoms 1 2.
    if (argv[0].type == AT_SYMBOL) {
        outlet_anything(out, atom_getsym(argv), count16(argc - 1), argv + 1);
        return;
    }
    // A single number goes out as an int or float and not as a list of one. A single atom of
    // another type, like several atoms, falls through to the list.
    if (argc == 1 && argv[0].type == AT_LONG)
        outlet_int(out, atom_getlong(argv));
    else if (argc == 1 && argv[0].type == AT_FLOAT)
        outlet_float(out, atom_getfloat(argv));
    else
        outlet_list(out, _common_symbols->s_list, count16(argc), argv);
}

void output_unchanged(outlet *out, symbol *s, long argc, atom *argv)
{
    // The shape is checked along with the selector: "int" with two atoms, or with a float, does
    // not fit outlet_int and goes out by its selector at the end.
    if (s == _common_symbols->s_bang && argc == 0)
        outlet_bang(out);
    else if (s == _common_symbols->s_int && argc == 1 && argv[0].type == AT_LONG)
        outlet_int(out, atom_getlong(argv));
    else if (s == _common_symbols->s_float && argc == 1 && argv[0].type == AT_FLOAT)
        outlet_float(out, atom_getfloat(argv));
    else if (s == _common_symbols->s_list || (s == _common_symbols->s_empty && argc > 0 && is_number(argv)))
        outlet_list(out, _common_symbols->s_list, count16(argc), argv);
    else
        outlet_anything(out, s, count16(argc), argv);
}

std::string atom_text(const atom *a)
{
    char *text = nullptr;
    long size = 0;
    std::string out;
    // With a null pointer and size 0 on entry, the call allocates the text itself. It is copied
    // into the result before being freed below, and a failed conversion gives an empty result.
    if (atom_gettext(1, a, &size, &text, ATOMTEXT_NO_ESCAPE) == 0 && text)
        out = text;
    sysmem_freeptr(text);
    return out;
}

}  // namespace vorl::objects

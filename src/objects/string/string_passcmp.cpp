// string_passcmp.cpp: "string.passcmp", which routes a text by the first of its argument texts that
// the text begins with, out of that argument's outlet, or out of the last outlet when none matches.
// It has one string outlet per argument and one more, so it locks through ports sized to it.
#include <string>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// Fixed at construction: the match texts in argument order and the ports they route to.
struct Matches {
    std::vector<std::string> texts;
    stringobj_ports ports;
};

struct Passcmp {
    object ob;
    Matches *matches;
};

vorlclass *s_passcmp = nullptr;

// An argument whose text is empty takes its place in the order but never matches.
constexpr std::string_view invalid = "##invalid##";

void *passcmp_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Passcmp *>(object_alloc(s_passcmp));
    if (!x)
        return nullptr;
    stringobj_setupobject_direct(&x->ob, 1, argc + 1);
    x->matches = new Matches;
    for (long i = 0; i < argc; ++i) {
        std::string text;
        stringobj_atoms_text(1, argv + i, text);
        x->matches->texts.push_back(text.empty() ? std::string(invalid) : text);
    }
    x->matches->ports = stringobj_ports_of(&x->ob, 1, argc + 1);
    return x;
}

void passcmp_free(Passcmp *x) { delete x->matches; }

bool matches(std::string_view text, std::string_view match)
{
    if (match == "emptystring" || match.empty())
        return text.empty() || text == "emptystring";
    return text.starts_with(match);
}

void passcmp_bang(Passcmp *x)
{
    const stringobj_ports &ports = x->matches->ports;
    const auto count = static_cast<long>(x->matches->texts.size());
    long routed = -1;
    stringobj_lock_ports(&x->ob, ports);
    if (_string *in = ports.in[0]) {
        const std::string_view text = ops::view(in);
        routed = count;
        for (long k = 0; k < count && routed == count; ++k)
            if (x->matches->texts[k] != invalid && matches(text, x->matches->texts[k]))
                routed = k;
        if (_string *out = ports.out[routed])
            string_replace_nolock(out, text.data());
    }
    stringobj_unlock_ports(&x->ob, ports);
    if (routed >= 0)
        stringobj_send_outlet(&x->ob, routed);
}

void passcmp_assist(Passcmp *x, void *, long m, long a, char *s)
{
    const auto count = static_cast<long>(x->matches->texts.size());
    if (m == 1 || a < 0 || a > count) {
        ops::assist_from(m, a, {"string in"}, {}, s);
        return;
    }
    const std::string text = a < count ? "string out if comparison matches '" + x->matches->texts[a] + "'"
                                       : std::string("string out if there are no matches");
    ops::assist_from(m, 0, {}, {text.c_str()}, s);
}

}  // namespace

void string_passcmp_initclass()
{
    s_passcmp = ops::op_class({"string.passcmp", as_method(passcmp_new), as_method(passcmp_free), sizeof(Passcmp), 0,
                               0, as_method(passcmp_bang), as_method(passcmp_assist), AT_VARARGS, 0});
}

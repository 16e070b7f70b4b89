// test_boxes.cpp: the object classes the patcher's tests make boxes of where any object will do.
#include "test_boxes.h"

#include <string>

#include "kernel/base/method_cast.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/every_message.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/post.h"

namespace vorl::test {

namespace {

using vorl::as_method;

constexpr long kMaxOutlets = 8;

// "fan" and "io.*": what reaches an inlet leaves every outlet, right to left.
struct passing {
    object ob;
    long outlets;
    outlet *out[kMaxOutlets];
};

void pass_on(passing *x, symbol *s, long argc, atom *argv)
{
    for (long n = x->outlets - 1; n >= 0; --n)
        outlet_anything(x->out[n], s, static_cast<short>(argc), argv);
}

vorlclass *g_fan = nullptr;

passing *new_passing(vorlclass *c, long outlets)
{
    auto *x = static_cast<passing *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->outlets = outlets < 1 ? 1 : outlets > kMaxOutlets ? kMaxOutlets : outlets;
    // Each new outlet goes to the left of those made before it: out[0] is the leftmost.
    for (long n = x->outlets - 1; n >= 0; --n)
        x->out[n] = outlet_new(x, nullptr);
    return x;
}

void *fan_new(symbol *, long argc, atom *) { return new_passing(g_fan, argc); }

void *io_new(symbol *name, long, atom *)
{
    passing *x = new_passing(class_findbyname(_common_symbols->s_box, name), 1);
    if (x)
        inlet_new(x, nullptr);
    return x;
}

vorlclass *passing_class(const char *name, method ctor)
{
    vorlclass *c = class_new(name, ctor, nullptr, sizeof(passing), nullptr, AT_VARARGS, 0);
    class_hear_every_message<passing, pass_on>(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

// "poster": each message as one console line of its atoms, after the label its box text gives.
struct poster {
    object ob;
    symbol *label;
};

vorlclass *g_poster = nullptr;

void poster_anything(poster *x, symbol *s, long argc, atom *argv)
{
    const bool plain = s == _common_symbols->s_list || s == _common_symbols->s_int || s == _common_symbols->s_float;
    std::string text = plain ? "" : s->name;
    if (argc > 0)
        text += (text.empty() ? "" : " ") + atoms_text(argc, argv);
    if (x->label)
        text = x->label->name + (": " + text);
    object_post(&x->ob, "%s", text.c_str());
}

void *poster_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<poster *>(object_alloc(g_poster));
    if (x)
        x->label = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    return x;
}

}  // namespace

void test_boxes_up()
{
    static const bool made = [] {
        g_fan = passing_class("fan", as_method(fan_new));
        for (const char *name : {"io.a", "io.b", "io.c"})
            passing_class(name, as_method(io_new));
        g_poster = class_new("poster", as_method(poster_new), nullptr, sizeof(poster), nullptr, AT_VARARGS, 0);
        class_hear_every_message<poster, poster_anything>(g_poster);
        class_register(_common_symbols->s_box, g_poster);
        return true;
    }();
    (void)made;
}

}  // namespace vorl::test

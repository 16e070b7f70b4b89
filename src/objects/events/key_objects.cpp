// key_objects.cpp: the key feed and the "key" and "keyup" boxes. Each kind of report has four
// process-wide master outlets, owned by no object and made by the first box of that kind; every box
// connects them to its own four outlets, so one output through a master outlet reaches every box.
// Reports always go to the global event notifier first.
#include "objects/events/events.h"

#include <array>
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/keyfeed.h"
#include "vorl/keystate.h"
#include "vorl/notify.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

constexpr int kOutlets = 4;

// A press or a release: its class, what its boxes say of their outlets and its master outlets.
struct KeyKind {
    const char *name;
    std::array<const char *, kOutlets> assist;
    std::array<outlet *, kOutlets> masters{};
    vorlclass *c = nullptr;
};

KeyKind g_press{"key",
                {"ASCII Code of Key Pressed", "Platform-Specific Keyboard Code of Key Pressed",
                 "Modifier Keys of Key Pressed", "Platform-Independent Keyboard Code of Key Pressed"}};
KeyKind g_release{"keyup",
                  {"ASCII Code of Key Released", "Platform-Specific Keyboard Code of Key Released",
                   "Modifier Keys of Key Released", "Platform-Independent Keyboard Code of Key Released"}};

struct t_key {
    object ob;
    KeyKind *kind;
    std::array<outlet *, kOutlets> outs;
};

// The application's modifier bits as the classic modifier value; the mouse-button, popup and repeat
// bits have no place in it.
int64_t classic_modifiers(long flags)
{
    struct Pair {
        long flag;
        int64_t classic;
    };
    static constexpr Pair pairs[] = {{1, KEYSTATE_COMMAND},  {2, KEYSTATE_SHIFT},  {256, KEYSTATE_CAPS_LOCK},
                                     {8, KEYSTATE_OPTION}, {4, KEYSTATE_CONTROL}};
    int64_t value = 0;
    for (const Pair &p : pairs)
        if (flags & p.flag)
            value += p.classic;
    return value;
}

void notify_event(const char *message, long character, long keycode, long modifiers, long keycode2)
{
    static symbol *const binding = gensym("##eventnotifier##");
    if (!binding->thing)
        return;
    long values[kOutlets] = {character, keycode, modifiers, keycode2};
    object_notify(binding->thing, gensym(message), values);
}

// Outputs a report right to left through the kind's master outlets; 0 when no box of the kind was ever
// made.
long feed(KeyKind &kind, long character, long keycode, long modifiers, long keycode2)
{
    if (!kind.masters[0])
        return 0;
    if (modifiers & KEYFEED_REPEAT)
        return 1;
    outlet_int(kind.masters[3], keycode2);
    outlet_int(kind.masters[2], classic_modifiers(modifiers));
    if (keycode != -1)
        outlet_int(kind.masters[1], keycode);
    if (character != 0)
        outlet_int(kind.masters[0], character);
    return 1;
}

void *key_make(KeyKind &kind)
{
    auto *x = static_cast<t_key *>(object_alloc(kind.c));
    if (!x)
        return nullptr;
    x->kind = &kind;
    for (outlet *&master : kind.masters)
        if (!master)
            master = outlet_new(nullptr, "int");
    for (int i = kOutlets - 1; i >= 0; --i)
        x->outs[static_cast<size_t>(i)] = outlet_new(x, "int");
    for (size_t i = 0; i < kOutlets; ++i)
        outlet_add(kind.masters[i], x->outs[i]);
    return x;
}

void *key_new() { return key_make(g_press); }
void *keyup_new() { return key_make(g_release); }

void key_free(t_key *x)
{
    for (size_t i = 0; i < kOutlets; ++i)
        outlet_rm(x->kind->masters[i], x->outs[i]);
}

void key_assist(t_key *x, void *, long, long n, char *text)
{
    if (n >= 0 && n < kOutlets)
        strncpy_zero(text, x->kind->assist[static_cast<size_t>(n)], vorl::objects::assist_size);
}

long key_keyboard(t_key *) { return 1; }

vorlclass *make_key_class(KeyKind &kind, method maker)
{
    using vorl::as_method;
    vorlclass *c = class_new(kind.name, maker, as_method(key_free), sizeof(t_key), nullptr, 0);
    class_setnoinlet(c);
    class_addmethod(c, as_method(key_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(key_keyboard), "(keyboard)", AT_DIRECT, 0);
    if (object *keyboard = class_getmethod_object(c, gensym("(keyboard)")))
        if (void *documentable = attribute_new_parse("documentable", _common_symbols->s_long, 0, "1"))
            object_addattr(keyboard, static_cast<object *>(documentable));
    class_register(_common_symbols->s_box, c);
    kind.c = c;
    return c;
}

}  // namespace

long vorl_unicodekeydown_flags(long character, long keycode, long modifiers, long keycode2, long notify_only)
{
    notify_event("key", character, keycode, modifiers, keycode2);
    if (notify_only)
        return 1;
    return feed(g_press, character, keycode, modifiers, keycode2);
}

long vorl_unicodekeydown(long character, long keycode, long modifiers, long keycode2)
{
    return vorl_unicodekeydown_flags(character, keycode, modifiers, keycode2, 0);
}

long vorl_unicodekeyup_flags(long character, long keycode, long modifiers, long keycode2)
{
    notify_event("keyup", character, keycode, modifiers, keycode2);
    return feed(g_release, character, keycode, modifiers, keycode2);
}

long vorl_unicodekeyup(long character, long keycode, long modifiers, long keycode2)
{
    return vorl_unicodekeyup_flags(character, keycode, modifiers, keycode2);
}

void key_initclass()
{
    static vorlclass *const made = make_key_class(g_press, vorl::as_method(key_new));
    (void)made;
}

void keyup_initclass()
{
    static vorlclass *const made = make_key_class(g_release, vorl::as_method(keyup_new));
    (void)made;
}

// registry_fixture.h: what the registry and notification tests share: objects of two classes that
// record the notifications they hear, and the counts of a registration.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/class/class_internal.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_test_support.h"
#include "kernel/registry/registry_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/registry.h"

namespace vorl::test {

struct Heard {
    object *receiver;
    symbol *name;
    symbol *message;
    object *sender;
    void *data;
};

// An object that records what it hears; `on_notify`, when set, runs inside its notify method.
struct Listener {
    object ob;
    std::vector<Heard> *heard;
    void (*on_notify)(Listener *self, symbol *message);
    void *context;
};

inline long g_listener_frees = 0;

inline void *listener_notify(Listener *x, symbol *name, symbol *message, object *sender, void *data)
{
    x->heard->push_back({&x->ob, name, message, sender, data});
    if (x->on_notify)
        x->on_notify(x, message);
    return nullptr;
}

inline void *listener_free(Listener *x)
{
    ++g_listener_frees;
    delete x->heard;
    return nullptr;
}

inline vorlclass *listener_class(const char *name)
{
    vorlclass *c = class_new(name, nullptr, as_method(listener_free), sizeof(Listener), nullptr, 0);
    class_addmethod(c, as_method(listener_notify), "notify", AT_DIRECT, 0);
    return c;
}

inline Listener *new_listener(const char *class_name = "listener")
{
    static vorlclass *const first = listener_class("listener");
    static vorlclass *const second = listener_class("other_listener");
    auto *x = static_cast<Listener *>(object_alloc(std::string(class_name) == "listener" ? first : second));
    x->heard = new std::vector<Heard>;
    return x;
}

// The messages an object heard, in order.
inline std::vector<std::string> messages(const Listener *x)
{
    std::vector<std::string> texts;
    for (const Heard &h : *x->heard)
        texts.push_back(h.message->name);
    return texts;
}

inline reg_object *registration(object *x)
{
    mobex *m = vorl::obex::find_record(x);
    return m ? m->regob : nullptr;
}

inline int32_t retain_count(object *x) { return vorl::obex::find_record(x)->retain_count; }

inline symbol *nobox() { return _common_symbols->s_nobox; }
inline symbol *box() { return _common_symbols->s_box; }

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        g_listener_frees = 0;
    }
};

}  // namespace vorl::test

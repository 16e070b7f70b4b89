// value_fixtures.cpp: the patcher messages, wrapper and change-notice fixtures of the value box tests.
#include "support/objects/value_fixtures.h"

#include "kernel/base/method_cast.h"
#include "support/objects/box_probe.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// An object attached to a box that counts the "modified" notices it hears.
struct Watcher {
    // The header comes first because the code treats the start of a Watcher as a kernel object:
    // object_alloc's result is cast to Watcher, and &w->ob is what gets attached and freed.
    object ob;
    long modified;
};

// Messages are compared by pointer, which works because symbols are interned. The sender is
// ignored, so the count is right only while the watcher is attached to a single box.
void *watcher_notify(Watcher *x, symbol *, symbol *message, object *, void *)
{
    if (message == _common_symbols->s_modified)
        ++x->modified;
    return nullptr;
}

}  // namespace

object *PatcherMessages::run(const std::string &folder, const PatcherMessagesCase &c)
{
    object *p = load(folder + c.file);
    if (!p)
        return nullptr;
    clear_console();
    for (const PatcherSend &s : c.sends)
        send(p, s);
    return p;
}

// The ASSERT lines return from this function alone. After an unknown box name or a message that
// does not parse, run() still sends the remaining messages and returns the patcher.
void PatcherMessages::send(object *patcher, const PatcherSend &s)
{
    object *box = named(patcher, s.box);
    ASSERT_NE(box, nullptr) << s.box;
    long argc = 0;
    atom *argv = nullptr;
    ASSERT_EQ(atom_setparse(&argc, &argv, s.message), 0) << s.message;
    // The first atom is the selector and the rest are its arguments: "list 1 2" parses to three
    // atoms and is sent as "list" with argc 2, while "bang" is sent with argc 0.
    typedmess(inlet_nth(box, s.inlet), atom_getsym(argv), argc - 1, argv + 1);
    // The parser allocated this array because it was given a null argv; it must outlive the send,
    // whose arguments point into it.
    sysmem_freeptr(argv);
}

void WrapperTest::SetUp()
{
    builtin_classes_up();
    wrap_ = object_new_typed(_common_symbols->s_nobox, gensym(class_name_), 0, nullptr);
    ASSERT_NE(wrap_, nullptr);
}

void WrapperTest::TearDown() { object_free(wrap_); }

long WrapperTest::call(const char *selector, long argc, atom *argv, atom *rv)
{
    return static_cast<long>(object_method_typed(wrap_, gensym(selector), argc, argv, rv));
}

long WrapperTest::parse(const char *text)
{
    // The atom holds just a pointer to the string object, so the string is freed after the call
    // has returned. The atom written to rv is dropped; callers get the method's own answer.
    _string *s = string_new(text);
    atom a;
    atom_setobj(&a, &s->ob);
    atom rv{};
    const long answer = call("parse", 1, &a, &rv);
    object_free(&s->ob);
    return answer;
}

long modified_notices(object *box, const std::function<void()> &run)
{
    // The class is made once per process and used through this pointer; it is not registered under
    // its name here.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("value_test_watcher", nullptr, nullptr, sizeof(Watcher), nullptr, 0);
        class_addmethod(made, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        return made;
    }();
    auto *w = static_cast<Watcher *>(object_alloc(c));
    // The count is set before attaching, so the handler cannot add to an unset value.
    w->modified = 0;
    object_attach_byptr_register(&w->ob, box, _common_symbols->s_nobox);
    run();
    // The count is read before detaching, so whatever the detach or the free causes stays out of
    // it.
    const long counted = w->modified;
    object_detach_byptr(&w->ob, box);
    object_free(&w->ob);
    return counted;
}

}  // namespace vorl::test

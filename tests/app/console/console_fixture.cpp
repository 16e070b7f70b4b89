// console_fixture.cpp: the global console under test, its speakers and its observer.
#include "console_fixture.h"

#include "app/console/object_poststring.h"
#include "app/support/application_global.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/files/files_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// The kernel's posts and frees reach the application's console, as its own interface table has them.
class ConsoleDouble final : public FilesDouble {
public:
    // The leading "::" picks the application's function in the global namespace. Posts made inside
    // the kernel thus take the same route as a direct call to object_poststring in a test.
    void post_string(object *x, long kind, long flags, const char *text) override
    {
        ::object_poststring(x, kind, flags, text);
    }
    void purge_console_lines(object *x) override { ::object_consolepurge(x); }
};

// Static storage, because SetUp installs it by address and the installed table has to outlive the
// single test.
ConsoleDouble s_double;

symbol *speaker_postname(Speaker *x, symbol **out)
{
    // The caller may pass no out pointer; the name is returned either way.
    if (out)
        *out = x->name;
    return x->name;
}

void speaker_info(Speaker *x, object **source, long *badge)
{
    // A speaker that stands for nothing leaves *source as the caller set it, while the badge is
    // written in both cases.
    if (x->stands_for)
        *source = x->stands_for;
    *badge = x->badge;
}

// Two classes, because a speaker without a name must lack the "postname" method altogether, not
// answer it with null. Both are made and registered once, on the first call, whichever is asked
// for.
vorlclass *speaker_class(bool named)
{
    auto make = [](const char *name, bool with_postname) {
        vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Speaker), nullptr, 0);
        if (with_postname)
            class_addmethod(c, as_method(speaker_postname), "postname", AT_DIRECT, 0);
        class_addmethod(c, as_method(speaker_info), "info", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    };
    static vorlclass *const with_name = make("consolespeaker_named", true);
    static vorlclass *const plain = make("consolespeaker", false);
    return named ? with_name : plain;
}

// Asks the sender for its size while the notice is being delivered, so a test can tell whether the
// rows were already in place when the viewer was told. The sender is taken for a console without a
// check: attach an observer to nothing else.
long observer_notify(Observer *x, symbol *, symbol *message, object *sender, void *data)
{
    auto *console = reinterpret_cast<t_vorlwindow *>(sender);
    x->heard->push_back({message->name, reinterpret_cast<intptr_t>(data),
                         reinterpret_cast<long>(object_method(console, gensym("getsize")))});
    return 0;
}

// Bound to both "error" and "postname", so the count alone does not tell which list called; a test
// that cares uses one observer per list.
void observer_listened(Observer *x, symbol *, long, atom *) { ++*x->listened; }

void observer_free(Observer *x)
{
    delete x->heard;
    delete x->listened;
}

vorlclass *observer_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("consoleobserver", nullptr, as_method(observer_free), sizeof(Observer), nullptr, 0);
        class_addmethod(made, as_method(observer_notify), "notify", AT_DIRECT, 0);
        class_addmethod(made, as_method(observer_listened), "error", AT_VARARGS, 0);
        class_addmethod(made, as_method(observer_listened), "postname", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

// The null check on the name also chooses the class. The source and badge are not set here; a test
// that relies on them fills them in.
Speaker *speaker_new(const char *name)
{
    auto *x = static_cast<Speaker *>(object_alloc(speaker_class(name != nullptr)));
    x->name = name ? gensym(name) : nullptr;
    return x;
}

// The object comes from object_alloc, which runs no C++ constructors, so the vector and the
// counter are held by pointer and made here; observer_free deletes them.
Observer *observer_new()
{
    auto *x = static_cast<Observer *>(object_alloc(observer_class()));
    x->heard = new std::vector<Heard>;
    x->listened = new long(0);
    return x;
}

void ConsoleTest::SetUp()
{
    // The order matters: rows left waiting by an earlier test are pumped in and then cleared, and
    // the observer is attached last so that it hears none of this.
    objects_up();
    application_global();
    vorlcore_set_interface(&s_double);
    vorlwindow_initclass();
    console = vorlwindow_global();
    pump();
    object_method(console, gensym("clear"));
    observer = observer_new();
    object_attach_byptr(&observer->ob, reinterpret_cast<object *>(console));
}

// Detached before it is freed, so the console keeps no pointer to a dead observer when the last
// pump delivers notices.
void ConsoleTest::TearDown()
{
    object_detach_byptr(&observer->ob, reinterpret_cast<object *>(console));
    object_free(observer);
    pump();
}

void ConsoleTest::pump()
{
    // The pass limit ends the loop even if the queue does not drain, so a broken drain shows as a
    // failed test and not as a hang.
    for (int pass = 0; pass < 10000 && vorlwindow_queue(vorlwindow_global()).ready() > 0; ++pass)
        sched_dequeue();
    sched_dequeue();  // the deferred notices and the view's notice
}

std::vector<std::string> ConsoleTest::texts()
{
    // Copies the texts, so the result stays valid when the console later drops its rows.
    std::vector<std::string> texts;
    for (const PostrowPtr &row : vorlwindow_rows(vorlwindow_global()))
        texts.emplace_back(row->text());
    return texts;
}

long ConsoleTest::size() { return static_cast<long>(vorlwindow_rows(vorlwindow_global()).size()); }

}  // namespace vorl::test

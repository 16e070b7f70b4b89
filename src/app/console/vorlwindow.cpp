// vorlwindow.cpp: the console class "vorlwindow": making and freeing consoles, the global console, and
// the methods by which the console's viewers read, export and clear its rows.
#include "app/console/vorlwindow.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "app/console/postsource.h"
#include "app/console/vorlwindow_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"

namespace {

using namespace vorl::console;

// Keeps a console's rows and its lifetime, and gives viewers access to both rows and text. One
// global console is made on first need or at start-up, published through an atomic pointer and
// taken back at shut-down, with a mutex around both. Other consoles come straight from
// vorlwindow_new, which needs the class to exist already. Changes to the rows are announced by
// notifications, which viewers answer by reading the rows again.
vorlclass *s_class = nullptr;
std::atomic<t_vorlwindow *> s_global{nullptr};
std::mutex s_global_mutex;  // one maker of the global console, whichever thread posts first
// Set by the shut-down and cleared by the next start-up: a post in between (the later shut-down steps
// may still speak) goes to the log alone instead of making a console nobody frees.
std::atomic<bool> s_closed{false};

symbol *global_name()
{
    // The symbol is looked up once, and its thing field is how the global console is found by
    // name.
    static symbol *const name = gensym("__vorlwindow__");
    return name;
}

// A console made by a post that came before the object layer could register it is registered later.
void ensure_registered(t_vorlwindow *x)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    // An object that already has a registration keeps it, so this may be called again for the same
    // console.
    if (object_findregisteredbyptr(&name_space, &name, &x->ob) != 0)
        object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
}

long vorlwindow_getsize(t_vorlwindow *x) { return static_cast<long>(x->rows->size()); }

// Out of range only the source is written (empty).
void vorlwindow_getdata(t_vorlwindow *x, long index, Postrow **row, object **source, object **loop,
                        const char **name, const char **text, long *kind)
{
    if (source)
        *source = nullptr;
    if (index < 0 || index >= vorlwindow_getsize(x))
        return;
    Postrow *r = (*x->rows)[static_cast<size_t>(index)].get();
    if (row)
        *row = r;
    if (source)
        *source = postsource_object(r->source);
    if (loop)
        *loop = r->loop;
    // A row without a name gives an empty string, so callers need no null test for it.
    if (name)
        *name = r->name ? r->name->name : "";
    if (text)
        *text = r->text().data();
    if (kind)
        *kind = r->kind;
}

// The viewers hear of the empty console before the rows go.
void vorlwindow_clear(t_vorlwindow *x)
{
    std::vector<PostrowPtr> removed;
    // The swap empties the console at once while removed keeps the rows alive until the function
    // returns. A viewer that still holds row pointers during the notifications below does not
    // touch freed memory.
    removed.swap(*x->rows);
    x->pending->reset();
    x->pending_shown = false;
    x->errors.store(0, std::memory_order_relaxed);
    x->warnings.store(0, std::memory_order_relaxed);
    // The noticed counts restart together with the totals, as they would otherwise exceed the rows
    // that exist.
    x->rows_noticed = x->errors_noticed = x->warnings_noticed = 0;
    object_notify(x, gensym("vorlwindow_updated"), nullptr);
    object_notify(x, gensym("clear"), nullptr);
}

void vorlwindow_getalltext(t_vorlwindow *x, char **h)
{
    std::vector<Postrow *> rows;
    rows.reserve(x->rows->size());
    for (const PostrowPtr &row : *x->rows)
        rows.push_back(row.get());
    const std::string text = vorlwindow_gettext(rows);
    // The extra byte holds the closing zero: "a: b" and its newline are 5 characters and take 6
    // bytes. An empty console still gives a valid empty string. If resizing fails, nothing is
    // copied.
    if (!h || sysmem_resizehandle(h, static_cast<long>(text.size() + 1)) != 0)
        return;
    std::memcpy(*h, text.c_str(), text.size() + 1);
}

void make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorlwindow", as_method(vorlwindow_new), as_method(vorlwindow_free),
                             sizeof(t_vorlwindow), nullptr, 0);
    class_addmethod(c, as_method(vorlwindow_getsize), "getsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlwindow_getdata), "getdata", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlwindow_clear), "clear", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlwindow_getalltext), "getalltext", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("loop", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_vorlwindow, loop))));
    class_register(_common_symbols->s_nobox, c);
    for (const char *name : {"now", "vorlwindow_posttext", "js", "repl", "<", "##patcher_repltab##", "printobj"})
        gensym(name);
    s_class = c;
}

}  // namespace

t_vorlwindow *vorlwindow_new()
{
    auto *x = static_cast<t_vorlwindow *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // The allocated memory has had no C++ constructors run on it, so the atomics are built in
    // place before anything uses them.
    new (&x->overflow_pending) std::atomic<bool>(false);
    new (&x->errors) std::atomic<int64_t>(0);
    new (&x->warnings) std::atomic<int64_t>(0);
    new (&x->dropped) std::atomic<long>(0);
    x->queue = new Postqueue;
    x->rows = new std::vector<PostrowPtr>;
    x->pending = new PostrowPtr;
    // The queue elements get x as their argument, so they are made after the containers they may
    // need.
    x->rows_qelem = qelem_new(x, vorl::as_method(vorlwindow_drain));
    x->view_qelem = qelem_new(x, vorl::as_method(vorlwindow_pvqfn));
    x->system_qelem = sysqelem_new(x, vorlwindow_sysqfn, 0, 0);
    ensure_registered(x);
    return x;
}

void vorlwindow_free(t_vorlwindow *x)
{
    // The callbacks go first: once they are freed, none can run on a console whose queue and rows
    // are already deleted.
    qelem_free(x->rows_qelem);
    qelem_free(x->view_qelem);
    object_free(x->system_qelem);
    delete x->queue;
    delete x->pending;
    delete x->rows;
    postsource_release(x->overflow_source);
}

void vorlwindow_initclass()
{
    std::lock_guard lock(s_global_mutex);
    s_closed.store(false, std::memory_order_release);
    // A second caller that waited for the lock finds the console made and only makes sure that it
    // is registered, so no second one is created.
    if (t_vorlwindow *x = s_global.load(std::memory_order_acquire)) {
        ensure_registered(x);
        return;
    }
    if (!s_class)
        make_class();
    t_vorlwindow *x = vorlwindow_new();
    global_name()->thing = &x->ob;
    // Publishing comes last, and release pairs with the acquire loads: a thread that sees the
    // pointer also sees a finished console.
    s_global.store(x, std::memory_order_release);
}

t_vorlwindow *vorlwindow_global()
{
    // The usual case takes no lock. After the shut-down the answer can be null, so callers have to
    // allow for it.
    if (t_vorlwindow *x = s_global.load(std::memory_order_acquire))
        return x;
    if (s_closed.load(std::memory_order_acquire))
        return nullptr;
    vorlwindow_initclass();
    return s_global.load(std::memory_order_acquire);
}

void vorlwindow_shutdown()
{
    std::lock_guard lock(s_global_mutex);
    // The flag is set before the pointer is taken away, so a thread that finds the pointer emptied
    // here also sees the flag and gets null.
    s_closed.store(true, std::memory_order_release);
    t_vorlwindow *x = s_global.exchange(nullptr, std::memory_order_acq_rel);
    if (!x)
        return;
    if (global_name()->thing == &x->ob)
        global_name()->thing = nullptr;
    object_free(x);
}

std::string vorlwindow_gettext(std::span<Postrow *const> rows)
{
    std::string text;
    text.reserve(2048);
    for (const Postrow *row : rows) {
        // A row named "print" with text "hi" gives "print: hi", one without a name just "hi", each
        // with a newline. No rows give an empty string, which callers use as the sign that there
        // is nothing to copy.
        if (row->name && row->name->name[0]) {
            text += row->name->name;
            text += ": ";
        }
        text += row->text();
        text += '\n';
    }
    return text;
}

void vorlwindow_delete(t_vorlwindow *x, std::span<Postrow *const> rows)
{
    for (Postrow *row : rows) {
        // Rows are matched by address before they are read, so a pointer the console no longer
        // holds, or one listed twice, is passed over.
        auto at = std::find_if(x->rows->begin(), x->rows->end(), [row](const PostrowPtr &r) { return r.get() == row; });
        if (at == x->rows->end())
            continue;
        if (Postsource *s = row->source; postsource_object(s) && s->classname) {
            --s->rows;
            s->device = nullptr;
        }
        // This must be tested before the erase, which makes the iterator invalid. Only the last
        // row can be the one that partial posts are still filling.
        if (x->pending_shown && std::next(at) == x->rows->end())
            x->pending_shown = false;  // partial posts that follow start a row of their own
        x->rows->erase(at);
    }
    object_notify(x, gensym("clear"), nullptr);
}

// The span looks into the live vector, so adding or erasing rows makes it invalid. Take a new one
// after each change.
std::span<const PostrowPtr> vorlwindow_rows(t_vorlwindow *x) { return *x->rows; }
Postqueue &vorlwindow_queue(t_vorlwindow *x) { return *x->queue; }
long vorlwindow_dropped(t_vorlwindow *x) { return x->dropped.load(std::memory_order_relaxed); }

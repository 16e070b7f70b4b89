// views_support.cpp: the recording view and the fixture of the view and notification tests.
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_views.h"
#include "views_support.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/loader.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// One log for all views, so the order of entries across different views can be checked. Tests get
// the list itself and may clear it between steps.
std::vector<std::string> &view_log()
{
    static std::vector<std::string> log;
    return log;
}

namespace {

// Every view made since the test began, freed when it ends.
std::vector<recording_view *> &made_views()
{
    static std::vector<recording_view *> views;
    return views;
}

// Every atom brings its own leading space, so the result can follow a selector directly and no
// atoms add nothing. The atoms 1, 0.5 and foo give " 1 0.500000 foo", as std::to_string writes six
// decimals.
std::string text_of(long argc, const atom *argv)
{
    std::string out;
    for (long i = 0; i < argc; ++i) {
        out += ' ';
        switch (atom_gettype(argv + i)) {
        case AT_LONG: out += std::to_string(atom_getlong(argv + i)); break;
        case AT_FLOAT: out += std::to_string(atom_getfloat(argv + i)); break;
        case AT_SYMBOL: out += atom_getsym(argv + i)->name; break;
        default: out += "<object>"; break;
        }
    }
    return out;
}

// An entry is the view's label, a space and the event: a view labelled "a" that gets "select" logs
// "a select". The label must be set before any message arrives.
void record(recording_view *x, const std::string &what) { view_log().push_back(std::string(x->label->name) + " " + what); }

// Made by the patcher with the atoms (patcher, second value); the view counts as made inside the event
// context that names the patcher when one is open.
vorlclass *g_view_class = nullptr;

// The first atom is read without looking at argc, so the caller must pass the patcher there.
void *view_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<recording_view *>(object_alloc(g_view_class));
    x->patcher = static_cast<object *>(atom_getobj(argv));
    x->second = nullptr;
    // The second value may be a symbol or an object and is kept as a bare pointer. A test that
    // reads it has to know which kind it passed.
    if (argc > 1)
        x->second = atom_gettype(argv + 1) == AT_SYMBOL ? static_cast<void *>(atom_getsym(argv + 1)) : atom_getobj(argv + 1);
    // A provisional label, so that messages arriving during creation can be logged before
    // add_view() gives the view its own.
    x->label = gensym("made");
    x->locked = 1;
    x->visible = 1;
    // It hears its own notifications, as the patcher's notices to its views are sent to them.
    object_obex_autostimulate_set(&x->ob, 1);
    made_views().push_back(x);
    eventcontext *context = eventcontext_get();
    // All three must hold: a context is open, its kind is 0 and it names this very patcher. A
    // context open for another patcher gives the plain "made" entry.
    const bool named = context && context->kind == 0 && context->object == x->patcher;
    view_log().push_back(std::string("made") + (named ? " in the patcher's context" : ""));
    return x;
}

// Logs the selector with all its atoms and returns the answer field, so a test can choose the
// reply beforehand. It takes the name from the selector, which lets several messages share it.
void *echo(recording_view *x, symbol *s, long argc, atom *argv)
{
    record(x, s->name + text_of(argc, argv));
    return reinterpret_cast<void *>(x->answer);
}

void heard_atoms(recording_view *x, symbol *s, long argc, atom *argv)
{
    // Announcements carry (message, patcher): only the message is of interest.
    record(x, s->name + text_of(argc > 0 ? 1 : 0, argv));
}

void commandupdate(recording_view *x) { record(x, "commandupdate"); }
void select(recording_view *x) { record(x, "select"); }
// A null box or one without an id is logged as "?", so such a call still leaves an entry.
void begineditbox(recording_view *x, t_jbox *box)
{
    record(x, std::string("begineditbox ") + (box && box->id ? box->id->name : "?"));
}
void seteditboxhighlightedregion(recording_view *x, long start, long end)
{
    record(x, "seteditboxhighlightedregion " + std::to_string(start) + " " + std::to_string(end));
}
// The last argument is left out of the entry, so a test cannot check it through the log.
void startprogress(recording_view *x, t_jbox *box, void *)
{
    record(x, std::string("startprogress ") + (box && box->id ? box->id->name : "?"));
}
void updatetitle(recording_view *x) { record(x, "updatetitle"); }
// The view is unlinked but not freed: it stays in made_views() and TearDown() frees it, so a test
// may still look at it after closing.
void wclose(recording_view *x)
{
    record(x, "wclose");
    // A closing view leaves its patcher, as a window that closes does.
    jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob);
}
// The token is logged as a number, so a test can pass a small integer cast to a pointer: 3 gives
// "fadetinge 3".
void fadetinge(recording_view *x, void *token) { record(x, "fadetinge " + std::to_string(reinterpret_cast<long>(token))); }
void setprogress(recording_view *x, double fraction) { record(x, "setprogress " + std::to_string(fraction)); }
// This handler receives no selector, unlike echo(), so its name is written out here.
void setprogresscolor(recording_view *x, long argc, atom *argv) { record(x, "setprogresscolor" + text_of(argc, argv)); }

// Since the view hears its own notifications, changes made to the view itself can appear here
// beside those of others.
vorl_err view_notify(recording_view *x, symbol *, symbol *message, void *, void *)
{
    record(x, std::string("notify ") + message->name);
    return VORL_ERR_NONE;
}

// Hands out a newly allocated array whatever *av held before. There is room for at least one atom
// even when nothing is selected, so the pointer does not come from a zero-sized request and the
// count alone says that it is empty.
long get_selection(recording_view *x, void *, long *ac, atom **av)
{
    *av = static_cast<atom *>(sysmem_newptr(sizeof(atom) * (x->selection_count ? x->selection_count : 1)));
    for (long i = 0; i < x->selection_count; ++i)
        (*av)[i] = x->selection[i];
    *ac = x->selection_count;
    return 0;
}

// Builds the class without registering it. SetUp() puts it in place for the running test, under
// the name by which patchers make their views.
vorlclass *make_view_class()
{
    vorlclass *c = class_new("patcherview", vorl::as_method(view_new), nullptr, sizeof(recording_view), nullptr,
                             AT_VARARGS, 0);
    // Tells the kernel where the object's obex pointer lies in the struct; view_new() relies on it
    // when it sets autostimulation.
    class_obexoffset_set(c, offsetof(recording_view, obex));
    using vorl::as_method;
    class_addmethod(c, as_method(echo), "echo", AT_VARARGS, 0);
    class_addmethod(c, as_method(echo), "tinge", AT_VARARGS, 0);
    for (const char *announced : {"patchernotify", "linenotify", "boxnotify"})
        class_addmethod(c, as_method(heard_atoms), announced, AT_VARARGS, 0);
    class_addmethod(c, as_method(commandupdate), "commandupdate", 0);
    class_addmethod(c, as_method(echo), "window", AT_VARARGS, 0);
    class_addmethod(c, as_method(select), "select", 0);
    class_addmethod(c, as_method(begineditbox), "begineditbox", AT_DIRECT, 0);
    class_addmethod(c, as_method(seteditboxhighlightedregion), "seteditboxhighlightedregion", AT_DIRECT, 0);
    class_addmethod(c, as_method(startprogress), "startprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(updatetitle), "updatetitle", 0);
    class_addmethod(c, as_method(wclose), "wclose", 0);
    class_addmethod(c, as_method(fadetinge), "fadetinge", AT_DIRECT, 0);
    class_addmethod(c, as_method(setprogress), "setprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(setprogresscolor), "setprogresscolor", AT_DIRECT, 0);
    class_addmethod(c, as_method(view_notify), "notify", AT_DIRECT, 0);
    const auto add = [c](const char *name, symbol *type, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    };
    add("locked", _common_symbols->s_char, offsetof(recording_view, locked));
    add("presentation", _common_symbols->s_char, offsetof(recording_view, presentation));
    add("visible", _common_symbols->s_char, offsetof(recording_view, visible));
    add("viewownswindow", _common_symbols->s_char, offsetof(recording_view, viewownswindow));
    add("owner", _common_symbols->s_object, offsetof(recording_view, owner));
    add("patcher", _common_symbols->s_object, offsetof(recording_view, patcher));
    // There is a getter but no setter: tests fill selection and selection_count in the struct
    // directly.
    class_addattr(c, static_cast<object *>(attribute_new("selectedboxes", _common_symbols->s_atom, 0,
                                                         as_method(get_selection), nullptr)));
    return c;
}

}  // namespace

void ViewsFixture::SetUp()
{
    PatcherRun::SetUp();
    // Made once per process, and after the base class's SetUp(), since making a class needs the
    // kernel to be up.
    static vorlclass *const made = make_view_class();
    g_view_class = made;
    // Only this fixture's tests see patchers make recording views, and it frees them.
    stand_in_class(_common_symbols->s_nobox, g_view_class);
    view_log().clear();
}

void ViewsFixture::TearDown()
{
    // A patcher drops its views without freeing them: the views go first, each out of its patcher.
    for (recording_view *view : made_views()) {
        auto *x = reinterpret_cast<_jpatcher *>(view->patcher);
        // A view may have left its patcher already, through wclose or by the test itself, so
        // membership is checked before unlinking. The patcher must still be alive at this point,
        // which is why patchers are freed after this loop.
        if (x->views && linklist_objptr2index(x->views, view) >= 0)
            jpatcher_unlinkview(x, &view->ob);
        object_free(view);
    }
    made_views().clear();
    for (object *p : made_)
        object_free(p);
    made_.clear();
    // Freeing views and patchers can add entries of its own, so the log is emptied again after
    // them.
    view_log().clear();
    PatcherRun::TearDown();
}

// The patcher is freed at the end of the test. Text that cannot be loaded gives null, and nothing
// is stored.
_jpatcher *ViewsFixture::patcher(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        made_.push_back(p);
    return reinterpret_cast<_jpatcher *>(p);
}

// For patchers made in some other way: ownership passes to the fixture, so the test must not free
// the patcher as well.
_jpatcher *ViewsFixture::adopt(_jpatcher *p)
{
    if (p)
        made_.push_back(&p->p_ob);
    return p;
}

// The view is made by the patcher itself, so view_new() runs as it does outside the fixture.
recording_view *ViewsFixture::add_view(_jpatcher *p, const char *label)
{
    auto *x = reinterpret_cast<recording_view *>(jpatcher_newview(p, nullptr));
    if (x)
        x->label = gensym(label);
    // Drops the "made" entry along with everything logged before, so views should be added before
    // the steps whose log is checked. A test of creation itself has to call jpatcher_newview
    // directly.
    view_log().clear();
    return x;
}

std::vector<recording_view *> ViewsFixture::views(_jpatcher *p)
{
    std::vector<recording_view *> out;
    for (void *view : jpatcher_listitems(p->views))
        out.push_back(static_cast<recording_view *>(view));
    return out;
}

}  // namespace vorl::test

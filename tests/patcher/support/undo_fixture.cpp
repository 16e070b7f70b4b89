// undo_fixture.cpp: the preferences double, the selection-keeping view, the hand-moved clocks and the
// patchers of the edit-history tests.
#include "patcher/support/undo_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/test_boxes.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/notify.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The transaction clock's current reading in milliseconds. It moves when a test calls advance(),
// so two edits made without a call between them carry the same time however slowly the test runs.
double g_now = 1000.0;

double hand_clock() { return g_now; }

// 2026-03-04 05:06:07 local time: every log made in a test is made in that second.
std::time_t fixed_second()
{
    // Fields of std::tm count from offsets: year 126 is 1900 + 126 = 2026, and month 2 is March
    // because January is 0. The -1 in tm_isdst leaves it to mktime to work out whether daylight
    // saving applies, so the local hour stays 5 in either case.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The flag picks the list at compile time, so one getter and one setter serve both selection
// attributes without looking at which attribute was asked for. The pointer returned still belongs
// to the view.
template <bool Boxes>
std::vector<atom> *list_of(undo_view *x)
{
    return Boxes ? x->selectedboxes : x->selectedlines;
}

// Copies the list out into the array that atom_alloc_array provides, so a caller can change what
// it gets without touching the view's selection. An empty selection succeeds with a count of 0.
template <bool Boxes>
long get_selection(undo_view *x, void *, long *ac, atom **av)
{
    const std::vector<atom> &list = *list_of<Boxes>(x);
    char made = 0;
    if (atom_alloc_array(static_cast<long>(list.size()), ac, av, &made) != 0)
        return -1;
    std::copy(list.begin(), list.end(), *av);
    *ac = static_cast<long>(list.size());
    return 0;
}

// Replaces the whole selection rather than adding to it, and zero atoms clear it. The atoms are
// copied, so the caller's array is not needed afterwards.
template <bool Boxes>
long set_selection(undo_view *x, void *, long ac, atom *av)
{
    list_of<Boxes>(x)->assign(av, av + ac);
    return 0;
}

// Symbols are unique per text, so comparing pointers is enough to tell messages apart. Messages
// other than these three are ignored, which keeps the counters exact for the tests that read them.
void view_notify(undo_view *x, symbol *, symbol *message, object *, void *)
{
    if (message == gensym("begintransaction"))
        ++x->begins;
    else if (message == _common_symbols->s_endtransaction)
        ++x->ends;
    else if (message == _common_symbols->s_dirty)
        ++x->dirties;
}

// The two lists are plain heap vectors made in view_of(), so freeing the object would not release
// them without this.
void view_free(undo_view *x)
{
    delete x->selectedboxes;
    delete x->selectedlines;
}

// The class is built on the first call and the same pointer is returned for the rest of the
// process. It has no constructor: view_of() allocates the object and fills in its fields itself.
vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("undotestview", nullptr, as_method(view_free), sizeof(undo_view), nullptr, 0);
        class_addattr(made, static_cast<object *>(attribute_new("selectedboxes", _common_symbols->s_atom, 0,
                                                                as_method(get_selection<true>),
                                                                as_method(set_selection<true>))));
        class_addattr(made, static_cast<object *>(attribute_new("selectedlines", _common_symbols->s_atom, 0,
                                                                as_method(get_selection<false>),
                                                                as_method(set_selection<false>))));
        class_addmethod(made, as_method(view_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Set between SetUp() and TearDown() and null outside them. It is a file-level pointer rather than
// a member because the static helper full_path() reads it too.
ScratchFolder *g_folder = nullptr;

}  // namespace

// A null field stands for the default answer, so a test sets it just to get another mode. Other
// names fall through to the base class.
symbol *PreferencesDouble::getsym(symbol *name)
{
    if (name == gensym("crashrecovery"))
        return crashrecovery ? crashrecovery : gensym("Always");
    return interface_preferences::getsym(name);
}

// Unlike getsym(), this does not ask the base class about other names: they answer 0, so the tests
// do not depend on its defaults.
long PreferencesDouble::getlong(symbol *name)
{
    if (name == gensym("autoconnectusesmouseposition"))
        return autoconnectusesmouseposition;
    if (name == gensym("patchingmechanics"))
        return patchingmechanics;
    return name == gensym("loadbangonpaste") ? loadbangonpaste : 0;
}

const char *PreferencesDouble::lookupstring(symbol *table, symbol *key)
{
    if (table != gensym("transactions") || !key)
        return nullptr;
    std::string text = key->name;
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
    // The text goes through gensym so that the returned pointer belongs to a symbol and outlives
    // the local string.
    return gensym(text.c_str())->name;
}

void UndoFixture::SetUp()
{
    PatcherRun::SetUp();
    test_boxes_up();
    // The earlier interface is remembered so that TearDown() can put it back before prefs_ is
    // destroyed with the fixture.
    previous_prefs_ = set_preferences_interface(&prefs_);
    // The clock is shared by the whole process, so the time an earlier test added has to be
    // dropped here.
    g_now = 1000.0;
    vorl::patcher::set_transaction_clock(hand_clock);
    vorl::patcher::set_logname_clock(fixed_second);
    g_folder = new ScratchFolder("patcher-undo");
    // The state folder lies inside the scratch folder, so the scratch folder must exist first and
    // must be deleted last.
    state_home_.emplace((g_folder->path() / "state").string());
}

// Undoes SetUp() roughly in reverse. Views go before patchers because unlinking follows
// view->patcher, which would dangle once the patcher was freed.
void UndoFixture::TearDown()
{
    for (undo_view *view : views_) {
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(view->patcher), &view->ob);
        object_free(view);
    }
    views_.clear();
    for (_jpatcher *p : patchers_)
        object_free(p);
    patchers_.clear();
    // Runs what is still queued while the test's folder, clocks and preferences are in place.
    // Later, the same work would run against the real ones or in the next test.
    pass();
    state_home_.reset();
    delete g_folder;
    g_folder = nullptr;
    vorl::patcher::set_logname_clock(nullptr);
    vorl::patcher::set_transaction_clock(nullptr);
    set_preferences_interface(previous_prefs_);
    PatcherRun::TearDown();
}

// Takes over ownership until TearDown(). A patcher must be handed in once, since a second entry
// would be freed twice.
_jpatcher *UndoFixture::keep(_jpatcher *p)
{
    if (p)
        patchers_.push_back(p);
    return p;
}

// The patcher leaves the list before it is freed, otherwise TearDown() would free it again. It
// must have no view from view_of(), because that view's patcher pointer is still followed at
// teardown.
void UndoFixture::close_patcher(_jpatcher *p)
{
    patchers_.erase(std::remove(patchers_.begin(), patchers_.end(), p), patchers_.end());
    object_free(p);
}

// The length goes along with the text. A failed load comes back as null, which keep() returns
// without storing.
_jpatcher *UndoFixture::from_text(const std::string &text)
{
    return keep(reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()))));
}

namespace {

// Writes the boxes in order of their number, with a comma before each one but the first. A count
// of 2 gives "obj-1" at x = 60 and "obj-2" at x = 120, both 50 by 22; a count of 0 gives an empty
// box list.
std::string patcher_text(int count)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (int n = 1; n <= count; ++n)
        text += (n > 1 ? "," : "") + std::string(R"({"box":{"id":"obj-)") + std::to_string(n) +
                R"(","vorlclass":"newobj","text":"poster","patching_rect":[)" + std::to_string(60 * n) + ",10,50,22]}}";
    return text + R"(],"lines":[]}})";
}

}  // namespace

_jpatcher *UndoFixture::patcher_with(int count) { return from_text(patcher_text(count)); }

// Ids go into the text unescaped, so they must not contain quotes or backslashes. Boxes are
// written before cords, and a cord refers to its boxes by id.
_jpatcher *UndoFixture::boxes_at(const std::vector<BoxAt> &boxes, const std::vector<std::string> &cords)
{
    std::ostringstream text;
    text << R"({"patcher":{"boxes":[)";
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxAt &b = boxes[i];
        text << (i ? "," : "") << R"({"box":{"id":")" << b.id << R"(","vorlclass":"newobj","text":"io.a",)"
             << R"("patching_rect":[)" << b.x << "," << b.y << "," << b.width << "," << b.height << "]}}";
    }
    text << R"(],"lines":[)";
    for (size_t i = 0; i < cords.size(); ++i) {
        // "A0>B1": the ids are the text around '>' less their last character, the iolet numbers.
        const std::string &c = cords[i];
        // For "A0>B1" the arrow is at 2, which leaves "A0" and "B1", written as ["A",0] and
        // ["B",1]. An inlet or outlet number is a single digit: "A10>B1" would mean outlet 0 of
        // "A1". Both sides must be non-empty, since back() needs a character.
        const size_t arrow = c.find('>');
        const std::string from = c.substr(0, arrow), to = c.substr(arrow + 1);
        text << (i ? "," : "") << R"({"patchline":{"source":[")" << from.substr(0, from.size() - 1) << R"(",)"
             << from.back() << R"(],"destination":[")" << to.substr(0, to.size() - 1) << R"(",)" << to.back()
             << "]}}";
    }
    text << "]}}";
    return from_text(text.str());
}

// Goes through the file loader instead of the buffer loader, for tests that need a patcher with a
// file behind it. Null means that the written path could not be resolved or that the load failed.
_jpatcher *UndoFixture::saved_patcher_with(int count, const std::string &file)
{
    const std::string full = g_folder->write(file, patcher_text(count));
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    if (path_frompathname(full.c_str(), &path, name) != 0)
        return nullptr;
    return keep(reinterpret_cast<_jpatcher *>(fileload(name, path)));
}

std::string UndoFixture::full_path(const std::string &file) { return (g_folder->path() / file).string(); }

// The lists and counters are filled in before the view is attached to itself or linked, because
// from then on a notification or a selection query may reach it.
undo_view *UndoFixture::view_of(_jpatcher *p)
{
    auto *x = static_cast<undo_view *>(object_alloc(view_class()));
    x->patcher = &p->p_ob;
    x->selectedboxes = new std::vector<atom>;
    x->selectedlines = new std::vector<atom>;
    x->begins = 0;
    x->ends = 0;
    x->dirties = 0;
    // The view hears its own notifications, as a real view's components do.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    // Attaching comes after registering, since it works on a registered object.
    object_attach_byptr(&x->ob, &x->ob);
    jpatcher_linkview(p, &x->ob);
    views_.push_back(x);
    return x;
}

t_jbox *UndoFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

atom UndoFixture::box_atom(_jpatcher *p, const char *id)
{
    atom a;
    atom_setobj(&a, box(p, id));
    return a;
}

// The rectangle starts zeroed, so no indeterminate value is returned if the call leaves it alone.
double UndoFixture::x_of(_jpatcher *p, const char *id)
{
    t_rect r{};
    jbox_get_patching_rect(box(p, id), &r);
    return r.x;
}

// The y, width and height match the boxes of patcher_with(), so for those x alone changes. A box
// from boxes_at() with another y or size takes on 10, 50 and 22 as well.
long UndoFixture::move(_jpatcher *p, const char *id, double x)
{
    atom rect[4];
    atom_setfloat(rect, x);
    atom_setfloat(rect + 1, 10);
    atom_setfloat(rect + 2, 50);
    atom_setfloat(rect + 3, 22);
    atom target = box_atom(p, id);
    // The change goes through the controller rather than straight to the box, so that it takes the
    // route of a user's edit.
    return jpatchercontroller_setattr(p->controller, 1, &target, gensym("patching_rect"), -1, 4, rect);
}

// Index 0 is the newest end of the undo stack. The command still belongs to the stack, so the
// pointer should not be kept across an undo or a further edit.
_undoable_command *UndoFixture::newest(_jpatcher *p)
{
    auto *c = reinterpret_cast<_jpatchercontroller *>(p->controller);
    return static_cast<_undoable_command *>(linklist_getindex(c->undomanager->undostack, 0));
}

long UndoFixture::undo_count(_jpatcher *p)
{
    return linklist_getsize(reinterpret_cast<_jpatchercontroller *>(p->controller)->undomanager->undostack);
}

long UndoFixture::redo_count(_jpatcher *p)
{
    return linklist_getsize(reinterpret_cast<_jpatchercontroller *>(p->controller)->undomanager->redostack);
}

void UndoFixture::advance(double ms) { g_now += ms; }

void UndoFixture::pass() { sched_dequeue(); }

// With an error code passed in, a log folder that does not exist gives an empty result instead of
// an exception.
std::vector<std::string> UndoFixture::logs()
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(logfile_folder(), ignored))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to let tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as empty text, so a test that must tell a missing log from an
// empty one should look in logs() first.
std::string UndoFixture::log_text(const std::string &name)
{
    std::ifstream in(logfile_folder() + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vorl::test

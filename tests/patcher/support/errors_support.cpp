// errors_support.cpp: the fixture, the stand-in view and owner, and the test classes of the tests of
// obtrusive errors, close checks, find and file lists.
#include "errors_support.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Provides patchers, views, owners and box classes whose reactions a test can count. Messages to a
// view or an owner end up in counters and lists that the test reads afterwards. The fixture
// records the patchers, views and owners it makes, and TearDown() releases them in a fixed order;
// free_now() takes a patcher and its views out of those records early. The classes outlive a
// single test, so classes_up() creates them once but puts them in place for each test, and the
// path set on some of them is reset at the end.
void *frame_of(errors_view *x) { return x->framed ? x : nullptr; }
void view_vis(errors_view *x) { ++x->vis_count; }
void view_heard(errors_view *x, symbol *, long argc, atom *argv)
{
    // Only a leading symbol is recorded: a notification without arguments, or one that starts with
    // a number, leaves no trace.
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL)
        x->heard->push_back(atom_getsym(argv)->name);
}
void view_free(errors_view *x) { delete x->heard; }

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("errorsview", nullptr, as_method(view_free), sizeof(errors_view), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("visible", _common_symbols->s_char, 0, nullptr,
                                                                  nullptr, offsetof(errors_view, visible))));
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(errors_view, patcher))));
        // A framed view answers with itself as its frame component, and one that isn't framed
        // answers null, which is how a test plays a patcher without a window frame.
        class_addmethod(made, as_method(frame_of), "getframecomponent_nosearch", AT_DIRECT, 0);
        class_addmethod(made, as_method(view_vis), "vis", AT_DIRECT, 0);
        class_addmethod(made, as_method(view_heard), "patchernotify", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Each dismissal adds an entry, so the list shows the order of the calls and any repeats as well
// as the values.
void owner_dismissed(dismissal_owner *x, long param) { x->params->push_back(param); }
void owner_free(dismissal_owner *x) { delete x->params; }

vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *made =
            class_new("errorsowner", nullptr, as_method(owner_free), sizeof(dismissal_owner), nullptr, 0);
        class_addmethod(made, as_method(owner_dismissed), "errordismissed", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct plain_object {
    object ob;
};

// The constructors get no pointer to their class, so each finds it through one of these globals.
// That is why there is one constructor per class, and why the order in g_externals has to match
// them: 0 for ext64_new, 1 for ext32_new, 2 for plain_new.
vorlclass *g_metro = nullptr;
vorlclass *g_externals[3] = {};

// Does nothing when called; what counts is that a class has a method under the given name.
void nothing(plain_object *) {}

void *make_of(vorlclass *c) { return object_alloc(c); }
void *metro_new(symbol *, long, atom *) { return make_of(g_metro); }
void *ext64_new(symbol *, long, atom *) { return make_of(g_externals[0]); }
void *ext32_new(symbol *, long, atom *) { return make_of(g_externals[1]); }
void *plain_new(symbol *, long, atom *) { return make_of(g_externals[2]); }

// With a null audio name the class gets no such method. "qzm_ext64" answers to "dsp64",
// "qzm_ext32" to "dsp", and "metro" and "plain_ext" to neither.
vorlclass *box_class(const char *name, void *(*ctor)(symbol *, long, atom *), const char *audio)
{
    vorlclass *c = class_new(name, as_method(ctor), nullptr, sizeof(plain_object), nullptr, AT_VARARGS, 0);
    if (audio)
        class_addmethod(c, as_method(nothing), audio, AT_DIRECT, 0);
    return c;
}

// A user-interface box (its object is itself), as a class that shows a patcher inside itself is.
struct ui_box {
    t_jbox box;
};

vorlclass *g_uibox = nullptr;

void *uibox_new(symbol *, long argc, atom *argv)
{
    return new_self_box<ui_box>(g_uibox, 0, argc, argv);
}

// The struct begins with a whole t_jbox, which has to be taken down with jbox_free; the plain
// objects above hold nothing more and have no free method.
void uibox_free(ui_box *x) { jbox_free(&x->box); }

// The text field of the boxes that have one, as bare as a headless run needs: the box keeps its text
// with it.
vorlclass *g_textfield = nullptr;

void *textfield_new(object *) { return object_alloc(g_textfield); }

}  // namespace

void classes_up()
{
    // The static initializer runs once per process, so a second test doesn't create the classes
    // again. The steps after it run on every call.
    static const bool up = [] {
        g_textfield = class_new("textfield", as_method(textfield_new), nullptr, sizeof(object), nullptr, AT_OBJECT, 0);
        g_uibox = class_new("showsapatcher", as_method(uibox_new), as_method(uibox_free), sizeof(ui_box), nullptr,
                            AT_VARARGS, 0);
        jbox_initclass(g_uibox, 0);
        g_metro = box_class("metro", metro_new, nullptr);
        g_externals[0] = box_class("qzm_ext64", ext64_new, "dsp64");
        g_externals[1] = box_class("qzm_ext32", ext32_new, "dsp");
        g_externals[2] = box_class("plain_ext", plain_new, nullptr);
        return true;
    }();
    (void)up;
    // A text field class that is already loaded stays in use, and the bare one fills in only when
    // there is none.
    if (!class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_textfield))
        stand_in_class(_common_symbols->s_nobox, g_textfield);
    for (vorlclass *c : {g_uibox, g_metro, g_externals[0], g_externals[1], g_externals[2]})
        stand_in_class(_common_symbols->s_box, c);
}

// Only the three externals get the path; "metro" and the user-interface box keep theirs.
// classes_up() must have run before, since the pointers are null until then.
void set_external_path(short path)
{
    for (vorlclass *c : g_externals)
        class_setpath(c, path);
}

void ErrorsFixture::SetUp()
{
    PatcherRun::SetUp();
    classes_up();
}

void ErrorsFixture::TearDown()
{
    // Views are unlinked while their patchers still exist, then the patchers are freed, and the
    // owners only after both.
    for (auto [p, view] : views_) {
        jpatcher_unlinkview(p, &view->ob);
        object_free(view);
    }
    views_.clear();
    for (_jpatcher *p : made_)
        object_free(p);
    made_.clear();
    for (dismissal_owner *o : owners_)
        object_free(o);
    owners_.clear();
    // The classes live on into the next test, so a path left on them would carry over.
    set_external_path(0);
    PatcherRun::TearDown();
}

_jpatcher *ErrorsFixture::from_text(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        made_.push_back(reinterpret_cast<_jpatcher *>(p));
    return reinterpret_cast<_jpatcher *>(p);
}

// The strings go into the JSON as they are, so quotes and backslashes must come already escaped. A
// nonempty extra has to begin with a comma, as the ,"patcher":{...} of with_subpatcher() does.
std::string box_json(const std::string &id, const std::string &text, const std::string &extra)
{
    return R"({"box":{"id":")" + id + R"(","vorlclass":"newobj","text":")" + text +
           R"(","patching_rect":[0,0,60,20])" + extra + "}}";
}

namespace {

std::string boxes_json(const std::vector<std::string> &texts)
{
    std::string out;
    // Ids count from 1: the texts {"metro", "plain_ext"} become obj-1 and obj-2. An empty list
    // gives an empty string.
    for (size_t i = 0; i < texts.size(); ++i)
        out += (i ? "," : "") + box_json("obj-" + std::to_string(i + 1), texts[i]);
    return out;
}

}  // namespace

_jpatcher *ErrorsFixture::with_boxes(const std::vector<std::string> &texts)
{
    return from_text(R"({"patcher":{"boxes":[)" + boxes_json(texts) + "]}}");
}

_jpatcher *ErrorsFixture::with_subpatcher(const std::vector<std::string> &texts, const char *name)
{
    // The same texts are used inside and outside, so obj-1 exists on both levels and an id finds a
    // box only within the patcher it is looked up in.
    const std::string inner = R"(,"patcher":{"boxes":[)" + boxes_json(texts) + "]}";
    std::string all = boxes_json(texts);
    // The comma is added only when boxes come before "sub"; with no texts, "sub" is the sole entry
    // and the JSON stays valid.
    return from_text(R"({"patcher":{"boxes":[)" + all + (all.empty() ? "" : ",") +
                     box_json("sub", std::string("p ") + name, inner) + "]}}");
}

errors_view *ErrorsFixture::view_of(_jpatcher *p, bool visible, bool framed)
{
    auto *x = static_cast<errors_view *>(object_alloc(view_class()));
    x->visible = visible;
    x->framed = framed;
    x->patcher = &p->p_ob;
    x->heard = new std::vector<std::string>;
    // By now the view has its list, so a notification sent from here on has somewhere to go.
    jpatcher_linkview(p, &x->ob);
    views_.emplace_back(p, x);
    return x;
}

dismissal_owner *ErrorsFixture::owner()
{
    auto *x = static_cast<dismissal_owner *>(object_alloc(owner_class()));
    x->params = new std::vector<long>;
    owners_.push_back(x);
    return x;
}

void ErrorsFixture::free_now(_jpatcher *p)
{
    // A patcher can have several views, so the loop goes through the whole list. erase() returns
    // the next position, and the iterator is advanced by hand only when nothing was erased.
    for (auto it = views_.begin(); it != views_.end();) {
        if (it->first == p) {
            jpatcher_unlinkview(p, &it->second->ob);
            object_free(it->second);
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    // Without this, TearDown() would free the patcher a second time.
    std::erase(made_, p);
    object_free(p);
}

t_jbox *ErrorsFixture::ui_box_in(_jpatcher *p)
{
    _dictionary *d = dictionary_sprintf("@patching_rect 0 0 100 100");
    atom av[2];
    // The patcher comes first and the dictionary of box attributes second. The dictionary is freed
    // here once the box is made, and the box isn't entered in the fixture's own lists.
    atom_setobj(av, p);
    atom_setobj(av + 1, d);
    auto *made = reinterpret_cast<t_jbox *>(object_new_typed(_common_symbols->s_box, gensym("showsapatcher"), 2, av));
    object_free(d);
    return made;
}

t_jbox *ErrorsFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

_jpatcher *ErrorsFixture::subpatcher(_jpatcher *p, const char *id)
{
    t_jbox *b = box(p, id);
    object *x = b ? jbox_getobject(b) : nullptr;
    // Null covers three cases: no box with that id, a box without an object, and an object that
    // isn't a patcher.
    return x && jpatcher_is_patcher(x) ? reinterpret_cast<_jpatcher *>(x) : nullptr;
}

// Lines keep the order in which they were posted; kind 1 holds the errors and kind 2 the warnings.
std::vector<std::string> ErrorsFixture::lines_of_kind(long kind)
{
    std::vector<std::string> out;
    for (const ConsoleLine &line : console())
        if (line.kind == kind)
            out.push_back(line.text);
    return out;
}

std::vector<std::string> ErrorsFixture::errors() { return lines_of_kind(1); }
std::vector<std::string> ErrorsFixture::warnings() { return lines_of_kind(2); }

}  // namespace vorl::test

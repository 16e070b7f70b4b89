// textfile_doubles.h: what the text file tests share: a stand-in of the editor window ("jed" in
// "nobox") that records the messages it is sent and answers "gettext" with the text it shows, owners
// with and without the optional callbacks (whose answers the tests set), a patcher double that
// records "dirty", and a fixture that makes and frees them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "files/path/typed_path_support.h"
#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/textfile.h"

namespace vorl::test {

// What the doubles heard, in order ("settext:<text>", "openwindow", "dirty:1", "didread", ...).
inline std::vector<std::string> g_heard;

// The attributes reach these fields by their offsets, so a field's type here must agree with the
// one given in register_jed.
struct Jed {
    object ob;
    object *client;
    char *text;  // what the window shows (sysmem block), null before any
    char dirty;
    char visible;
    char scratch;
    symbol *title;
    void *obex;
};

// The window made last, or null once that one is freed; it does not fall back to an older window
// that is still alive.
inline Jed *g_last_jed = nullptr;
// The windows not yet freed: a real window frees itself once it closed, the double at the test's end.
inline std::vector<Jed *> g_live_jeds;

// Replaces the shown text with a copy the window owns; null leaves it with none. Nothing is
// recorded, so a test can change the text as if a user had typed. The old block is freed before
// the copy is made, so the argument must not be the window's own text.
inline void jed_show(Jed *x, const char *text)
{
    sysmem_freeptr(x->text);
    x->text = nullptr;
    if (text) {
        x->text = static_cast<char *>(sysmem_newptr(std::strlen(text) + 1));
        std::strcpy(x->text, text);
    }
}

// The class is looked up once and kept, so register_jed must have run before the first window is
// made. The first argument, if there is one, becomes the client.
inline void *jed_new(symbol *, long ac, atom *av)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, gensym("jed"));
    auto *x = static_cast<Jed *>(object_alloc(c));
    x->client = ac > 0 ? static_cast<object *>(atom_getobj(av)) : nullptr;
    x->scratch = 1;
    g_last_jed = x;
    g_live_jeds.push_back(x);
    g_heard.push_back("new jed");
    return x;
}

inline void jed_free(Jed *x)
{
    jed_show(x, nullptr);
    // Leaving the list here is what lets the loop in TearDown come to an end.
    std::erase(g_live_jeds, x);
    if (g_last_jed == x)
        g_last_jed = nullptr;
}

// Text "a" with an encoding symbol named "x" is recorded as "settext:a:x".
inline void *jed_settext(Jed *x, char *text, symbol *encoding)
{
    jed_show(x, text);
    g_heard.push_back(std::string("settext:") + text + ":" + encoding->name);
    return nullptr;
}

// Hands out a new sysmem block that the caller must free, or null when no text was set. An empty
// text still gives a block, holding just the closing zero.
inline void *jed_gettext(Jed *x, char **out)
{
    *out = nullptr;
    if (x->text) {
        *out = static_cast<char *>(sysmem_newptr(std::strlen(x->text) + 1));
        std::strcpy(*out, x->text);
    }
    return nullptr;
}

inline void *jed_setnewlinechars(Jed *, char *chars)
{
    g_heard.push_back(std::string("setnewlinechars:") + chars);
    return nullptr;
}

inline void *jed_filename(Jed *, char *name, long path)
{
    g_heard.push_back(std::string("filename:") + name + ":" + std::to_string(path));
    return nullptr;
}

inline void *jed_openwindow(Jed *)
{
    g_heard.push_back("openwindow");
    return nullptr;
}

// Only records the request: the window stays alive, so a test can still look at it afterwards.
inline void *jed_wclose(Jed *)
{
    g_heard.push_back("wclose");
    return nullptr;
}

inline void register_jed()
{
    // The static makes later calls do nothing, since the class stays registered from one test to
    // the next.
    static const bool registered = [] {
        vorlclass *c = class_new("jed", as_method(jed_new), as_method(jed_free), sizeof(Jed), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(c, offsetof(Jed, obex));
        class_addmethod(c, as_method(jed_settext), "settext", AT_DIRECT, 0);
        class_addmethod(c, as_method(jed_gettext), "gettext", AT_DIRECT, 0);
        class_addmethod(c, as_method(jed_setnewlinechars), "setnewlinechars", AT_DIRECT, 0);
        class_addmethod(c, as_method(jed_filename), "filename", AT_DIRECT, 0);
        class_addmethod(c, as_method(jed_openwindow), "openwindow", AT_DIRECT, 0);
        class_addmethod(c, as_method(jed_wclose), "wclose", AT_DIRECT, 0);
        for (auto [name, type, offset] : {std::tuple{"dirty", "char", offsetof(Jed, dirty)},
                                          std::tuple{"visible", "char", offsetof(Jed, visible)},
                                          std::tuple{"scratch", "char", offsetof(Jed, scratch)},
                                          std::tuple{"title", "symbol", offsetof(Jed, title)}})
            class_addattr(c, static_cast<object *>(attr_offset_new(name, gensym(type), 0, nullptr, nullptr,
                                                                   static_cast<long>(offset))));
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)registered;
}

// The answers the owner's callbacks give, set by each test.
struct OwnerAnswers {
    long didread = 0;
    short okclose = -1;  // -1: leave the answer alone
    long edcansave = 1;
    long edsave = 0;
    std::vector<const char *> extensions;
};
inline OwnerAnswers g_answers;

struct Owner {
    object ob;
    void *obex;
};

inline void *owner_didread(Owner *, t_textfile *)
{
    g_heard.push_back("didread");
    return reinterpret_cast<void *>(g_answers.didread);
}

// Records the answer as it came in before changing it: with okclose set to 0 and an incoming 1,
// "okclose:1" is heard and the caller gets 0.
inline void *owner_okclose(Owner *, t_textfile *, char *, short *answer)
{
    g_heard.push_back("okclose:" + std::to_string(*answer));
    if (g_answers.okclose >= 0)
        *answer = g_answers.okclose;
    return nullptr;
}

inline void *owner_edclose(Owner *, void *, void *)
{
    g_heard.push_back("edclose");
    return nullptr;
}

inline void *owner_edcansave(Owner *, t_textfile *, char **, long, const char *, short)
{
    g_heard.push_back("edcansave");
    return reinterpret_cast<void *>(g_answers.edcansave);
}

inline void *owner_edsave(Owner *, char **, long, const char *, short)
{
    g_heard.push_back("edsave");
    return reinterpret_cast<void *>(g_answers.edsave);
}

inline void *owner_eddidsave(Owner *, short, const char *name)
{
    g_heard.push_back(std::string("eddidsave:") + name);
    return nullptr;
}

// Fills the caller's array, which must have room for all the suffixes the test set; with none set
// the count is 0.
inline void *owner_extensions(Owner *, t_textfile *, long *count, symbol **list)
{
    *count = 0;
    for (const char *suffix : g_answers.extensions)
        list[(*count)++] = gensym(suffix);
    return nullptr;
}

struct Patcher {
    object ob;
};

inline void *patcher_dirty(Patcher *, long dirty)
{
    g_heard.push_back("dirty:" + std::to_string(dirty));
    return nullptr;
}

// Whether an owner answers a message depends on its class, so there are two classes. Both are made
// on the first call, whichever is asked for, and kept for later tests.
inline vorlclass *owner_class(bool with_callbacks)
{
    auto make = [](const char *name, bool callbacks) {
        vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Owner), nullptr, 0);
        class_obexoffset_set(c, offsetof(Owner, obex));
        if (callbacks) {
            class_addmethod(c, as_method(owner_didread), "textfile_didread", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_okclose), "textfile_okclose", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_edclose), "textfile_edclose", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_edcansave), "textfile_edcansave", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_edsave), "textfile_edsave", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_eddidsave), "textfile_eddidsave", AT_DIRECT, 0);
            class_addmethod(c, as_method(owner_extensions), "textfile_extensions", AT_DIRECT, 0);
        }
        return c;
    };
    static vorlclass *const plain = make("textfiletestowner", false);
    static vorlclass *const full = make("textfiletestownerwithcallbacks", true);
    return with_callbacks ? full : plain;
}

// Gives each test a fresh patcher, an empty record and default answers, and owns what owner() and
// make() return, so a test must not free those itself.
class TextFileTest : public TypedPathTest {
protected:
    void SetUp() override
    {
        // The base comes first because it runs obex_init, before any class is made here.
        TypedPathTest::SetUp();
        qnew_init();
        textfile_initclass();
        register_jed();
        g_heard.clear();
        g_answers = {};
        static vorlclass *const patcher_class = [] {
            vorlclass *c = class_new("textfiletestpatcher", nullptr, nullptr, sizeof(Patcher), nullptr, 0);
            class_addmethod(c, as_method(patcher_dirty), "dirty", AT_LONG, 0);
            return c;
        }();
        patcher_ = static_cast<object *>(object_alloc(patcher_class));
    }
    void TearDown() override
    {
        // Text files go first, while the windows, owners and patcher they may refer to still
        // exist; the patcher goes last because the owners point to it.
        for (t_textfile *x : made_)
            object_free(x);
        // Freeing a window removes it from this list, so the loop takes the last one again each
        // time instead of iterating.
        while (!g_live_jeds.empty())
            object_free(g_live_jeds.back());
        for (object *owner : owners_)
            object_free(owner);
        object_free(patcher_);
        g_heard.clear();
        TypedPathTest::TearDown();
    }
    // An owner in the test patcher, with or without the callbacks.
    object *owner(bool with_callbacks = true)
    {
        auto *x = static_cast<object *>(object_alloc(owner_class(with_callbacks)));
        // Every owner of a test is tied to the same patcher under "#P", so "dirty" messages sent
        // to it land in the one record.
        object_obex_store(x, gensym("#P"), patcher_);
        owners_.push_back(x);
        return x;
    }
    t_textfile *make(object *owner, symbol *filename, long flags, _dictionary *saved = nullptr, symbol *key = nullptr)
    {
        t_textfile *x = textfile_new(owner, filename, gensym(".js"), key, saved, flags);
        // A null result is handed to the test but not kept, so TearDown frees only real objects.
        if (x)
            made_.push_back(x);
        return x;
    }
    // Compares whole entries and ignores their order: "settext" alone does not match
    // "settext:a:x". A test of the order has to compare g_heard itself.
    static bool heard(const std::string &what)
    {
        return std::find(g_heard.begin(), g_heard.end(), what) != g_heard.end();
    }

    object *patcher_ = nullptr;
    std::vector<t_textfile *> made_;
    std::vector<object *> owners_;
};

}  // namespace vorl::test

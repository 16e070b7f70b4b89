// dictobj_fixture.h: what the dictionary tests share: the built-in classes up, the console cleared
// before each test, dictionaries made from JSON text and freed at the end, and a listener counting the
// "modified" notices of a box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kernel/core_double.h"
#include "support/objects/box_probe.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/dictobj.h"
#include "vorl/notify.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

// An object attached to a box that counts the "modified" notices it hears.
struct Watcher {
    object ob;
    long modified;
};

inline void *watcher_notify(Watcher *x, symbol *, symbol *message, object *, void *)
{
    if (message == gensym("modified"))
        ++x->modified;
    return nullptr;
}

inline Watcher *watch(object *box)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dict_test_watcher", nullptr, nullptr, sizeof(Watcher), nullptr, 0);
        class_addmethod(made, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        return made;
    }();
    auto *x = static_cast<Watcher *>(object_alloc(c));
    x->modified = 0;
    object_attach_byptr_register(&x->ob, box, gensym("nobox"));
    return x;
}

class DictobjTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        core_double().clear();
    }
    void TearDown() override
    {
        for (_dictionary *d : made_)
            object_free(&d->ob);
    }

    // The dictionary of a JSON text, freed when the test ends; a test failure when the text is no
    // dictionary.
    _dictionary *json(const std::string &text)
    {
        _dictionary *d = nullptr;
        EXPECT_EQ(dictobj_dictionaryfromstring(&d, text.c_str(), 1, nullptr), 0) << text;
        return keep(d);
    }
    _dictionary *keep(_dictionary *d)
    {
        if (d)
            made_.push_back(d);
        return d;
    }
    // Whether the two dictionaries hold the same keys and values, in any order.
    static bool same(_dictionary *a, _dictionary *b)
    {
        static symbol *const compare = gensym("compare");
        return a && b && !object_method(a, compare, b, reinterpret_cast<void *>(1L));
    }
    static std::vector<std::string> posted() { return posted_texts(); }

private:
    std::vector<_dictionary *> made_;
};

}  // namespace vorl::test

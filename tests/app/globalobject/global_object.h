// global_object.h: the global object "vorl" of the globalobject tests, made once per test program with
// the kernel's objects up, and sending it a message as a patcher would; an object bound to a name that
// notes the replies it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/vorl_object.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "kernel/object/object_test_support.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

inline object *global_object()
{
    static object *const x = [] {
        m_obj_init();
        return static_cast<object *>(gensym("vorl")->thing);
    }();
    return x;
}

// The command of that name, made with the target when the menus do not know it yet.
inline t_jcommand *menu_command(const char *name, const char *target = "vorl")
{
    if (t_jcommand *known = jcommand_lookup(gensym(name)))
        return known;
    return jcommand_new(gensym(name), gensym(name), gensym(target), nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
}

// An object bound to a name that notes every message it gets, as "selector args...".
struct Recorder {
    object ob;
};

inline std::vector<std::string> g_heard;

inline void note(symbol *s, long ac, atom *av)
{
    std::string line = s->name;
    for (long i = 0; i < ac; ++i)
        line += " " + (atom_gettype(av + i) == AT_SYMBOL ? std::string(atom_getsym(av + i)->name)
                                                         : std::to_string(atom_getlong(av + i)));
    g_heard.push_back(line);
}
inline void recorder_int(Recorder *, long n)
{
    atom a;
    atom_setlong(&a, n);
    note(gensym("int"), 1, &a);
}
inline void recorder_anything(Recorder *, symbol *s, long ac, atom *av) { note(s, ac, av); }
inline void recorder_quit(Recorder *, long how) { g_heard.push_back("quit " + std::to_string(how)); }

inline object *recorder(const char *name)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("globalobject_recorder", nullptr, nullptr, sizeof(Recorder), nullptr, 0);
        class_addmethod(made, vorl::as_method(recorder_int), "int", AT_LONG, 0);
        class_addmethod(made, vorl::as_method(recorder_anything), "anything", AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(recorder_quit), "quit", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<object *>(object_alloc(c));
    gensym(name)->thing = x;
    return x;
}

// The "interface" section of the shipped interface description, read once for the test program (and
// kept, the whole description with it, to its end); null when it cannot be read.
inline _dictionary *shipped_interface()
{
    static _dictionary *const description = [] {
        const std::string file = std::string(VORL_TEST_DATA_DIR) + "/../../resources/interfaces/vorlinterface.json";
        short path = 0;
        char name[VORL_PATH_CHARS];
        _dictionary *read = nullptr;
        if (path_frompathname(file.c_str(), &path, name) != 0 || dictionary_read(name, path, &read) != 0)
            return static_cast<_dictionary *>(nullptr);
        return read;
    }();
    object *section = nullptr;
    if (!description || dictionary_getdictionary(description, gensym("interface"), &section) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(section);
}

// The entries of one of its arrays ("commands", "menus").
inline std::vector<atom> shipped_section(const char *name)
{
    object *array = nullptr;
    long count = 0;
    atom *entries = nullptr;
    if (!shipped_interface() || dictionary_getatomarray(shipped_interface(), gensym(name), &array) != 0)
        return {};
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &entries);
    return {entries, entries + count};
}

class GlobalObject : public testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        ASSERT_NE(global_object(), nullptr);
        g_heard.clear();
    }
    static void send(const char *message, const std::vector<AtomValue> &values)
    {
        std::vector<atom> atoms = make_atoms(values);
        typedmess(global_object(), gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
};

}  // namespace vorl::test

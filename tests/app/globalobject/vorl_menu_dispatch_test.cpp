// The commands of the shipped Debug and Window menus that the global object receives, chosen as the
// menu bar chooses them (the command's message with the item's id): each runs without the messaging
// layer's "extra arguments" warning, also those whose message takes no arguments ("size", "paths",
// "clearvorlwindow").
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "global_object.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

symbol *sym_of(_dictionary *d, const char *key, symbol *fallback = nullptr)
{
    symbol *value = fallback;
    dictionary_getsym(d, gensym(key), &value);
    return value;
}

TEST_F(GlobalObject, EveryDebugAndWindowMenuCommandRunsWithoutAnExtraArgumentsWarning)
{
    std::set<std::string> listed;
    for (const atom &menu : shipped_section("menus")) {
        auto *m = static_cast<_dictionary *>(atom_getobj(&menu));
        const std::string id = sym_of(m, "id", gensym(""))->name;
        if (id != "debugmenu" && id != "windowmenu")
            continue;
        object *items = nullptr;
        long count = 0;
        atom *names = nullptr;
        ASSERT_EQ(dictionary_getatomarray(m, gensym("commands"), &items), 0) << id;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(items), &count, &names);
        for (long i = 0; i < count; ++i)
            listed.insert(atom_getsym(names + i)->name);
    }
    ASSERT_TRUE(listed.count("size") && listed.count("clearvorlwindow")) << "the menus as shipped";

    std::vector<std::string> ran;
    long id = 4400;
    for (const atom &entry : shipped_section("commands")) {
        auto *d = static_cast<_dictionary *>(atom_getobj(&entry));
        symbol *message = sym_of(d, "message");
        long flags = 0;
        dictionary_getlong(d, gensym("flags"), &flags);
        // Toggles need the item that shows their check mark; enumerated commands the item chosen.
        if (!message || !listed.count(message->name) || sym_of(d, "target", gensym("vorl")) != gensym("vorl") ||
            sym_of(d, "enummsg", gensym(""))->name[0] || (flags & JCOMMAND_FLAG_TOGGLE))
            continue;
        if (!jcommand_lookup(message))
            jcommand_fromdictionary(d);
        t_jcommand *command = jcommand_lookup(message);
        ASSERT_NE(command, nullptr) << message->name;
        core_double().clear();
        EXPECT_EQ(jmenu_command_process(command, ++id, nullptr), 0) << message->name;
        for (const PostedLine &line : core_double().lines())
            EXPECT_EQ(line.text.find("extra arguments"), std::string::npos) << message->name << ": " << line.text;
        ran.push_back(message->name);
    }
    // The scheduler goes on as it was.
    typedmess(global_object(), gensym("resume"), 0, nullptr);
    EXPECT_GE(ran.size(), 15u) << testing::PrintToString(ran);
}

}  // namespace
}  // namespace vorl::test

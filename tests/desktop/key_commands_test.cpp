// The key-command table: definitions by context and key, which of them a patcher's namespace lists and
// in what order, their instructions, and the key that inserts a class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "kernel/core/init.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using namespace vorl::desktop::menus;

// Fills the key-command table through define and reads it back two ways: as raw entries from
// keycommand_lookup, and as the list one namespace gets from interface_getkeycommands. The table
// outlives a test, so the fixture empties it before and after each one. Names are compared as
// symbol pointers, which works because gensym gives the same pointer for the same text.
class KeyCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // classes are looked up by namespace
        keycommands_clear();
    }
    void TearDown() override { keycommands_clear(); }

    static void define(const char *key, const char *context, const char *message, std::vector<const char *> args = {})
    {
        std::vector<atom> atoms(args.size());
        for (size_t i = 0; i < args.size(); ++i)
            atom_setsym(&atoms[i], gensym(args[i]));
        keycommand_define(gensym(key), gensym(context), gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
    // "key:instructions" of each listed command, in order.
    static std::vector<std::string> listed(const char *name_space, const char *context)
    {
        // The count starts at -1, so a call that left it alone would give an empty list, not a
        // read through null arrays.
        long count = -1;
        symbol **keys = nullptr;
        symbol **instructions = nullptr;
        interface_getkeycommands(gensym(name_space), gensym(context), &count, &keys, &instructions);
        std::vector<std::string> out;
        for (long i = 0; i < count; ++i)
            out.push_back(std::string(keys[i]->name) + ":" + instructions[i]->name);
        // The caller owns the two arrays but not the symbols in them; the names were copied into
        // strings above.
        sysmem_freeptr(keys);
        sysmem_freeptr(instructions);
        return out;
    }
};

TEST_F(KeyCommands, AnInsertionIsStoredUnderItsKeyAndMapsItsClassToTheKey)
{
    define("n", "patcher", "insertobj", {"newobj"});
    const atom *entry = keycommand_lookup(gensym("patcher"), gensym("n"));
    ASSERT_NE(entry, nullptr);
    // An entry is a run of atoms: the argument count at 0, the message at 2 and the arguments from
    // 3 on.
    EXPECT_EQ(atom_getlong(entry), 1);
    EXPECT_EQ(atom_getlong(entry + 1), 0);
    EXPECT_EQ(atom_getsym(entry + 2), gensym("insertobj"));
    EXPECT_EQ(atom_getsym(entry + 3), gensym("newobj"));
    EXPECT_EQ(interface_lookupinsertobj(gensym("newobj")), gensym("n"));
    EXPECT_EQ(interface_lookupinsertobj(gensym("message")), nullptr);
    EXPECT_EQ(keycommand_lookup(gensym("other"), gensym("n")), nullptr);
}

TEST_F(KeyCommands, ALaterDefinitionOfTheKeyReplacesTheEarlier)
{
    define("z", "patcher", "zoomkey", {"in"});
    define("z", "patcher", "hilitekey");
    const atom *entry = keycommand_lookup(gensym("patcher"), gensym("z"));
    ASSERT_NE(entry, nullptr);
    // The count falls from 1 to 0, so the argument "in" of the replaced definition does not
    // linger.
    EXPECT_EQ(atom_getlong(entry), 0);
    EXPECT_EQ(atom_getsym(entry + 2), gensym("hilitekey"));
}

TEST_F(KeyCommands, TheNamespaceDecidesWhichAreListedInKeyOrderIgnoringCase)
{
    // An insertion of a class that exists in "nobox" only, and one of a class that exists nowhere.
    define("b", "patcher", "insertobj", {"kc_probe"});
    define("K", "patcher", "keycommandmenu");
    define("a", "patcher", "zoomkey", {"out"});
    define("q", "patcher", "insertobj", {"no_such_class_anywhere"});
    define("h", "patcher", "hilitekey");
    keycommand_setinstructions(gensym("patcher"), gensym("K"), gensym("show the keys"));
    // Instructions for an undefined key are dropped and define nothing: "x" appears in no list
    // below.
    keycommand_setinstructions(gensym("patcher"), gensym("x"), gensym("never defined"));
    ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, class_new("kc_probe", nullptr, nullptr, sizeof(object), nullptr, 0)),
              0);
    struct Case {
        const char *name_space;
        std::vector<std::string> listed;
    };
    // Defined as b, K, a, q, h, the keys come back as a, b, h, K, q; plain byte order would put
    // "K" first. Only "box" lists hilitekey and the insertion of an unknown class, while "other"
    // lists no insertion at all.
    const Case cases[] = {
        {"box", {"a:", "b:", "h:", "K:show the keys", "q:"}},
        {"nobox", {"a:", "b:", "K:show the keys"}},
        {"other", {"a:", "K:show the keys"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.name_space, "patcher"), c.listed) << c.name_space;
    EXPECT_TRUE(listed("box", "unknown").empty());
    EXPECT_EQ(keycommand_instructions(gensym("patcher"), gensym("x")), nullptr);
}

}  // namespace
}  // namespace vorl::test

// The global object's key-command messages: "n" in the patcher context inserts a new object box and "m"
// a message box out of the box, a definition is stored per context and key and looked up with its
// arguments, any other key or context answers the empty symbol, and only a defined key keeps its
// instructions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "global_object.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

// The returned atom of a lookup message.
atom look_up(const char *message, const char *context, const char *key)
{
    atom args[2];
    atom_setsym(args, gensym(context));
    atom_setsym(args + 1, gensym(key));
    atom found;
    atom_setlong(&found, 99);
    object_method_typed(global_object(), gensym(message), 2, args, &found);
    return found;
}

atom look_up(const char *context, const char *key) { return look_up("lookupcommand", context, key); }

symbol *sym_of(atom a) { return atom_getsym(&a); }

// Built in: "n" inserts an object box, "m" a message box.
TEST_F(GlobalObject, LookupcommandAnswersTheDefinitionOfAKey)
{
    for (const auto &[key, box] : {std::pair{"n", "newobj"}, std::pair{"m", "message"}}) {
        const atom found = look_up("patcher", key);
        ASSERT_EQ(atom_gettype(&found), AT_OBJECT) << key;
        const auto *block = static_cast<const atom *>(atom_getobj(&found));
        EXPECT_EQ(atom_getlong(block), 1) << key;
        EXPECT_EQ(atom_getsym(block + 2), gensym("insertobj")) << key;
        EXPECT_EQ(atom_getsym(block + 3), gensym(box)) << key;
        EXPECT_EQ(interface_lookupinsertobj(gensym(box)), gensym(key));
    }
}

TEST_F(GlobalObject, LookupcommandAnswersTheEmptySymbolForAnUnknownKey)
{
    for (const auto &[context, key] : {std::pair{"patcher", "unbound"}, std::pair{"console", "n"}}) {
        const atom found = look_up(context, key);
        EXPECT_EQ(atom_gettype(&found), AT_SYMBOL) << context << " " << key;
        EXPECT_EQ(atom_getsym(&found), _common_symbols->s_empty) << context << " " << key;
    }
}

TEST_F(GlobalObject, DefinecommandStoresAnInsertionKeyInItsContextAndNamesItForItsClass)
{
    send("definecommand", {S("b"), S("patcher"), S("insertobj"), S("button")});
    const atom found = look_up("patcher", "b");
    ASSERT_EQ(found.type, AT_OBJECT);
    const auto *entry = static_cast<const atom *>(atom_getobj(&found));
    EXPECT_EQ(atom_getlong(entry), 1);
    EXPECT_EQ(atom_getsym(entry + 2), gensym("insertobj"));
    EXPECT_EQ(atom_getsym(entry + 3), gensym("button"));
    EXPECT_EQ(interface_lookupinsertobj(gensym("button")), gensym("b"));
    send("definecommand", {S("too"), S("few")});
    EXPECT_EQ(sym_of(look_up("few", "too")), gensym(""));
}

TEST_F(GlobalObject, InstructionsAreKeptOnlyForADefinedKey)
{
    send("definecommandinstructions", {S("patcher"), S("z"), S("zoom in")});
    EXPECT_EQ(sym_of(look_up("lookupcommandinstructions", "patcher", "z")), gensym(""));
    send("definecommand", {S("z"), S("patcher"), S("zoomkey"), S("in")});
    send("definecommandinstructions", {S("patcher"), S("z"), S("zoom in")});
    EXPECT_EQ(sym_of(look_up("lookupcommandinstructions", "patcher", "z")), gensym("zoom in"));
}

}  // namespace
}  // namespace vorl::test

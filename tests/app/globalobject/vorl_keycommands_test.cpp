// The global object's key-command lookup: "n" in the patcher context inserts a new object box before
// any start-up file defines it; any other key or context answers the empty symbol.
#include <gtest/gtest.h>

#include "global_object.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

using vorl::test::GlobalObject;
using vorl::test::global_object;

atom look_up(const char *context, const char *key)
{
    atom found;
    atom_setlong(&found, 99);
    atom context_and_key[2];
    atom_setsym(context_and_key, gensym(context));
    atom_setsym(context_and_key + 1, gensym(key));
    object_method_typed(global_object(), gensym("lookupcommand"), 2, context_and_key, &found);
    return found;
}

TEST_F(GlobalObject, LookupcommandAnswersTheDefinitionOfAKey)
{
    const atom found = look_up("patcher", "n");
    ASSERT_EQ(atom_gettype(&found), AT_OBJECT);
    const auto *block = static_cast<const atom *>(atom_getobj(&found));
    EXPECT_EQ(atom_getlong(block), 1);
    EXPECT_EQ(atom_getsym(block + 2), gensym("insertobj"));
    EXPECT_EQ(atom_getsym(block + 3), gensym("newobj"));
}

TEST_F(GlobalObject, LookupcommandAnswersTheEmptySymbolForAnUnknownKey)
{
    for (const auto &[context, key] : {std::pair{"patcher", "uc_undefined"}, std::pair{"console", "n"}}) {
        const atom found = look_up(context, key);
        EXPECT_EQ(atom_gettype(&found), AT_SYMBOL) << context << " " << key;
        EXPECT_EQ(atom_getsym(&found), _common_symbols->s_empty) << context << " " << key;
    }
}

}  // namespace

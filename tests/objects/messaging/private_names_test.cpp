// Names that hold hooks and values ("##" at both ends): every box and message that takes an object by
// name refuses such a name's thing without reading it, while a receive and a send of a private name
// nothing else holds still pass messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using vorl::test::sym_atom;

// A flag bound as a hook is: eight bytes, smaller than an object's header, so reading it as an object
// reads past it.
long s_hook_flag = 0;

class PrivateNames : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        hook->thing = &s_hook_flag;
    }
    void TearDown() override
    {
        hook->thing = nullptr;
        BuiltinPatcherRun::TearDown();
    }

    static long errors_saying(const std::string &text)
    {
        long count = 0;
        for (const ConsoleLine &line : console())
            count += line.kind == 1 && line.text == text ? 1 : 0;
        return count;
    }

    symbol *const hook = gensym("##vorl_test_hook##");
};

TEST_F(PrivateNames, BoxesAndMessagesNamingAHookLeaveItUnread)
{
    object *patcher = load("objects/messaging/private_names.vorlpat");
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(errors_saying("##vorl_test_hook##: already exists"), 2) << "the send and the receive";

    clear_console();
    object_method(named(patcher, "grab"), _common_symbols->s_bang);
    std::vector<atom> to_hook{sym_atom("##vorl_test_hook##")};
    object_method_typed(named(patcher, "pack"), gensym("send"), 1, to_hook.data(), nullptr);
    for (const char *trade : {"pull_from_coll", "push_to_coll"})
        object_method_typed(named(patcher, "dict"), gensym(trade), 1, to_hook.data(), nullptr);
    EXPECT_EQ(errors_saying("##vorl_test_hook## is not a valid coll reference"), 2);

    binbuf *message = binbuf_new();
    char text[] = "; ##vorl_test_hook## bang";
    char *texts[] = {text};
    binbuf_text(message, texts, static_cast<long>(sizeof text - 1));
    binbuf_eval(message, 0, nullptr, nullptr);
    object_free(message);
    EXPECT_EQ(errors_saying("##vorl_test_hook##: no such object"), 1);
    EXPECT_EQ(s_hook_flag, 0);
}

TEST_F(PrivateNames, ASendAndAReceiveOfAFreePrivateNameStillTalk)
{
    object *patcher = load("objects/messaging/private_names.vorlpat");
    ASSERT_NE(patcher, nullptr);
    clear_console();
    object_method(named(patcher, "freesend"), _common_symbols->s_bang);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("heard", "bang")});
}

}  // namespace

// The message box in loaded patchers: "5" banged into "+ 1" prints 6; its atoms go out on a bang, a
// number or a list standing for $1 and on, a leading word as the selector, and after a semicolon to the
// receiver named; "set" replaces them and sends nothing; typed text becomes its atoms; the box is saved
// with its atoms as "text".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/outside/message_box.h"
#include "patcher/boxes/jbox_textfield.h"
#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/kept_textfield.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

class MessageBox : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        kept_textfield_up();  // what the box shows, and what is typed into it
        objects::message_box_initclass();
        patcher = load("objects/outside/message.vorlpat");
        ASSERT_NE(patcher, nullptr);
        m = named(patcher, "m");
        ASSERT_NE(m, nullptr);
        clear_console();
    }
    // Sends the message a text makes: its first word the selector.
    static void send(object *x, const char *text)
    {
        long ac = 0;
        atom *av = nullptr;
        ASSERT_EQ(atom_setparse(&ac, &av, text), 0);
        if (atom_gettype(av) == AT_SYMBOL)
            object_method_typed(x, atom_getsym(av), ac - 1, av + 1, nullptr);
        else
            object_method_typed(x, ac == 1 ? _common_symbols->s_int : _common_symbols->s_list, ac, av, nullptr);
        sysmem_freeptr(av);
    }
    object *patcher = nullptr;
    object *m = nullptr;
};

TEST_F(MessageBox, FiveBangedIntoPlusOnePrintsSix)
{
    EXPECT_EQ(object_classname(named(patcher, "five")), gensym("message"));
    object_method(named(patcher, "five"), _common_symbols->s_bang);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("print", "6")}));
}

struct SendCase {
    const char *name;
    const char *contents;  // what "set" gives the box
    const char *sent;      // the message sent to it
    std::vector<ConsoleLine> printed;
};

class MessageBoxSends : public MessageBox, public testing::WithParamInterface<SendCase> {};

TEST_P(MessageBoxSends, WhatGoesOut)
{
    send(m, (std::string("set ") + GetParam().contents).c_str());
    EXPECT_TRUE(console().empty()) << "set sends nothing";
    send(m, GetParam().sent);
    EXPECT_EQ(console(), GetParam().printed);
}

const SendCase kSends[] = {
    {"BangSendsANumber", "5", "bang", {posted("out", "5")}},
    {"BangSendsAList", "1 2.5 3", "bang", {posted("out", "1 2.5 3")}},
    {"ALeadingWordIsTheSelector", "volume 2", "bang", {posted("out", "volume 2")}},
    {"AnIntStandsForDollarOne", "hello $1", "7", {posted("out", "hello 7")}},
    {"AFloatStandsForDollarOne", "$1", "float 2.5", {posted("out", "2.5")}},
    {"AListFillsTheDollarArguments", "$2 $1 $3", "3 4 5", {posted("out", "4 3 5")}},
    {"AMissingArgumentIsZero", "$1 $9", "bang", {posted("out", "0 0")}},
    {"ASemicolonStartsAMessageToTheReceiverNamed", "1 2 \\; r1 $1", "9",
     {posted("out", "1 2"), posted("r1", "9")}},
    {"SetInsideTheTextGoesOut", "set 3", "bang", {posted("out", "set 3")}},
    {"NothingHeldSendsNothing", "", "bang", {}},
};

INSTANTIATE_TEST_SUITE_P(Message, MessageBoxSends, testing::ValuesIn(kSends),
                         [](const auto &test) { return std::string(test.param.name); });

// What the box shows and saves, from set and from typing: the atoms' text under "text".
TEST_F(MessageBox, SetAndTypedTextAreShownAndSavedAsText)
{
    auto *box = reinterpret_cast<t_jbox *>(m);
    const auto saved_text = [&] {
        _dictionary *d = dictionary_new();
        jbox_appendtodictionary(box, d);
        const char *text = nullptr;
        dictionary_getstring(d, _common_symbols->s_text, &text);
        const std::string copy = text ? text : "<none>";
        object_free(d);
        return copy;
    };
    send(m, "set hello $1 world");
    EXPECT_STREQ(interface_textfield_gettext(jbox_get_textfield(box)), "hello $1 world");
    EXPECT_EQ(saved_text(), "hello $1 world");

    interface_textfield_settext(jbox_get_textfield(box), "typed 4; r1 8");
    object_method(m, _common_symbols->s_enter);
    EXPECT_EQ(saved_text(), "typed 4;\rr1 8") << "a semicolon ends its line, as message text is written";
    send(m, "bang");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("out", "typed 4"), posted("r1", "8")}));
}

}  // namespace
}  // namespace vorl::test

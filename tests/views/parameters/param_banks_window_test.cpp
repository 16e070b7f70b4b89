// The banks window on the program's own display: unnamed banks named by their place, a slot emptied by
// "--", placeholder banks drawn disabled until edited, banks added after the selected one and the
// selected ones removed, undo and redo in the patcher's view, and the runtime target's direct edits.
#include <gtest/gtest.h>

#include "param_windows_fixture.h"
#include "kernel/core/init.h"
#include "vorl/commonsyms.h"
#include "parameters/hub/param_banks_list.h"
#include "vorl/command.h"
#include "vorl/core.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace vp = vorl::views::parameters;

// Drives the banks window without a mouse: edits go to the table as messages, commands go to the
// window, and the results are read back as cell texts. The helpers that change something call
// settle() before they return, so a test can read the rows straight away.
class ParamBanksShown : public ParamWindows {
protected:
    t_param_banks_window *banks_window(object *p)
    {
        object_method(&hub_of(p)->ob, gensym("showbankswindow"));
        settle();
        // The hub holds the window in its own field, which is read only after the message has been
        // handled and the display has settled.
        return reinterpret_cast<t_param_banks_window *>(hub_of(p)->banks_window);
    }
    // An index of -1 appends, which with_banks uses to keep the names in order. An index past the
    // end fills the gap with a placeholder bank. The answer is a result code, 0 on success, and
    // not the new bank's position.
    static long newbank(object *p, long index, const char *name)
    {
        return reinterpret_cast<long>(object_method(&hub_of(p)->ob, gensym("newbank"), nullptr,
                                                    reinterpret_cast<void *>(index), gensym(name), nullptr, nullptr));
    }
    static t_jdataview *dv(t_param_banks_window *w) { return w->table->head.dv; }
    static std::string cell(t_param_banks_window *w, const char *column, void *row)
    {
        char text[256];
        jdataview_getcelltext(dv(w), gensym(column), row, text, sizeof text);
        return text;
    }
    // The rows' names in their order, each with its first slot.
    static std::vector<std::string> shown(t_param_banks_window *w)
    {
        std::vector<std::string> out;
        // The row list ends with a null entry and may itself be null. The array is the caller's to
        // free; the rows in it stay with the view.
        void **all = jdataview_getallrows(dv(w));
        for (void **row = all; row && *row; ++row)
            out.push_back(cell(w, "bankname", *row) + ":" + cell(w, "param1", *row));
        sysmem_freeptr(all);
        return out;
    }
    static void *row_of(t_param_banks_window *w, long position)
    {
        // Turns a position in the first section, counted from 0, into the row's id. Adding or
        // removing a bank shifts positions, so the tests look the row up again for each use and do
        // not keep an id.
        return jdataview_id2row(dv(w), jdataview_getnthsection(dv(w), 0), position);
    }
    static void edit(t_param_banks_window *w, const char *column, long position, const char *value)
    {
        atom a;
        atom_setsym(&a, gensym(value));
        // Sends the value as the table's own message for a changed cell: column, row, a count of
        // one atom, and the atom.
        object_method(&w->table->head.box.b_ob, gensym("banks_setvalue"), gensym(column), row_of(w, position),
                      reinterpret_cast<void *>(1L), &a);
        settle();
    }
    static long command(t_param_banks_window *w, const char *name)
    {
        atom result{};
        const long answer = object_handlecommand(&w->ob, gensym(name), 0, nullptr, &result);
        settle();
        return answer;
    }
    static bool drawn_disabled(t_param_banks_window *w, long position)
    {
        t_jrgba disabled{}, shown_colour{};
        jcolor_getcolor(gensym("inspector_disabled_text"), &disabled, nullptr);
        jdataview_getcelltextcolor(dv(w), gensym("bankname"), row_of(w, position), &shown_colour);
        // Compares red, green and blue and leaves alpha out, so a row counts as disabled by its
        // hue alone.
        return shown_colour.red == disabled.red && shown_colour.green == disabled.green &&
               shown_colour.blue == disabled.blue;
    }
    // A patcher of parameters a and b, shown (its view undoes), with the banks named, in order.
    object *with_banks(std::initializer_list<const char *> names)
    {
        object *p = patcher_of({param_box(1, "a"), param_box(2, "b")});
        // The patcher needs an open view, because the window's undo and redo are carried out
        // there.
        object_method(p, _common_symbols->s_vis);
        settle();
        object *hub = &hub_of(p)->ob;
        // Removes whatever banks the hub starts with. The first one is deleted each time, as the
        // ones behind it move down, until the count reaches 0.
        while (param_banks_getbankcount(hub) > 0)
            object_method(hub, gensym("deletebank"), nullptr, reinterpret_cast<void *>(0L));
        for (const char *name : names)
            newbank(p, -1, name);
        return p;
    }
    object *four_banks() { return with_banks({"A", "B", "C", "D"}); }
};

TEST_F(ParamBanksShown, UnnamedBanksTakeTheirPlaceAsNameAndPlaceholdersAreDrawnDisabledUntilEdited)
{
    object *p = with_banks({""});
    // With one bank present, index 2 leaves position 1 open. The call therefore makes two banks,
    // the placeholder at 1 and the asked-for one at 2, and three rows are shown.
    ASSERT_EQ(newbank(p, 2, ""), 0);
    t_param_banks_window *w = banks_window(p);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->table, nullptr);
    // The names are made from the row's place, counted from 1, and "-" is the text of an empty
    // slot.
    EXPECT_EQ(shown(w), (std::vector<std::string>{"Bank 1:-", "Bank 2:-", "Bank 3:-"}));
    EXPECT_FALSE(drawn_disabled(w, 0));
    EXPECT_TRUE(drawn_disabled(w, 1)) << "the placeholder filling the gap";
    edit(w, "bankname", 1, "Mix");
    edit(w, "param1", 2, "a");
    EXPECT_EQ(shown(w), (std::vector<std::string>{"Bank 1:-", "Mix:-", "Bank 3:a"}));
    EXPECT_FALSE(drawn_disabled(w, 1)) << "edited, no longer a placeholder";
    // Choosing "--" empties the slot, which then shows "-" again. Clearing the name likewise
    // brings back the name made from the place.
    edit(w, "param1", 2, "--");
    edit(w, "bankname", 1, "");
    EXPECT_EQ(shown(w), (std::vector<std::string>{"Bank 1:-", "Bank 2:-", "Bank 3:-"}));
}

TEST_F(ParamBanksShown, AddBankFollowsTheSelectedBankAndRemoveBankTakesExactlyTheSelected)
{
    object *p = four_banks();
    t_param_banks_window *w = banks_window(p);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shown(w), (std::vector<std::string>{"A:-", "B:-", "C:-", "D:-"}));
    EXPECT_EQ(object_commandenabled(&w->ob, gensym("removebank")), 0) << "nothing selected";
    jdataview_selectrow(dv(w), row_of(w, 1), 1);
    settle();
    EXPECT_EQ(object_commandenabled(&w->ob, gensym("removebank")), 1);
    command(w, "addbank");
    // B was selected at position 1, so the new bank goes to position 2 and is shown as "Bank 3". C
    // and D move down but keep their own names.
    EXPECT_EQ(shown(w), (std::vector<std::string>{"A:-", "B:-", "Bank 3:-", "C:-", "D:-"}));
    // With no bank selected there is nothing to insert after, and the new bank goes to the end.
    jdataview_selectnone(dv(w));
    command(w, "addbank");
    EXPECT_EQ(shown(w), (std::vector<std::string>{"A:-", "B:-", "Bank 3:-", "C:-", "D:-", "Bank 6:-"}));
    jdataview_selectrow(dv(w), row_of(w, 3), 1);
    // The last argument of 0 adds to the selection where 1 starts a new one, so A and C are now
    // selected together, with two unselected banks between them.
    jdataview_selectrow(dv(w), row_of(w, 0), 0);
    settle();
    command(w, "removebank");
    // The unnamed banks are renumbered by their new places: the former "Bank 3" is now second and
    // the former "Bank 6" fourth.
    EXPECT_EQ(shown(w), (std::vector<std::string>{"B:-", "Bank 2:-", "D:-", "Bank 4:-"}));
}

TEST_F(ParamBanksShown, UndoAndRedoGoToThePatchersView)
{
    object *p = four_banks();
    t_param_banks_window *w = banks_window(p);
    ASSERT_NE(w, nullptr);
    jdataview_selectrow(dv(w), row_of(w, 0), 1);
    settle();
    command(w, "addbank");
    ASSERT_EQ(shown(w).size(), 5u);
    EXPECT_EQ(object_commandenabled(&w->ob, gensym("undo")), 1);
    // The command is given to the banks window, but the step it takes back belongs to the patcher.
    // The new bank must disappear from the table as well.
    command(w, "undo");
    EXPECT_EQ(shown(w), (std::vector<std::string>{"A:-", "B:-", "C:-", "D:-"}));
    EXPECT_EQ(object_commandenabled(&w->ob, gensym("redo")), 1);
    command(w, "redo");
    // Redo puts the bank back behind A and not at the end, so its place makes it "Bank 2".
    EXPECT_EQ(shown(w), (std::vector<std::string>{"A:-", "Bank 2:-", "B:-", "C:-", "D:-"}));
}

TEST_F(ParamBanksShown, TheRuntimeTargetStoresAnEditDirectly)
{
    object *p = with_banks({""});
    // The call gives back the flags it replaces. They are kept and restored at the end, so that
    // later tests run with the target they expect.
    const int editor = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    t_param_banks_window *w = banks_window(p);
    ASSERT_NE(w, nullptr);
    edit(w, "bankname", 0, "Live");
    edit(w, "param1", 0, "a");
    // Asks the hub itself, since the table could show the new text without the bank having been
    // changed. Comparing the symbols is enough, as gensym gives the same symbol for the same text.
    EXPECT_EQ(param_banks_getbankname(&hub_of(p)->ob, 0), gensym("Live"));
    EXPECT_EQ(shown(w), (std::vector<std::string>{"Live:a"}));
    vorl_target_flags_exchange(editor);
}

}  // namespace
}  // namespace vorl::test

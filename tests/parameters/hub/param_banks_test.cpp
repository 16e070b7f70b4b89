// A hub's banks of eight parameter names: made from the mapping indices when none are saved (and then
// saved), read back as ordinary banks, placed and renumbered by "newbank", edited in both argument
// forms, reported where a slot names no automatable parameter, answered by the getters with their
// defaults, replaced whole through "parameterbanks_state", told to the plug device after each runtime
// change, and recorded as undoable edits in the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "kernel/core/init.h"
#include "patcher/controller/jpatchercontroller.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/core_double.h"
#include "support/kernel/dictionary_keys.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

// A leading digit decides the kind: "3" becomes an integer atom and everything else, "-" included,
// a symbol. So {"3", "Gain"} yields the index and name pair form of an edit, while {"Gain", "Pan"}
// yields the plain list form. A negative number would come out as a symbol, since its first
// character is the sign.
std::vector<atom> bank_atoms(std::initializer_list<const char *> names)
{
    std::vector<atom> out;
    for (const char *n : names) {
        atom a;
        if (n[0] >= '0' && n[0] <= '9')
            atom_setlong(&a, std::atol(n));
        else
            atom_setsym(&a, gensym(n));
        out.push_back(a);
    }
    return out;
}

// Runs each test under the runtime target unless the test switches to the editor itself. The
// helpers turn short text into hub messages and the hub's banks back into one line of text, so
// that a whole set of banks can be compared at once.
class HubBanks : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The exchange hands back the flags that were in force, which TearDown needs to put the
        // target back.
        flags_ = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    }
    void TearDown() override
    {
        // Restores the flags from before SetUp, whatever the test itself switched to, so that a
        // test that moved to the editor does not change the target for the next one.
        vorl_target_flags_exchange(flags_);
        HubFixture::TearDown();
    }
    // Gain and Pan (numbers), Label (a blob) and Spare, each with the mapping index given.
    object *mixer(long gain_map = 0, long pan_map = 0, long spare_map = 0)
    {
        const auto mapped = [](long m) { return ",\"parameter_mapping_index\":" + std::to_string(m); };
        // Box "c" is the one parameter of type 3 and carries no mapping index; the edit tests use
        // it as the name that a bank must refuse.
        return patcher_of(param_box("a", "Gain", mapped(gain_map)) + "," + param_box("b", "Pan", mapped(pan_map)) +
                          "," + param_box("c", "Label", R"(,"parameter_type":3)") + "," +
                          param_box("d", "Spare", mapped(spare_map)));
    }
    static object *hub(object *p) { return &hub_of(p)->ob; }
    static long send(object *p, const char *message, long index, const char *name,
                     std::initializer_list<const char *> slots, object *caller = nullptr)
    {
        // The atoms are a local vector because the message receives a bare pointer and a count;
        // they stay alive until the call has returned. Index and count travel as pointer-sized
        // integers, and so does the result, read back as a long.
        auto atoms = bank_atoms(slots);
        return reinterpret_cast<long>(object_method(hub(p), gensym(message), caller, reinterpret_cast<void *>(index),
                                                    name ? gensym(name) : nullptr,
                                                    reinterpret_cast<void *>(static_cast<long>(atoms.size())),
                                                    atoms.data()));
    }
    // "[index name slot ... ]" for each bank, through the getters; "*" marks a placeholder.
    static std::string banks(object *p)
    {
        std::string text;
        // The count includes placeholders, so the loop also shows the gaps that "newbank" filled.
        const long count = reinterpret_cast<long>(object_method(hub(p), gensym("getbankcount")));
        for (long i = 0; i < count; ++i) {
            auto *name = static_cast<symbol *>(object_method(hub(p), gensym("getbankname"), reinterpret_cast<void *>(i)));
            std::vector<atom> names(8);
            object_method(hub(p), gensym("getbankparamnames"), reinterpret_cast<void *>(i), reinterpret_cast<void *>(8L),
                          names.data());
            text += "[" + std::to_string(i) + " " + name->name + " " + vorl::test::atoms_text(8, names.data());
            // The getters do not tell a placeholder from an ordinary empty bank, so the mark is
            // read from the hub's own bank list.
            text += (*hub_of(p)->banks)[static_cast<size_t>(i)].placeholder ? "*]" : "]";
        }
        return text;
    }
    // Saved as the editor saves (a runtime writes no patcher).
    static std::string saved_in_editor(object *p)
    {
        // The flags found here are put back after the save, so a test running as a runtime goes on
        // as one.
        const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        std::string text = saved(p);
        vorl_target_flags_exchange(flags);
        return text;
    }
    // Only banks of these names (empty slots).
    void only_banks(object *p, std::initializer_list<const char *> names)
    {
        std::string text = "{";
        long i = 0;
        for (const char *n : names) {
            // The counter has already moved on when the comma is decided: for {"zero", "one"} the
            // first pass has index "0" and i at 1, hence no comma, and the second has index "1"
            // and i at 2, hence one.
            const std::string index = std::to_string(i++);
            text += (i > 1 ? "," : "") + ("\"" + index + "\":{\"index\":" + index + ",\"name\":\"" + n +
                                          "\",\"parameters\":[\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\"]}");
        }
        set_state(p, parsed(text + "}"));
    }
    static void set_state(object *p, _dictionary *d)
    {
        atom a;
        atom_setobj(&a, d);
        object_attr_setvalueof(hub(p), gensym("parameterbanks_state"), 1, &a);
    }

    // The target flags as they were before SetUp, held for TearDown.
    int flags_ = 0;
};

TEST_F(HubBanks, WithoutSavedBanksTheMappingIndicesMakeThemAndTheSaveKeepsThem)
{
    // Mapping indices count from 1 and run on through banks of eight, with 0 meaning no place.
    // Index m lands in bank (m - 1) / 8, slot (m - 1) % 8: 3 gives bank 0 slot 2, 9 gives bank 1
    // slot 0, and 10 gives bank 1 slot 1. Bank 0 exists even when nothing maps to it.
    const struct {
        long gain, pan, spare;
        const char *banks;
    } cases[] = {
        {0, 0, 0, "[0  - - - - - - - -]"},
        {1, 3, 10, "[0  Gain - Pan - - - - -][1  - Spare - - - - - -]"},
        {9, 0, 0, "[0  - - - - - - - -][1  Gain - - - - - - -]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.banks);
        object *p = mixer(c.gain, c.pan, c.spare);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(banks(p), c.banks);
        _dictionary *document = parsed(saved_in_editor(p));
        _dictionary *params = vorl::test::dictionary_at(vorl::test::dictionary_at(document, "patcher"), "parameters");
        ASSERT_NE(params, nullptr);
        // The order of the keys is part of the check: the banks come after the parameters' own
        // entries and before the inherited short names.
        EXPECT_EQ(vorl::test::ordered_keys(params),
                  (std::vector<std::string>{"a", "b", "c", "d", "parameterbanks", "inherited_shortname"}));
        _dictionary *first = vorl::test::dictionary_at(vorl::test::dictionary_at(params, "parameterbanks"), "0");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(vorl::test::ordered_keys(first), (std::vector<std::string>{"index", "name", "parameters"}));
        free_patcher(p);
    }
}

TEST_F(HubBanks, SavedBanksComeBackOrdinaryAndBadEntriesAreSkipped)
{
    object *p = mixer();
    // The hub starts with its one empty bank 0, so asking for index 2 leaves a gap at 1, which is
    // filled by a placeholder.
    EXPECT_EQ(send(p, "newbank", 2, "two", {"Pan"}), 0);
    const std::string made = banks(p);
    EXPECT_EQ(made, "[0  - - - - - - - -][1  - - - - - - - -*][2 two Pan - - - - - - -]");
    // The saved text, with one entry that lacks its name.
    std::string text = saved_in_editor(p);
    const std::string banks_key = "\"parameterbanks\"";
    ASSERT_NE(text.find(banks_key), std::string::npos);
    // The first brace after the key opens the dictionary of banks, so the extra entry goes in
    // front of the saved ones. Its trailing comma is valid because banks 0 to 2 follow it.
    text.insert(text.find('{', text.find(banks_key)) + 1,
                R"("7":{"index":7,"parameters":["Gain","-","-","-","-","-","-","-"]},)");
    object *back = from_text(text);
    ASSERT_NE(back, nullptr);
    // The mark on bank 1 is gone, since the placeholder state does not survive a save. The
    // nameless entry adds nothing either: its index 7 does not stretch the list to eight banks.
    EXPECT_EQ(banks(back), "[0  - - - - - - - -][1  - - - - - - - -][2 two Pan - - - - - - -]");
}

TEST_F(HubBanks, NewBanksArePlacedRenumberedAndToldToTheDevice)
{
    struct Case {
        const char *what;
        long index;
        const char *banks;
    };
    const Case cases[] = {
        {"past the end: the gap is filled", 5,
         "[0 zero - - - - - - - -][1 one - - - - - - - -][2  - - - - - - - -*][3  - - - - - - - -*]"
         "[4  - - - - - - - -*][5 new Gain - - - - - - -]"},
        {"at a real bank: it and the later ones move up", 1,
         "[0 zero - - - - - - - -][1 new Gain - - - - - - -][2 one - - - - - - - -]"},
        {"at -1: after the last", -1, "[0 zero - - - - - - - -][1 one - - - - - - - -][2 new Gain - - - - - - -]"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        object *p = mixer();
        vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "vorltilde_plugdevice");
        // The patcher's parameters were made before this device, so the test puts the device into
        // the hub by hand.
        hub_of(p)->plug_device = &device->ob;
        only_banks(p, {"zero", "one"});
        // Setting the state may have queued news of its own. The queue is drained before the
        // record is cleared; the other way round, that news would arrive later and be counted with
        // the news from "newbank".
        drain_queue();
        device->told->clear();
        EXPECT_EQ(send(p, "newbank", k.index, "new", {"Gain"}), 0);
        EXPECT_EQ(banks(p), k.banks);
        EXPECT_TRUE(device->told->empty()) << "told later, on the main thread's queue";
        drain_queue();
        // The whole list is compared, so one new bank must give exactly one message, even where
        // gaps were filled or later banks renumbered.
        EXPECT_EQ(*device->told, std::vector<std::string>{"bankschanged"});
        free_patcher(p);
    }
    object *p = mixer();
    EXPECT_EQ(send(p, "newbank", 3, "three", {}), 0);
    // A placeholder is replaced where it stands, so "three" keeps index 3. An ordinary bank at
    // that index would have moved up instead, as in the second case above.
    EXPECT_EQ(send(p, "newbank", 2, "two", {}), 0) << "over a placeholder";
    EXPECT_EQ(banks(p), "[0  - - - - - - - -][1  - - - - - - - -*][2 two - - - - - - - -][3 three - - - - - - - -]");
    EXPECT_EQ(send(p, "newbank", 0, nullptr, {}), -1) << "a bank needs a name";
}

TEST_F(HubBanks, EditsKeepWhatTheyDoNotNameAndReportBadSlots)
{
    object *p = mixer();
    only_banks(p, {"Mix"});
    // Slots that begin with a symbol are a plain list, filled from slot 0. This gives Gain Pan
    // Pan, the starting point for the cases below.
    EXPECT_EQ(send(p, "editbank", 0, "-", {"Gain", "Pan", "Pan"}), 0);
    vorl::test::core_double().clear();
    struct Case {
        const char *what;
        const char *name;
        std::vector<const char *> slots;
        const char *banks;
        std::vector<std::string> posted;
    };
    // The cases build on one another, so their order matters. The first writes two slots over Gain
    // Pan Pan and leaves the third. The second sets slot 3, then stops at 9, so the Pan after it
    // is never placed. The third empties slots 0 and 1, as neither name can be used. The last
    // changes nothing.
    const std::vector<Case> cases = {
        {"\"-\" keeps the name", "-", {"Pan", "Gain"}, "[0 Mix Pan Gain Pan - - - - -]", {}},
        {"pairs stop at a slot out of range", "Pairs", {"3", "Gain", "9", "Pan"}, "[0 Pairs Pan Gain Pan Gain - - - -]",
         {"edit bank: bad argument, index must be between 0 and 7"}},
        {"a blob is reported and dropped", "-", {"Label", "Nothing"}, "[0 Pairs - - Pan Gain - - - -]",
         {"parameter 'Label' cannot be automated (nor in a bank)", "parameter 'Nothing' not found"}},
        {"a pair's name must be a symbol", "-", {"4", "5"}, "[0 Pairs - - Pan Gain - - - -]",
         {"edit bank: bad argument, expected symbol, got int"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        vorl::test::core_double().clear();
        auto atoms = bank_atoms({});
        // The slots are held in a vector, which the send helper does not take, so the atoms are
        // gathered one at a time and the message is sent directly.
        for (const char *s : k.slots)
            atoms.push_back(bank_atoms({s})[0]);
        // An edit with bad slots still returns 0; the trouble shows in the posted texts alone.
        EXPECT_EQ(reinterpret_cast<long>(object_method(hub(p), gensym("editbank"), nullptr, reinterpret_cast<void *>(0L),
                                                       gensym(k.name), reinterpret_cast<void *>(atoms.size()),
                                                       atoms.data())),
                  0);
        EXPECT_EQ(banks(p), k.banks);
        EXPECT_EQ(vorl::test::posted_texts(), k.posted);
    }
    vorl::test::core_double().clear();
    EXPECT_EQ(send(p, "editbank", 4, "x", {}), -1);
    EXPECT_EQ(send(p, "editbank", -1, "x", {}), -1);
    EXPECT_EQ(send(p, "deletebank", -1, nullptr, {}), -1);
    EXPECT_EQ(send(p, "deletebank", 3, nullptr, {}), 0) << "missing, yet 0 under the runtime target";
    // Two texts for four calls: the calls with index -1 return -1 without posting anything.
    EXPECT_EQ(vorl::test::posted_texts(), (std::vector<std::string>{"cannot edit missing bank 4",
                                                                    "cannot delete missing bank 3"}));
    // The getters: defaults past the eighth slot and for a missing bank.
    std::vector<atom> names(10);
    // Filled with 7 beforehand, so that each -1 found afterwards must have been written by the
    // getter.
    std::vector<int> indices(10, 7);
    object_method(hub(p), gensym("getbankparamnames"), nullptr, reinterpret_cast<void *>(10L), names.data());
    object_method(hub(p), gensym("getbankparameters"), nullptr, reinterpret_cast<void *>(10L), indices.data());
    EXPECT_EQ(vorl::test::atoms_text(10, names.data()), "- - Pan Gain - - - - - -");
    // Each number is the parameter's index in the hub, in the order of the boxes: Pan is 1 and
    // Gain is 0. A slot without a parameter reads -1.
    EXPECT_EQ(indices, (std::vector<int>{-1, -1, 1, 0, -1, -1, -1, -1, -1, -1}));
    // The buffer still holds Pan and Gain from bank 0, so a row of dashes shows that the getter
    // overwrites all ten atoms for a bank that does not exist.
    object_method(hub(p), gensym("getbankparamnames"), reinterpret_cast<void *>(6L), reinterpret_cast<void *>(10L),
                  names.data());
    EXPECT_EQ(vorl::test::atoms_text(10, names.data()), "- - - - - - - - - -");
    EXPECT_EQ(static_cast<symbol *>(object_method(hub(p), gensym("getbankname"), reinterpret_cast<void *>(6L))),
              gensym(""));
    // Deleting renumbers; the first bank cannot be deleted when there is none.
    EXPECT_EQ(send(p, "newbank", -1, "b", {}), 0);
    EXPECT_EQ(send(p, "newbank", -1, "c", {}), 0);
    // With "b" at 1 and "c" at 2, removing bank 0 moves both down by one. The two deletions that
    // follow therefore use index 0 again and leave the hub with no banks.
    EXPECT_EQ(send(p, "deletebank", 0, nullptr, {}), 0);
    EXPECT_EQ(banks(p), "[0 b - - - - - - - -][1 c - - - - - - - -]");
    EXPECT_EQ(send(p, "deletebank", 0, nullptr, {}), 0);
    EXPECT_EQ(send(p, "deletebank", 0, nullptr, {}), 0);
    vorl::test::core_double().clear();
    EXPECT_EQ(send(p, "deletebank", 0, nullptr, {}), 0);
    // With no banks left, index 0 gets a text of its own instead of the "missing bank" one, and
    // the result is still 0.
    EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{"cannot delete Best of Bank"});
}

TEST_F(HubBanks, TheStateReplacesEveryBankEvenBeforeThereWereAny)
{
    object *p = mixer(1);
    _dictionary *state = parsed(R"({"0":{"index":0,"name":"A","parameters":["Pan","-","-","-","-","-","-","-"]},)"
                                R"("1":{"index":1,"name":"B","parameters":["Gain","-","-","-","-","-","-","-"]}})");
    // No getter has run yet. Gain's mapping index 1 would by itself make a bank holding Gain, but
    // that bank does not appear beside or beneath the two from the state.
    set_state(p, state);
    EXPECT_EQ(banks(p), "[0 A Pan - - - - - - -][1 B Gain - - - - - - -]");
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(hub(p), gensym("parameterbanks_state"), &ac, &av), 0);
    ASSERT_EQ(ac, 1);
    auto *got = static_cast<_dictionary *>(atom_getobj(av));
    EXPECT_EQ(vorl::test::ordered_keys(got), (std::vector<std::string>{"0", "1"}));
    // The getter hands over both the dictionary and the atom array, so the caller frees each: the
    // dictionary as an object, the array as plain memory.
    object_free(got);
    sysmem_freeptr(av);
    atom nothing;
    atom_setlong(&nothing, 3);
    // A number in place of a dictionary is refused, and the refusal must leave the present banks
    // as they were, which the next line checks.
    EXPECT_NE(object_attr_setvalueof(hub(p), gensym("parameterbanks_state"), 1, &nothing), 0);
    EXPECT_EQ(banks(p), "[0 A Pan - - - - - - -][1 B Gain - - - - - - -]");
}

TEST_F(HubBanks, InTheEditorChangesAreUndoableEditsOfTheCallersPatcher)
{
    // Switched before the patcher is made, so that patcher and hub live under the editor target
    // from the start. TearDown puts the old flags back.
    vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    object *p = mixer(1);
    object *caller = object_of(p, "a");
    object *controller = jpatcher_get_controller(p);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -]");
    EXPECT_EQ(send(p, "newbank", -1, "added", {"Pan"}, caller), 0);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -][1 added Pan - - - - - - -]");
    // One message changes the name and slot 1 together, and the single undo below takes both back.
    EXPECT_EQ(send(p, "editbank", 0, "first", {"1", "Pan"}, caller), 0);
    EXPECT_EQ(banks(p), "[0 first Gain Pan - - - - - -][1 added Pan - - - - - - -]");
    // The refused edit leaves no undo step behind: the undo that follows reverts the earlier edit
    // made with a caller.
    EXPECT_EQ(send(p, "editbank", 0, "first", {}), -1) << "an edit needs its caller";
    jpatchercontroller_undo(controller);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -][1 added Pan - - - - - - -]");
    jpatchercontroller_undo(controller);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -]") << "exactly the bank added";
    jpatchercontroller_redo(controller);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -][1 added Pan - - - - - - -]");
    // Unlike an edit, a deletion goes through without a caller. The bank after it moves down to 0,
    // and the undo restores the deleted bank and the numbering together.
    EXPECT_EQ(send(p, "deletebank", 0, nullptr, {}), 0) << "the hub's own patcher records it";
    EXPECT_EQ(banks(p), "[0 added Pan - - - - - - -]");
    jpatchercontroller_undo(controller);
    EXPECT_EQ(banks(p), "[0  Gain - - - - - - -][1 added Pan - - - - - - -]");
}

}  // namespace

// The controller's parameter bank and mapping edits over a parameters table that keeps banks and
// mappings in memory: what each edit changes, what undo puts back, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

struct Bank {
    std::string name;
    // Kept at 8 entries wherever a bank is made, because fill writes by index and never resizes.
    std::vector<std::string> slots;  // 8
};

// Banks of 8 slots, set from symbol atoms in order; mappings by their "name" key with their "value".
class ParametersDouble : public interface_parameters {
public:
    long bankcount(object *) override { return static_cast<long>(banks.size()); }
    symbol *bankname(object *, long index) override
    {
        // An index outside the table gives nullptr instead of a symbol, so a caller can tell a
        // missing bank from one with an empty name.
        return valid(index) ? gensym(banks[static_cast<size_t>(index)].name.c_str()) : nullptr;
    }
    long bankparamnames(object *, long index, long count, atom *names) override
    {
        if (!valid(index))
            return 0;
        const auto &slots = banks[static_cast<size_t>(index)].slots;
        // Takes the smaller of the caller's room and the bank's slots, so the caller's array is
        // not overrun; the return value is how many atoms were written.
        const long n = std::min(count, static_cast<long>(slots.size()));
        for (long i = 0; i < n; ++i)
            atom_setsym(names + i, gensym(slots[static_cast<size_t>(i)].c_str()));
        return n;
    }
    long newbank(object *, object *, long index, symbol *name, long count, atom *params) override
    {
        // Every slot starts as "-", so slots without an argument still show in the text: two names
        // x and y give "x y - - - - - -".
        Bank b{name->name, std::vector<std::string>(8, "-")};
        fill(b, count, params);
        // A negative index or one past the end appends. With one bank, -1 becomes 1 and lands
        // after it, while 0 stays 0 and pushes the existing bank to position 1.
        const long at = index < 0 || index > static_cast<long>(banks.size()) ? static_cast<long>(banks.size()) : index;
        banks.insert(banks.begin() + at, b);
        return 0;
    }
    long editbank(object *, object *, long index, symbol *name, long count, atom *params) override
    {
        if (!valid(index))
            return -1;
        Bank &b = banks[static_cast<size_t>(index)];
        // The name "-" means keep the current name; any other text replaces it.
        if (std::string(name->name) != "-")
            b.name = name->name;
        // Only the first count slots are overwritten. The rest keep what they had, unlike in
        // newbank, where they read "-".
        fill(b, count, params);
        return 0;
    }
    long deletebank(object *, object *, long index) override
    {
        // This -1 is the refusal that the missing-bank check relies on when it deletes index 5
        // from a table of one.
        if (!valid(index))
            return -1;
        banks.erase(banks.begin() + index);
        return 0;
    }
    // Writes one flat entry per mapping, with the mapping's name as key. map_fromdictionary reads
    // this same form; map_create, map_update and map_delete instead take a dictionary with
    // separate "name" and "value" keys.
    long map_todictionary(object *, _dictionary *d) override
    {
        for (const auto &[name, value] : mappings)
            dictionary_appendlong(d, gensym(name.c_str()), value);
        return 0;
    }
    long map_fromdictionary(object *, _dictionary *d) override
    {
        // The incoming dictionary replaces the whole table instead of merging, which is why the
        // state case ends without "cutoff".
        mappings.clear();
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys(d, &count, &keys);
        for (long i = 0; i < count; ++i) {
            long value = 0;
            object *nested = nullptr;
            if (dictionary_getdictionary(d, keys[i], &nested) == 0)
                continue;  // the empty mapping table the controller records when there are no mappings
            dictionary_getlong(d, keys[i], &value);
            mappings[keys[i]->name] = value;
        }
        // The key array comes from dictionary_getkeys and has to be handed back with the same
        // count; the loop's continue still reaches this line.
        dictionary_freekeys(d, count, keys);
        return 0;
    }
    long map_update(object *, _dictionary *, _dictionary *newmap) override
    {
        // Stores under the new mapping's name and ignores the old mapping, so an update replaces a
        // value only when both carry the same name, as they do in the update case.
        mappings[name_of(newmap)] = value_of(newmap);
        return 0;
    }
    long map_create(object *, _dictionary *m) override
    {
        mappings[name_of(m)] = value_of(m);
        return 0;
    }
    long map_delete(object *, _dictionary *m) override
    {
        // Only the name decides what goes; the value is not compared, and erasing an unknown name
        // changes nothing and still returns 0.
        mappings.erase(name_of(m));
        return 0;
    }

    // Flattens all banks into one string so that a single comparison covers order, names and
    // slots. No banks gives an empty string, the expected text after the only bank is deleted.
    std::string banks_text() const
    {
        std::string text;
        for (const Bank &b : banks) {
            text += "[" + b.name;
            for (const std::string &s : b.slots)
                text += " " + s;
            text += "]";
        }
        return text;
    }
    // The map iterates in name order, so the text does not depend on insertion order. Each entry
    // ends with a space, hence the trailing space in the expected strings.
    std::string mappings_text() const
    {
        std::string text;
        for (const auto &[name, value] : mappings)
            text += name + "=" + std::to_string(value) + " ";
        return text;
    }

    std::vector<Bank> banks;
    std::map<std::string, long> mappings;

private:
    // Must pass before an index is cast to size_t, since -1 would otherwise turn into a huge
    // position.
    bool valid(long index) const { return index >= 0 && index < static_cast<long>(banks.size()); }
    // Arguments past the eighth are ignored, so a longer list cannot write outside the slots. With
    // a count of 0 params is never read, so it may be nullptr.
    static void fill(Bank &b, long count, atom *params)
    {
        for (long i = 0; i < count && i < 8; ++i)
            b.slots[static_cast<size_t>(i)] = atom_getsym(params + i)->name;
    }
    static std::string name_of(_dictionary *m)
    {
        symbol *s = nullptr;
        dictionary_getsym(m, gensym("name"), &s);
        return s ? s->name : "";
    }
    static long value_of(_dictionary *m)
    {
        long v = 0;
        dictionary_getlong(m, gensym("value"), &v);
        return v;
    }
};

// The returned vector owns the atoms, so callers keep it in a local variable while its data()
// pointer is in use.
std::vector<atom> names(std::initializer_list<const char *> list)
{
    std::vector<atom> out;
    for (const char *n : list) {
        atom a;
        atom_setsym(&a, gensym(n));
        out.push_back(a);
    }
    return out;
}

// The caller owns the result and releases it with object_free.
_dictionary *mapping(const char *name, long value)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("name"), gensym(name));
    dictionary_appendlong(d, gensym("value"), value);
    return d;
}

class ParameterEdits : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // The double replaces the current parameters interface, and the one it displaces is kept
        // so TearDown can put it back.
        previous_ = set_parameters_interface(&params_);
        p_ = patcher_with(1);
        // Bank edits need an object stored under this name on the patcher; a patcher without it
        // gets -1. A plain dictionary will do because the double never looks at the objects it is
        // passed.
        object_obex_store(p_, gensym("_parameter_hub"), reinterpret_cast<object *>(dictionary_new()));
        caller_ = &box(p_, "obj-1")->b_ob;
        params_.banks = {{"first", std::vector<std::string>(8, "a")}};
    }
    void TearDown() override
    {
        // params_ is a member of the fixture and dies with it, so the earlier interface has to be
        // back in place before then.
        set_parameters_interface(previous_);
        UndoFixture::TearDown();
    }

    object *c() const { return controller(p_); }

    ParametersDouble params_;
    interface_parameters *previous_ = nullptr;
    _jpatcher *p_ = nullptr;
    object *caller_ = nullptr;
};

TEST_F(ParameterEdits, BankEditsAreUndoneExactlyAndRedoneByTheirRecordedCalls)
{
    const std::string before = "[first a a a a a a a a]";
    struct Case {
        const char *what;
        std::function<long(object *c, object *caller)> edit;
        const char *after;
    };
    const std::vector<Case> cases = {
        {"a bank added at -1 is the one undo removes",
         [](object *c, object *caller) {
             auto slots = names({"x", "y"});
             return jpatchercontroller_parameterbanks_newbank(c, caller, -1, gensym("second"), 2, slots.data());
         },
         "[first a a a a a a a a][second x y - - - - - -]"},
        {"a bank added before another moves it up; undo deletes the new one",
         [](object *c, object *caller) {
             // A count of 0 with no array is a valid request and yields a bank of eight "-" slots.
             return jpatchercontroller_parameterbanks_newbank(c, caller, 0, gensym("zero"), 0, nullptr);
         },
         "[zero - - - - - - - -][first a a a a a a a a]"},
        {"a deleted bank comes back with its name and slots",
         [](object *c, object *caller) { return jpatchercontroller_parameterbanks_deletebank(c, caller, 0); }, ""},
        {"an edit of every slot comes undone in every slot",
         [](object *c, object *caller) {
             auto slots = names({"1", "2", "3", "4", "5", "6", "7", "8"});
             return jpatchercontroller_parameterbanks_editbank(c, caller, 0, gensym("renamed"), 8, slots.data());
         },
         "[renamed 1 2 3 4 5 6 7 8]"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Cases share one patcher and one table, so each must start from the seeded bank; ASSERT
        // stops the test here instead of letting one failure spill into later cases.
        ASSERT_EQ(params_.banks_text(), before);
        EXPECT_EQ(k.edit(c(), caller_), 0);
        EXPECT_EQ(params_.banks_text(), k.after);
        ASSERT_EQ(undo_count(p_), 1);
        jpatchercontroller_undo(c());
        EXPECT_EQ(params_.banks_text(), before);
        jpatchercontroller_redo(c());
        EXPECT_EQ(params_.banks_text(), k.after);
        // Leaves the table as it was before the edit, ready for the next case.
        jpatchercontroller_undo(c());
    }
}

TEST_F(ParameterEdits, RefusedBankEditsPostTheirErrorAndLeaveNoStep)
{
    // Drops earlier console lines, since the whole list of texts is compared below.
    clear_console();
    const auto nine = names({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // Seventeen copies of the same atom, because only the count matters. Nine and seventeen are
    // each one above the limit for their call: 8 for a new bank, 16 for an edit.
    const auto seventeen = std::vector<atom>(17, nine[0]);
    EXPECT_EQ(jpatchercontroller_parameterbanks_newbank(c(), caller_, 0, gensym("n"), 9, const_cast<atom *>(nine.data())),
              -1);
    EXPECT_EQ(jpatchercontroller_parameterbanks_editbank(c(), caller_, 0, gensym("n"), 17,
                                                         const_cast<atom *>(seventeen.data())),
              -1);
    std::vector<std::string> texts;
    for (const auto &line : console())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "new bank: bad number of parameter arguments (9 provided, should be between 0 and 8",
                         "edit bank: bad number of parameter arguments (17 provided, should be between 0 and 16"}));
    // The hub refuses a missing bank: nothing to undo.
    EXPECT_EQ(jpatchercontroller_parameterbanks_deletebank(c(), caller_, 5), -1);
    // Covers all three refusals above: neither the bad counts nor the missing bank may leave an
    // undo step.
    EXPECT_EQ(undo_count(p_), 0);
    // Without a hub nothing is asked.
    _jpatcher *bare = patcher_with(1);
    EXPECT_EQ(jpatchercontroller_parameterbanks_deletebank(controller(bare), &box(bare, "obj-1")->b_ob, 0), -1);
    EXPECT_EQ(params_.banks_text(), "[first a a a a a a a a]");
}

TEST_F(ParameterEdits, MappingEditsAreOneStepEachInTheMappingCategory)
{
    params_.mappings = {{"cutoff", 1}};
    const std::string before = "cutoff=1 ";
    struct Case {
        const char *what;
        std::function<long(object *)> edit;
        const char *after;
    };
    // Runs the edit and then frees the dictionary, keeping the result in between. The dictionary
    // is therefore gone before the loop calls undo or redo, which have to work from what the step
    // recorded.
    const auto with = [](_dictionary *d, auto fn) {
        const long r = fn(d);
        object_free(d);
        return r;
    };
    const std::vector<Case> cases = {
        {"create", [&](object *c) { return with(mapping("gain", 7), [c](_dictionary *d) { return jpatchercontroller_mapping_create(c, d, 1); }); },
         "cutoff=1 gain=7 "},
        {"delete", [&](object *c) { return with(mapping("cutoff", 1), [c](_dictionary *d) { return jpatchercontroller_mapping_delete(c, d, 1); }); },
         ""},
        {"update",
         [&](object *c) {
             // Freed separately because the helper releases only the dictionary it is given, here
             // the new mapping; the old one must last until the call returns.
             _dictionary *old = mapping("cutoff", 1);
             const long r = with(mapping("cutoff", 5), [c, old](_dictionary *d) { return jpatchercontroller_mapping_update(c, old, d); });
             object_free(old);
             return r;
         },
         "cutoff=5 "},
        {"state", [&](object *c) {
             // The state edit takes the flat form, names straight to values, and not a "name" and
             // "value" pair.
             _dictionary *all = dictionary_new();
             dictionary_appendlong(all, gensym("pan"), 3);
             dictionary_appendlong(all, gensym("wet"), 4);
             return with(all, [c](_dictionary *d) { return jpatchercontroller_mapping_state(c, d); });
         },
         "pan=3 wet=4 "},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(params_.mappings_text(), before);
        EXPECT_EQ(k.edit(c()), 0);
        EXPECT_EQ(params_.mappings_text(), k.after);
        ASSERT_EQ(undo_count(p_), 1);
        // Looks at the newest step, which is the edit just made because the count above is exactly
        // 1.
        EXPECT_STREQ(newest(p_)->category->name, "parameter_map");
        jpatchercontroller_undo(c());
        EXPECT_EQ(params_.mappings_text(), before);
        jpatchercontroller_redo(c());
        EXPECT_EQ(params_.mappings_text(), k.after);
        jpatchercontroller_undo(c());
    }
    // Recorded only: the caller made the change itself; undo still takes it back.
    params_.mappings["gain"] = 7;
    _dictionary *gain = mapping("gain", 7);
    // The last argument is 0 here and 1 in the cases above. With 0 the call records a step for a
    // change already in the table, so "gain" is put there first and undo then removes it.
    EXPECT_EQ(jpatchercontroller_mapping_create(c(), gain, 0), 0);
    object_free(gain);
    jpatchercontroller_undo(c());
    EXPECT_EQ(params_.mappings_text(), before);
    // Null mappings are refused with -1.
    EXPECT_EQ(jpatchercontroller_mapping_update(c(), nullptr, nullptr), -1);
}

}  // namespace

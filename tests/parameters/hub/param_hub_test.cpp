// The parameter hub: kept in its patcher's object extension, finding its parameters by long name, and
// its banks as the patcher controller changes them: appended, inserted, gaps filled, edited in both
// argument forms, deleted with the later banks renumbered, names that are no automatable parameter
// reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "parameters/hub/param_hub.h"
#include "support/kernel/core_double.h"
#include "support/parameters/param_owner.h"
#include "support/parameters/parameter_start.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// The result is returned by value, so a caller must keep it in a local while it passes data() on.
// An empty list gives a count of 0, which is how a bank with no slots is requested.
std::vector<atom> symbols(std::initializer_list<const char *> names)
{
    std::vector<atom> out;
    for (const char *n : names) {
        atom a;
        atom_setsym(&a, gensym(n));
        out.push_back(a);
    }
    return out;
}

// Fixture with one hub kept in a dictionary that stands in as the holder, and three registered
// parameters. Types 0 and 1 are accepted in bank slots while type 3 is refused, which is why
// "label" exists. Tests change banks through the controller calls and compare the whole bank list
// as one text, so an unwanted change to a neighbouring bank also fails.
class ParamHub : public testing::Test {
public:
    void SetUp() override
    {
        vorl::test::start_parameters();
        holder_ = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
        hub_ = parameter_get_hub_for_patcher(holder_, 1);
        // The order matters: params_ is filled in the same order, so params_[1] is "gain" in the
        // lookup test.
        for (const auto &[name, type] : {std::pair{"cutoff", 0L}, {"gain", 1L}, {"label", 3L}}) {
            vorl::test::ParamOwner *owner = vorl::test::param_owner_new();
            _param_object *r = param_object_new(&owner->ob);
            r->parameter_longname = gensym(name);
            r->parameter_type = static_cast<int32_t>(type);
            owners_.push_back(owner);
            params_.push_back(r);
            // Registering is how a parameter joins its hub's list.
            hashtab_store(param_hub_registry(reinterpret_cast<_param_hub *>(hub_)), r->parameter_longname, &r->ob);
        }
        // The banks start empty, not made from the mapping indices.
        _dictionary *none = dictionary_new();
        param_banks_fromdictionary(hub_, none);
        object_free(none);
    }
    void TearDown() override
    {
        // The holder goes first, while the parameters registered with its hub still exist. The
        // parameters go next, and last the owners they were created on. hub_ gets no free of its
        // own because it is kept in the holder.
        object_free(holder_);
        for (_param_object *r : params_)
            object_free(r);
        for (vorl::test::ParamOwner *owner : owners_)
            object_free(owner);
    }

    // "[index name slot ... ]" for each bank, "*" marking a placeholder.
    std::string banks() const
    {
        std::string text;
        for (long i = 0; i < param_banks_getbankcount(hub_); ++i) {
            symbol *name = param_banks_getbankname(hub_, i);
            // Eight names are requested, the full width of a bank, and the loop below prints only
            // the n that the call reports.
            std::vector<atom> names(8);
            const long n = param_banks_getbankparamnames(hub_, i, 8, names.data());
            // A null name prints as "?", which differs from the empty name of a gap bank. That one
            // prints as nothing, hence the two spaces in "[1  - -".
            text += "[" + std::to_string(i) + " " + (name ? name->name : "?");
            for (long k = 0; k < n; ++k)
                text += std::string(" ") + atom_getsym(&names[static_cast<size_t>(k)])->name;
            // The placeholder flag is read straight from the hub's own bank list, so that list and
            // the count used by the loop must agree on the index.
            text += (*reinterpret_cast<_param_hub *>(hub_)->banks)[static_cast<size_t>(i)].placeholder ? "*]" : "]";
        }
        return text;
    }

    // Returns the controller's answer unchanged, 0 on success. An index of -1 appends.
    long add(long index, const char *name, std::initializer_list<const char *> slots)
    {
        auto atoms = symbols(slots);
        return param_banks_newbank_fromcontroller(hub_, nullptr, index, gensym(name), static_cast<long>(atoms.size()),
                                                  atoms.data());
    }

    object *holder_ = nullptr;
    object *hub_ = nullptr;
    std::vector<_param_object *> params_;
    std::vector<vorl::test::ParamOwner *> owners_;
};

TEST_F(ParamHub, IsKeptOnceInItsHolderAndFindsItsParametersByLongName)
{
    EXPECT_EQ(parameter_get_hub_for_patcher(holder_, 1), hub_);
    // The last argument says whether a missing hub may be made. With 0 an existing hub is still
    // found, and the bare holder further down gets null.
    EXPECT_EQ(parameter_get_hub_for_patcher(holder_, 0), hub_);
    EXPECT_EQ(object_parameter_get_param_object(holder_, gensym("gain")), &params_[1]->ob);
    EXPECT_EQ(object_parameter_get_param_object(holder_, gensym("nothing")), nullptr);
    // Lookup goes through the registry alone: once the key is gone "gain" is not found, though its
    // object lives on until TearDown.
    hashtab_chuckkey(param_hub_registry(reinterpret_cast<_param_hub *>(hub_)), gensym("gain"));
    EXPECT_EQ(object_parameter_get_param_object(holder_, gensym("gain")), nullptr);
    object *other = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    EXPECT_EQ(parameter_get_hub_for_patcher(other, 0), nullptr) << "only asked, none is made";
    EXPECT_EQ(object_parameter_get_param_object(other, gensym("cutoff")), nullptr);
    object_free(other);
}

// The cases run in order on one hub, and each expected text includes what the earlier ones left
// behind. Moving, adding or removing a case changes every expectation after it.
TEST_F(ParamHub, BanksAreAppendedInsertedAndDeletedInIndexOrder)
{
    struct Case {
        const char *what;
        // The lambdas capture nothing and get the fixture as an argument, so the table can be
        // built before any change runs.
        std::function<long(ParamHub &)> change;
        long answer;
        const char *banks;
    };
    const std::vector<Case> cases = {
        {"appended at -1", [](ParamHub &t) { return t.add(-1, "first", {"cutoff", "gain"}); }, 0,
         "[0 first cutoff gain - - - - - -]"},
        {"a gap is filled", [](ParamHub &t) { return t.add(2, "third", {}); }, 0,
         "[0 first cutoff gain - - - - - -][1  - - - - - - - -*][2 third - - - - - - - -]"},
        {"a placeholder is taken over", [](ParamHub &t) { return t.add(1, "second", {"gain"}); }, 0,
         "[0 first cutoff gain - - - - - -][1 second gain - - - - - - -][2 third - - - - - - - -]"},
        {"inserting moves the later banks up", [](ParamHub &t) { return t.add(0, "zero", {}); }, 0,
         "[0 zero - - - - - - - -][1 first cutoff gain - - - - - -][2 second gain - - - - - - -][3 third - - - - - - - -]"},
        {"deleting moves them down",
         [](ParamHub &t) { return param_banks_deletebank_fromcontroller(t.hub_, nullptr, 1); }, 0,
         "[0 zero - - - - - - - -][1 second gain - - - - - - -][2 third - - - - - - - -]"},
        {"a missing bank is not deleted",
         [](ParamHub &t) { return param_banks_deletebank_fromcontroller(t.hub_, nullptr, 7); }, -1,
         "[0 zero - - - - - - - -][1 second gain - - - - - - -][2 third - - - - - - - -]"},
        {"slots by name",
         [](ParamHub &t) {
             // Symbols alone fill the slots from the first one on, giving "gain cutoff". The name
             // "-" keeps the bank's present name, so it stays "third".
             auto atoms = symbols({"gain", "cutoff"});
             return param_banks_editbank_fromcontroller(t.hub_, nullptr, 2, gensym("-"), 2, atoms.data());
         },
         0, "[0 zero - - - - - - - -][1 second gain - - - - - - -][2 third gain cutoff - - - - - -]"},
        {"slots by number, stopping at a bad pair",
         [](ParamHub &t) {
             // Number and name pairs: 7 puts "cutoff" in the last slot, then 9 lies outside 0 to 7
             // and ends the edit. The new name and the first pair remain, the answer is still 0,
             // and the lone fifth atom adds no message.
             std::vector<atom> atoms(5);
             atom_setlong(&atoms[0], 7);
             atom_setsym(&atoms[1], gensym("cutoff"));
             atom_setlong(&atoms[2], 9);
             atom_setsym(&atoms[3], gensym("gain"));
             atom_setlong(&atoms[4], 0);
             return param_banks_editbank_fromcontroller(t.hub_, nullptr, 0, gensym("renamed"), 5, atoms.data());
         },
         0, "[0 renamed - - - - - - - cutoff][1 second gain - - - - - - -][2 third gain cutoff - - - - - -]"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.change(*this), k.answer);
        EXPECT_EQ(banks(), k.banks);
    }
    // Messages pile up over the whole table, so this also proves that the other cases posted
    // nothing. The first comes from deleting bank 7, the second from the pair with index 9.
    EXPECT_EQ(vorl::test::posted_texts(),
              (std::vector<std::string>{"cannot delete missing bank 7",
                                        "edit bank: bad argument, index must be between 0 and 7"}));
}

// Bad names do not make the call fail: it answers 0 and keeps "cutoff". Five names give only two
// messages, since the last two leave their slots empty silently.
TEST_F(ParamHub, SlotsNamingNoAutomatableParameterBecomeEmptyAndAreReported)
{
    EXPECT_EQ(add(0, "mixed", {"cutoff", "label", "nosuch", "", "-"}), 0);
    EXPECT_EQ(banks(), "[0 mixed cutoff - - - - - - -]");
    EXPECT_EQ(vorl::test::posted_texts(),
              (std::vector<std::string>{"parameter 'label' cannot be automated (nor in a bank)",
                                        "parameter 'nosuch' not found"}));
    EXPECT_EQ(param_banks_deletebank_fromcontroller(hub_, nullptr, 0), 0);
    // With its only bank gone the hub refuses index 0 with a message of its own, unlike the one
    // for a missing bank 7.
    EXPECT_EQ(param_banks_deletebank_fromcontroller(hub_, nullptr, 0), -1);
    EXPECT_EQ(vorl::test::posted_texts().back(), "cannot delete Best of Bank");
    EXPECT_EQ(param_banks_newbank_fromcontroller(hub_, nullptr, 0, nullptr, 0, nullptr), -1) << "a bank needs a name";
}

}  // namespace

// The patcher controller's mapping edits over the application's parameters table: each is performed on
// the top patcher's mapping table, undone and redone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/install_interfaces.h"
#include "parameters/hub/param_hub.h"
#include "parameters/mappings/parameter_map.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/core_double.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Puts one mapping into a top patcher's table, then edits that table through the patcher's
// controller and compares it, written out as one string, after the edit, its undo and its redo.
// The fixture makes the patcher and the first mapping, and its mappings() turns what the patcher
// would save into the text that both tests compare. The dictionaries given to the edits belong to
// the caller, which frees them once the call is over. The cases of the first test share one
// patcher, so each has to end undone for the next to start from the same table.
_dictionary *mapping(const char *srctype, const char *srcname, const char *dstname, double zaz = 1)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("srctype"), gensym(srctype));
    dictionary_appendsym(d, gensym("srcname"), gensym(srcname));
    dictionary_appendsym(d, gensym("dstname"), gensym(dstname));
    dictionary_appendfloat(d, gensym("zaz"), zaz);
    return d;
}

// A saved state of one mapping: {"parameter_map": {type: {parameter: {"srcname": source}}}}.
_dictionary *state_of(const char *type, const char *parameter, const char *source)
{
    // Built from the inside out. Only the outermost dictionary is returned and freed by the
    // callers, so the inner ones are reached through it alone. The record has no "zaz", and the
    // tests expect such a mapping to come out with 1.0.
    _dictionary *record = dictionary_new();
    dictionary_appendsym(record, gensym("srcname"), gensym(source));
    _dictionary *entries = dictionary_new();
    dictionary_appenddictionary(entries, gensym(parameter), &record->ob);
    _dictionary *types = dictionary_new();
    dictionary_appenddictionary(types, gensym(type), &entries->ob);
    _dictionary *state = dictionary_new();
    dictionary_appenddictionary(state, gensym("parameter_map"), &types->ob);
    return state;
}

// Owns the patcher p for the length of one test. A fatal failure in SetUp skips the test body, so
// the tests use p without checking it.
class MappingEdits : public vorl::test::BuiltinPatcherRun {
public:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // Comes after the base's SetUp, and TearDown puts the core double back before the base's
        // TearDown, so the base finds at its end the interface it works with.
        register_vorlcore_interface();
        parameter_map_init();  // as the parameter layer's start does
        p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0,
                                                           nullptr));
        ASSERT_NE(p, nullptr);
        ASSERT_NE(parameter_get_hub_for_patcher(&p->p_ob, 1), nullptr) << "the hub makes the mapping table";
        // The zaz left at its default of 1 is the "1.0" at the end of the text the first test
        // starts from.
        _dictionary *m = mapping("midi", "CC 7 1", "volume");
        // Written straight to the patcher's table instead of through the controller, since it is
        // the starting point and not an edit that a test undoes.
        ASSERT_EQ(parameter_map_docreate_direct(&p->p_ob, m), 0);
        object_free(m);
    }
    void TearDown() override
    {
        // The patcher goes while the application's interface is still installed, the one it was
        // made under.
        object_free(p);
        vorl::test::core_double().install();
        set_parameters_interface(nullptr);
        BuiltinPatcherRun::TearDown();
    }

    // "type/parameter<-source:zaz" of each mapping the top patcher saves.
    std::string mappings() const
    {
        _dictionary *d = dictionary_new();
        parameter_map_appendtodictionary(&p->p_ob, d);
        std::string text;
        object *types = nullptr;
        // Without a "parameter_map" entry the walk is skipped and the text stays empty, so ""
        // stands for a table with no mappings.
        if (dictionary_getdictionary(d, gensym("parameter_map"), &types) == 0)
            for_each_key(reinterpret_cast<_dictionary *>(types), [&](symbol *type, _dictionary *entries) {
                for_each_key(entries, [&](symbol *parameter, _dictionary *record) {
                    symbol *source = nullptr;
                    double zaz = 0;
                    dictionary_getsym(record, gensym("srcname"), &source);
                    dictionary_getfloat(record, gensym("zaz"), &zaz);
                    // std::to_string writes six decimals, so three characters keep one of them for
                    // a value below 10: 0.5 gives "0.500000" and then "0.5". The space goes before
                    // each mapping but the first.
                    text += std::string(text.empty() ? "" : " ") + type->name + "/" + parameter->name + "<-" +
                            source->name + ":" + std::to_string(zaz).substr(0, 3);
                });
            });
        object_free(d);
        return text;
    }
    // Serves both levels of the saved table, first the types and then the parameters within a
    // type. An entry whose value is not a dictionary is passed over.
    static void for_each_key(_dictionary *d, const std::function<void(symbol *, _dictionary *)> &fn)
    {
        long count = 0;
        symbol **keys = nullptr;
        // The order of the keys decides the order of the text. The create case expects midi before
        // key, so an alphabetical order would fail it.
        dictionary_getkeys_ordered(d, &count, &keys);
        for (long i = 0; i < count; ++i) {
            object *inner = nullptr;
            if (dictionary_getdictionary(d, keys[i], &inner) == 0)
                fn(keys[i], reinterpret_cast<_dictionary *>(inner));
        }
        // The key array was allocated for this call and goes back with the count it came with.
        dictionary_freekeys(d, count, keys);
    }

    _jpatcher *p = nullptr;
};

TEST_F(MappingEdits, EachIsPerformedUndoneAndRedoneInTheTopPatchersTable)
{
    const std::string before = "midi/volume<-CC 7 1:1.0";
    struct Case {
        const char *what;
        std::function<long(object *controller)> edit;
        const char *after;
    };
    // Frees the dictionaries as soon as the edit returns. The undo and redo that follow therefore
    // run without them, and a controller that still leaned on its caller's dictionaries would show
    // up here.
    const auto with = [](std::vector<_dictionary *> dictionaries, auto call) {
        const long answer = call(dictionaries);
        for (_dictionary *d : dictionaries)
            object_free(d);
        return answer;
    };
    const std::vector<Case> cases = {
        {"create", [&](object *c) {
             return with({mapping("key", "a", "pan")},
                         [&](auto &d) { return jpatchercontroller_mapping_create(c, d[0], 1); });
         },
         "midi/volume<-CC 7 1:1.0 key/pan<-a:1.0"},
        {"delete", [&](object *c) {
             return with({mapping("midi", "CC 7 1", "volume")},
                         [&](auto &d) { return jpatchercontroller_mapping_delete(c, d[0], 1); });
         },
         ""},
        {"update", [&](object *c) {
             // The first dictionary names the mapping to replace and the second is its
             // replacement: CC 7 1 with 1.0 gives way to CC 7 2 with 0.5, and the table still
             // holds one mapping.
             return with({mapping("midi", "CC 7 1", "volume"), mapping("midi", "CC 7 2", "volume", 0.5)},
                         [&](auto &d) { return jpatchercontroller_mapping_update(c, d[0], d[1]); });
         },
         "midi/volume<-CC 7 2:0.5"},
        {"state", [&](object *c) {
             // A state replaces the whole table: midi/volume is gone afterwards although the state
             // does not mention it.
             return with({state_of("key", "cutoff", "b")},
                         [&](auto &d) { return jpatchercontroller_mapping_state(c, d[0]); });
         },
         "key/cutoff<-b:1.0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Fatal, because a case that starts from another table would make every later comparison
        // meaningless.
        ASSERT_EQ(mappings(), before);
        EXPECT_EQ(k.edit(p->controller), 0);
        EXPECT_EQ(mappings(), k.after);
        jpatchercontroller_undo(p->controller);
        EXPECT_EQ(mappings(), before);
        jpatchercontroller_redo(p->controller);
        EXPECT_EQ(mappings(), k.after);
        // Takes back the redo, so that the next case finds the starting table again.
        jpatchercontroller_undo(p->controller);
    }
}

TEST_F(MappingEdits, UndoingAStateGivenToAPatcherWithoutMappingsLeavesItWithout)
{
    _dictionary *none = mapping("midi", "CC 7 1", "volume");
    // Removes the mapping made by SetUp without going through the controller, so the state below
    // is the first edit the controller performs.
    ASSERT_EQ(parameter_map_dodelete_direct(&p->p_ob, none), 0);
    object_free(none);
    ASSERT_EQ(mappings(), "");
    _dictionary *state = state_of("midi", "volume", "CC 1 1");
    ASSERT_EQ(jpatchercontroller_mapping_state(p->controller, state), 0);
    object_free(state);
    EXPECT_EQ(mappings(), "midi/volume<-CC 1 1:1.0");
    jpatchercontroller_undo(p->controller);
    // The state to return to holds no mappings, so the undo has to take CC 1 1 away; merely
    // writing back the earlier entries would change nothing and leave it there.
    EXPECT_EQ(mappings(), "");
    jpatchercontroller_redo(p->controller);
    EXPECT_EQ(mappings(), "midi/volume<-CC 1 1:1.0");
}

}  // namespace

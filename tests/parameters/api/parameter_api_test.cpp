// Parameters by long name from a patcher: values set with near-whole numbers snapped and read back in
// real, normalised and atom form; which boxes are parameters, could become one and may be mapped; a
// blob parameter found by its description yet not a numeric name; a deleted box's placeholder
// described by nothing; and the box "param.api", which sends a description as a named dictionary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "parameters/api/parameter_api.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atoms_text.h"
#include "support/objects/box_probe.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

class ParameterApi : public HubFixture {
protected:
    static object *box_of(object *p, const char *id)
    {
        return &jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(id))->b_ob;
    }
    // Runs any getter of this signature and turns its answer into text: the atoms on 0, otherwise
    // "error " and the code, so -1 gives "error -1". The array is freed on both paths.
    static std::string value_text(long (*get)(object *, symbol *, long *, atom **), object *p, const char *name)
    {
        long ac = 0;
        atom *av = nullptr;
        const long result = get(p, gensym(name), &ac, &av);
        std::string text = result == 0 ? vorl::test::atoms_text(ac, av) : "error " + std::to_string(result);
        sysmem_freeptr(av);
        return text;
    }
};

TEST_F(ParameterApi, SettingByNameSnapsNearWholeNumbersOnly)
{
    // Both parameters run from 0 to 10, which makes the normalised value a tenth of the real one.
    const std::string range = R"(,"parameter_mmin":0,"parameter_mmax":10)";
    object *p = patcher_of(param_box("f", "Freq", range) + "," +
                           param_box("i", "Steps", range + R"(,"parameter_type":1)"));
    const struct {
        const char *name;
        const char *id;
        double given, held;
    } cases[] = {
        {"Freq", "f", 2.9999999, 3},
        {"Freq", "f", 2.99, 2.99},
        {"Steps", "i", 2.9999999, 3},
        // Not snapped by the setter: the int parameter rounds it itself.
        {"Steps", "i", 2.4, 2},
    };
    // The rows build on each other: the last write to each name stays, so Freq holds 2.99 and
    // Steps holds 2 when the getters are tried below.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.given));
        atom a;
        atom_setfloat(&a, c.given);
        EXPECT_EQ(parameter_api_setvalue(p, gensym(c.name), 1, &a), 0);
        // Read through the box's id and not through the name, so the check does not depend on the
        // getters under test.
        EXPECT_DOUBLE_EQ(held(p, c.id), c.held);
    }
    EXPECT_EQ(value_text(parameter_api_getvalue, p, "Freq"), "2.99");
    // (2.99 - 0) / (10 - 0) = 0.299.
    EXPECT_EQ(value_text(parameter_api_getnormalizedvalue, p, "Freq"), "0.299");
    // An int parameter is also read as a float atom, hence the point in "2.".
    EXPECT_EQ(value_text(parameter_api_getvalue_ext, p, "Steps"), "2.");
    EXPECT_EQ(value_text(parameter_api_getvalue, p, "Nothing"), "error -1");
    atom a;
    atom_setfloat(&a, 1);
    EXPECT_EQ(parameter_api_setvalue(p, gensym("Nothing"), 1, &a), -1);
    EXPECT_EQ(parameter_api_setvalue_ext(p, gensym("Freq"), 1, &a), 0);
    EXPECT_DOUBLE_EQ(held(p, "f"), 1);
}

TEST_F(ParameterApi, BoxesAreParametersCouldBecomeOneAndMayBeMapped)
{
    // Looked up first because classes outlast a test: when the tests are repeated in one process
    // the class is already there and must not be made twice.
    vorlclass *ranged = class_findbyname(_common_symbols->s_box, gensym("ptest_ranged"));
    if (!ranged) {
        ranged = vorl::test::make_ptest_like("ptest_ranged", "box", vorl::test::PTestShape::Plain);
        parameter_mappable_info info{};
        // Marks the class as mappable, which lets box c count as a possible parameter although it
        // is none yet.
        class_parameter_mappable(ranged, &info);
    }
    const std::string could = R"({"box":{"id":"c","vorlclass":"newobj","text":"ptest_ranged","patching_rect":[0,0,40,20]}})";
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("m", "Hidden") + "," + could + "," + plain_box("d") +
                           "," + param_box("b", "Data", R"(,"parameter_type":3)"));
    // Switches mapping off for this one object. It remains a parameter, state 3, but is refused
    // for mapping with either flag.
    object_obex_storelong(object_of(p, "m"), gensym("parameter_mappable"), 0);
    // The state is 3 for a numeric parameter, 2 for a box that could become one and 0 for the
    // rest. The blob b falls under 0 although the hub knows it by name.
    const struct {
        const char *id;
        long is_parameter, mappable, could_map, state;
        const char *name;
    } cases[] = {
        {"a", 1, 1, 1, 3, "Alpha"},
        {"m", 1, 0, 0, 3, "Hidden"},
        {"c", 0, 0, 1, 2, ""},
        {"d", 0, 0, 0, 0, ""},
        {"b", 0, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        object *box = box_of(p, c.id);
        EXPECT_EQ(parameter_api_objectisparameter(p, box), c.is_parameter);
        // The box and the object inside it are interchangeable as arguments.
        EXPECT_EQ(parameter_api_objectisparameter(p, object_of(p, c.id)), c.is_parameter);
        EXPECT_EQ(parameter_api_objectismappable(p, box, 0), c.mappable);
        // With the last argument at 1 the question also covers boxes that could become parameters:
        // c changes from 0 to 1 while the other rows keep their answer.
        EXPECT_EQ(parameter_api_objectismappable(p, box, 1), c.could_map);
        EXPECT_EQ(parameter_api_getparameterenablestate(p, box), c.state);
        // A box without a numeric parameter gives the empty symbol, not null.
        EXPECT_EQ(parameter_api_getparamname(p, box), gensym(c.name));
    }
    // The blob parameter is described and read, yet is no numeric name.
    parameter_api_info info{};
    EXPECT_EQ(parameter_api_getinfo(p, gensym("Data"), &info), 0);
    EXPECT_EQ(info.type, 3);
    EXPECT_EQ(info.numeric, 0);
    // The owner is the object in the box, while parameter_api_box_fromparamname below gives the
    // box.
    EXPECT_EQ(info.owner, object_of(p, "b"));
    EXPECT_EQ(parameter_api_verify_paramname(p, gensym("Data")), 0);
    EXPECT_EQ(parameter_api_verify_paramname(p, gensym("Alpha")), 1);
    EXPECT_NE(value_text(parameter_api_getvalue_ext, p, "Data"), "error -1");
    EXPECT_EQ(parameter_api_box_fromparamname(p, gensym("Alpha")), box_of(p, "a"));
}

TEST_F(ParameterApi, TheParamApiBoxSendsADescriptionAndNothingForAPlaceholder)
{
    object *p = patcher_of(param_box("a", "Alpha", R"(,"parameter_shortname":"Al","parameter_mmax":4)") + "," +
                           param_box("g", "Gone"));
    symbol *pound_p = _common_symbols->s_pound_P;
    void *was = pound_p->thing;
    // A new box finds the patcher it belongs to through this symbol, so p is bound while
    // "param.api" is made.
    pound_p->thing = p;
    vorl::test::BoxProbe api("param.api Alpha");
    // Put back before the assertion, which may leave the test early and would otherwise keep p
    // bound for later tests.
    pound_p->thing = was;
    ASSERT_TRUE(api);
    parameter_api_info info{};
    ASSERT_EQ(parameter_api_getinfo(p, gensym("Alpha"), &info), 0);
    EXPECT_EQ(info.shortname, gensym("Al"));
    // zaz carries the parameter_mmax of 4 given in the box.
    EXPECT_DOUBLE_EQ(info.zaz, 4);

    api.send("getinfo");
    std::vector<std::string> heard = api.heard();
    ASSERT_EQ(heard.size(), 1u);
    // rfind from position 0 tests for a prefix; the dictionary's name follows it and is left open.
    EXPECT_EQ(heard[0].rfind("0: dictionary ", 0), 0u) << heard[0];

    atom gone;
    atom_setobj(&gone, box_of(p, "g"));
    // Deleting the box leaves a placeholder for "Gone" in the hub, which getinfo has to treat like
    // a name that was never there.
    ASSERT_EQ(jpatchercontroller_removeobjects(jpatcher_get_controller(p), 1, &gone), 0);
    EXPECT_EQ(parameter_api_getinfo(p, gensym("Gone"), &info), -1);
    // A name in the message replaces the "Alpha" of the box's text for this request.
    api.send("getinfo Gone");
    api.send("getinfo Nobody");
    EXPECT_TRUE(api.heard().empty());
}

}  // namespace

// The box "param" in real patchers: its initial value printed once at load, a value dictionary given to
// its hub printed as the new value, one empty bank saved for it, its normalised value sent from the right outlet before the value
// from the left (0 for an empty range), its range and default as attributes, and its event horizon: in
// a patcher another object hosts, every "param" box of one name shows as one float attribute of that
// object, which sets them all, reads the first and goes with the last box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "parameters/box/param_boxobj.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atoms_text.h"
#include "support/parameters/param_patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::posted;

class ParamBox : public vorl::test::ParamPatcherRun {};

TEST_F(ParamBox, TheCutPatcherPrintsItsInitialValueOnceAndAValueDictionarysValue)
{
    object *p = load("parameters/cut.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(posted_since(), (std::vector<vorl::test::ConsoleLine>{posted("cut", "2.5")}));
    object *hub = hub_of_patcher(p);
    ASSERT_NE(hub, nullptr);
    _dictionary *values = dictionary_new();
    _dictionary *inner = dictionary_new();
    dictionary_appendfloat(inner, gensym("cutoff"), 7.0);
    dictionary_appenddictionary(values, gensym("parameter_values"), &inner->ob);
    EXPECT_EQ(reinterpret_cast<long>(object_method(hub, gensym("setvaluedictionary"), values)), 0);
    object_free(values);
    EXPECT_EQ(posted_since(), (std::vector<vorl::test::ConsoleLine>{posted("cut", "7.")}));
}

TEST_F(ParamBox, TheCutPatchersSavedParametersHoldOneEmptyBank)
{
    object *p = load("parameters/cut.vorlpat");
    ASSERT_NE(p, nullptr);
    _dictionary *d = dictionary_new();
    object_method(hub_of_patcher(p), gensym("appendtodictionary"), d);
    object *params = nullptr;
    object *banks = nullptr;
    object *first = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("parameters"), &params), 0);
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(params), gensym("parameterbanks"), &banks), 0);
    EXPECT_EQ(dictionary_getentrycount(reinterpret_cast<_dictionary *>(banks)), 1);
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(banks), gensym("0"), &first), 0);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(first), gensym("parameters"), &ac, &av), 0);
    EXPECT_EQ(vorl::test::atoms_text(ac, av), "- - - - - - - -");
    symbol *name = nullptr;
    EXPECT_EQ(dictionary_getsym(reinterpret_cast<_dictionary *>(first), gensym("name"), &name), 0);
    EXPECT_EQ(name, gensym(""));
    object_free(d);
}

TEST_F(ParamBox, TheNormalisedValueLeavesTheRightOutletBeforeTheValueLeavesTheLeft)
{
    object *p = load("parameters/param_outlets.vorlpat");
    ASSERT_NE(p, nullptr);
    const std::vector<vorl::test::ConsoleLine> lines = posted_since();
    // The hub's list is in long-name order: "flat" takes its value first.
    EXPECT_EQ(lines, (std::vector<vorl::test::ConsoleLine>{posted("flat", "0."), posted("right", "0.25"),
                                                          posted("left", "2.5")}));
    t_jbox *box = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("obj-1"));
    ASSERT_NE(box, nullptr);
    object *x = jbox_get_object(box);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(x, gensym("min")), 0);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(x, gensym("zaz")), 10);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(x, gensym("default")), 2.5);
    // A value from its inlet is set on the parameter, which writes it back: then the box sends.
    object_method_double(x, gensym("float"), 7.5, nullptr);
    EXPECT_EQ(posted_since(), (std::vector<vorl::test::ConsoleLine>{posted("right", "0.75"), posted("left", "7.5")}));
    object_attr_setfloat(x, gensym("zaz"), 5);
    object_method_double(x, gensym("float"), 7.5, nullptr);
    EXPECT_EQ(posted_since(), (std::vector<vorl::test::ConsoleLine>{posted("right", "1."), posted("left", "5.")}))
        << "the new range clips";
}

class ParamHorizon : public vorl::test::HubFixture {
protected:
    static std::string param_text_box(const char *id, const char *text)
    {
        return std::string(R"({"box":{"id":")") + id + R"(","vorlclass":"newobj","text":")" + text +
               R"(","patching_rect":[0,0,120,20]}})";
    }
    static double value_of(object *patcher, const char *id)
    {
        long ac = 0;
        atom *av = nullptr;
        object_getvalueof(object_of(patcher, id), &ac, &av);
        const double v = ac > 0 ? atom_getfloat(av) : -1;
        sysmem_freeptr(av);
        return v;
    }
};

TEST_F(ParamHorizon, TwoBoxesOfOneNameShowAsOneAttributeOfTheHost)
{
    vorl::test::PTest *host = vorl::test::ptest_new();
    symbol *building = gensym("__poly~__");
    building->thing = host;
    object *p = patcher_of(param_text_box("g1", "param gain @min 0 @zaz 10 @default 1") + "," +
                           param_text_box("g2", "param gain @min 0 @zaz 10") + "," +
                           param_text_box("q", "param other"));
    building->thing = nullptr;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(object_attr_get(host, gensym("gain")), nullptr);
    ASSERT_NE(object_attr_get(host, gensym("other")), nullptr);

    object_attr_setfloat(host, gensym("gain"), 4);
    EXPECT_DOUBLE_EQ(value_of(p, "g1"), 4);
    EXPECT_DOUBLE_EQ(value_of(p, "g2"), 4);
    // The attribute clips to the parameter's range.
    object_attr_setfloat(host, gensym("gain"), 40);
    EXPECT_DOUBLE_EQ(value_of(p, "g2"), 10);
    atom six;
    atom_setfloat(&six, 6);
    object_setvalueof(object_of(p, "g1"), 1, &six);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(host, gensym("gain")), 6) << "the first box answers";

    object *controller = jpatcher_get_controller(p);
    atom first;
    atom_setobj(&first, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("g1")));
    ASSERT_EQ(jpatchercontroller_removeobjects(controller, 1, &first), 0);
    EXPECT_NE(object_attr_get(host, gensym("gain")), nullptr) << "one box is left";
    atom_setobj(&first, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("g2")));
    ASSERT_EQ(jpatchercontroller_removeobjects(controller, 1, &first), 0);
    EXPECT_EQ(object_attr_get(host, gensym("gain")), nullptr) << "the last box took it";
    free_patcher(p);
    EXPECT_EQ(object_attr_get(host, gensym("other")), nullptr);
    object_free(host);
}

TEST_F(ParamHorizon, ABoxAtTheTopShowsNowhere)
{
    object *p = patcher_of(param_text_box("g", "param gain"));
    ASSERT_NE(p, nullptr);
    object *x = object_of(p, "g");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(param_boxobj_getassoc(x), nullptr);
    EXPECT_NE(record(p, "g"), nullptr);
    EXPECT_EQ(record(p, "g")->parameter_longname, gensym("gain"));
}

}  // namespace

// The controller's edit of a parameter's attribute, the parameter found by its long name: one step,
// undone and redone, a change of the long name itself undone under the new name, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

// The object header has to come first, since the struct is handed out as an object and cast back.
// The other two fields are reached as attributes through their offsets.
struct Parameter {
    object ob;
    symbol *longname;
    double mmax;
};

vorlclass *parameter_class()
{
    // Made on the first call and kept, so every parameter object here shares one class.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("paramattr_parameter", nullptr, nullptr, sizeof(Parameter), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("parameter_longname", _common_symbols->s_symbol, 0,
                                                               nullptr, nullptr, offsetof(Parameter, longname))));
        class_addattr(k, static_cast<object *>(attr_offset_new("parameter_mmax", _common_symbols->s_float64, 0, nullptr,
                                                               nullptr, offsetof(Parameter, mmax))));
        return k;
    }();
    return c;
}

// One parameter, found by the long name it has at the moment of asking.
class OneParameter : public interface_parameters {
public:
    object *param_object(object *, symbol *longname) override
    {
        // Symbols are compared as pointers, which works because gensym() gives the same symbol for
        // the same text. After a rename the old name finds nothing.
        return parameter && parameter->longname == longname ? &parameter->ob : nullptr;
    }
    Parameter *parameter = nullptr;
};

class ParameterAttr : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        params_.parameter = static_cast<Parameter *>(object_alloc(parameter_class()));
        params_.parameter->longname = gensym("cutoff");
        params_.parameter->mmax = 127;
        // The interface is shared by the whole program, so the one that was set before is kept and
        // put back in TearDown(), before the parameter it could hand out is freed.
        previous_ = set_parameters_interface(&params_);
        p_ = patcher_with(1);
    }
    void TearDown() override
    {
        set_parameters_interface(previous_);
        object_free(params_.parameter);
        UndoFixture::TearDown();
    }

    long set(const char *longname, const char *attribute, atom value)
    {
        return jpatchercontroller_setparameterattr(controller(p_), gensym(longname), gensym(attribute), 1, &value);
    }

    std::string state() const
    {
        // std::to_string() writes six decimals, so 127 reads "127.000000". One string shows both
        // fields, and a change to the wrong one shows up too.
        return std::string(params_.parameter->longname->name) + " " + std::to_string(params_.parameter->mmax);
    }

    OneParameter params_;
    interface_parameters *previous_ = nullptr;
    _jpatcher *p_ = nullptr;
};

atom sym_value(const char *s)
{
    atom a;
    atom_setsym(&a, gensym(s));
    return a;
}

atom float_value(double f)
{
    atom a;
    atom_setfloat(&a, f);
    return a;
}

TEST_F(ParameterAttr, AChangeIsOneStepAndARenameUndoesUnderItsNewName)
{
    struct Case {
        const char *attribute;
        atom value;
        const char *after;
    };
    const std::string before = "cutoff 127.000000";
    // Both cases use the same parameter, so each has to end where it began. The first leaves one
    // command on the redo stack, which the second case's edit clears, and the undo count is 1
    // again.
    for (const Case &k : {Case{"parameter_mmax", float_value(64), "cutoff 64.000000"},
                          Case{"parameter_longname", sym_value("brightness"), "brightness 127.000000"}}) {
        SCOPED_TRACE(k.attribute);
        ASSERT_EQ(state(), before);
        EXPECT_EQ(set("cutoff", k.attribute, k.value), 0);
        EXPECT_EQ(state(), k.after);
        ASSERT_EQ(undo_count(p_), 1);
        // For the rename, the parameter is now called "brightness". An undo that looked it up as
        // "cutoff" would find no parameter and leave the name changed.
        jpatchercontroller_undo(controller(p_));
        EXPECT_EQ(state(), before);
        jpatchercontroller_redo(controller(p_));
        EXPECT_EQ(state(), k.after);
        jpatchercontroller_undo(controller(p_));
    }
}

TEST_F(ParameterAttr, NoSuchParameterOrTooFewAtomsIsRefusedWithoutAStep)
{
    EXPECT_EQ(set("nosuch", "parameter_mmax", float_value(1)), -1);
    // The name and the attribute without any value. The name is a valid one, so the refusal comes
    // from the number of atoms.
    std::vector<atom> two{sym_value("cutoff"), sym_value("parameter_mmax")};
    EXPECT_EQ(jpatchercontroller_setparameterattr_imp(controller(p_), nullptr, 2, two.data()), -1);
    EXPECT_EQ(undo_count(p_), 0);
    EXPECT_EQ(state(), "cutoff 127.000000");
}

}  // namespace

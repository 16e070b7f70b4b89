// Default values: which attributes of an object hold their default (and so are left out of what is
// saved): those inherited from a style, directly or through a style alias, those equal to the stored
// default of their "defaultname", and those equal to their own "default"; the same answers from what
// an attribute says of defaults read once, for every object it is asked about.
#include "kernel/attr/attr_default_rule.h"
#include "kernel/attr/attr_fixture.h"

#include "support/kernel/core_double.h"

namespace vorl::test {
namespace {

struct DefaultCase {
    std::string name;
    std::vector<AtomValue> value;           // the attribute "color" is set to this
    std::vector<AtomValue> own_default;     // its "default", when not empty
    const char *stylealias;                 // its "stylealias", when not null
    bool has_defaultname;
    std::vector<const char *> inherited;    // names the style double reports inherited
    std::vector<const char *> default_matches;
    long expected;
};

class DefaultAttribute : public AttrTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultAttribute, IsRecognised)
{
    const DefaultCase &c = GetParam();
    Owner *x = new_owner();
    void *color = attribute_new("color", _common_symbols->s_long, 0, nullptr, nullptr);
    object_addattr(x, static_cast<object *>(color));
    set_atoms(color, x, make_atoms(c.value));
    if (!c.own_default.empty())
        give_property(color, "default", _common_symbols->s_long, make_atoms(c.own_default));
    if (c.stylealias)
        give_property(color, "stylealias", _common_symbols->s_symbol, make_atoms({S(c.stylealias)}));
    if (c.has_defaultname)
        give_property(color, "defaultname", _common_symbols->s_symbol, make_atoms({S("clr")}));
    std::vector<symbol *> inherited;
    for (const char *name : c.inherited)
        inherited.push_back(gensym(name));
    core_double().set_inherited(inherited);
    std::vector<symbol *> matches;
    for (const char *name : c.default_matches)
        matches.push_back(gensym(name));
    core_double().set_default_matches(matches);
    EXPECT_EQ(object_isdefaultattribute(x, gensym("color")), c.expected);
    EXPECT_EQ(vorl::attr::holds_default(x, gensym("color"), vorl::attr::default_rule(color)), c.expected);
    core_double().clear();
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DefaultAttribute,
    ::testing::Values(DefaultCase{"no_default_known", {L(1)}, {}, nullptr, false, {}, {}, 0},
                      DefaultCase{"equal_to_own_default", {L(1), L(2)}, {L(1), L(2)}, nullptr, false, {}, {}, 1},
                      DefaultCase{"differs_from_own_default", {L(1), L(3)}, {L(1), L(2)}, nullptr, false, {}, {}, 0},
                      DefaultCase{"shorter_than_own_default", {L(1)}, {L(1), L(2)}, nullptr, false, {}, {}, 0},
                      DefaultCase{"inherited_from_style", {L(5)}, {L(1)}, nullptr, false, {"color"}, {}, 1},
                      DefaultCase{"alias_inherited_from_style", {L(5)}, {}, "bgcolor", false, {"bgcolor"}, {}, 1},
                      DefaultCase{"stored_default_matches", {L(5)}, {L(5)}, nullptr, true, {}, {"color"}, 1},
                      DefaultCase{"stored_default_wins_over_own", {L(5)}, {L(5)}, nullptr, true, {}, {}, 0}),
    CaseName());

// The rule holds what the attribute says, nothing of the object it was read from: asked about other
// objects, with other values and styles, it answers as each object's own question does.
TEST_F(AttrTest, ARuleReadOnceAnswersForOtherObjectsAsTheirOwnQuestionDoes)
{
    struct Asked {
        long value;
        bool inherited;
    };
    const std::vector<Asked> asked = {{2, false}, {3, false}, {3, true}, {2, false}};
    std::vector<Owner *> owners;
    std::vector<void *> attributes;
    for (size_t i = 0; i <= asked.size(); ++i) {
        owners.push_back(new_owner());
        void *color = attribute_new("color", _common_symbols->s_long, 0, nullptr, nullptr);
        object_addattr(owners.back(), static_cast<object *>(color));
        give_property(color, "default", _common_symbols->s_long, make_atoms({L(2)}));
        attributes.push_back(color);
    }
    set_atoms(attributes[0], owners[0], make_atoms({L(3)}));
    const vorl::attr::DefaultRule rule = vorl::attr::default_rule(attributes[0]);
    for (size_t i = 0; i < asked.size(); ++i) {
        Owner *x = owners[i + 1];
        set_atoms(attributes[i + 1], x, make_atoms({L(asked[i].value)}));
        core_double().set_inherited(asked[i].inherited ? std::vector<symbol *>{gensym("color")} : std::vector<symbol *>{});
        const long own = object_isdefaultattribute(x, gensym("color"));
        EXPECT_EQ(own, asked[i].value == 2 || asked[i].inherited ? 1 : 0) << i;
        EXPECT_EQ(vorl::attr::holds_default(x, gensym("color"), rule), own) << i;
    }
    core_double().clear();
    for (Owner *x : owners)
        object_free(x);
}

TEST_F(AttrTest, AMissingAttributeIsNoDefault)
{
    Owner *x = new_owner();
    EXPECT_EQ(object_isdefaultattribute(x, gensym("nosuch")), 0);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test

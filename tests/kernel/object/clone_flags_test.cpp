// Tests of the class flag accessors and the object validity test.
#include "clone_support.h"

namespace {

using namespace vorl::test;

// Runs one parameterised test over the class flag accessors, each case pairing a getter and an
// optional setter with the bit they stand for, and then checks object_isnogood on null, whole and
// damaged objects. The flags word is written directly, so getters and setters are tested apart
// from each other.
struct FlagCase {
    const char *name;
    long (*get)(vorlclass *);
    void (*set)(vorlclass *);  // null: the flag has no setter
    uint64_t flag;
};

class ClassFlag : public CloneTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ClassFlag, ReadsAndSetsItsOwnBitOnly)
{
    const FlagCase &k = GetParam();
    vorlclass *c = class_new((std::string("flagtest_") + k.name).c_str(), nullptr, nullptr, sizeof(object), nullptr, 0);
    // Every bit but the flag's own is set, so a getter that looked at a neighbour would answer 1
    // here.
    c->flags = ~k.flag;
    EXPECT_EQ(k.get(c), 0);
    c->flags = k.flag;
    EXPECT_EQ(k.get(c), 1);
    EXPECT_EQ(k.get(nullptr), 0);
    if (k.set) {
        // Another flag is set first: a setter that assigned the word and did not add to it would
        // lose this one.
        c->flags = CLASS_FLAG_NOATTRIBUTES;
        k.set(c);
        EXPECT_EQ(c->flags, CLASS_FLAG_NOATTRIBUTES | k.flag);
        EXPECT_EQ(k.get(c), 1);
        k.set(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ClassFlag,
                         ::testing::Values(FlagCase{"Box", class_is_box, nullptr, CLASS_FLAG_BOX},
                                           FlagCase{"Ui", class_is_ui, class_set_ui, CLASS_FLAG_UI},
                                           FlagCase{"Multitouch", class_is_multitouch, class_set_multitouch,
                                                    CLASS_FLAG_MULTITOUCH}),
                         CaseName{});

TEST_F(CloneTest, NoGoodIsNullOrAnObjectWithoutItsMagic)
{
    EXPECT_EQ(object_isnogood(nullptr), 1);
    vorlclass *c = plain_class("flagtest_valid", false);
    Plain *x = new_plain(c);
    EXPECT_EQ(object_isnogood(x), 0);
    x->ob.magic = 0;
    EXPECT_EQ(object_isnogood(x), 1);
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
    // Asking is silent: neither null nor the damaged object posted a message.
    EXPECT_TRUE(posted_texts().empty());
}

}  // namespace

// "@name value ..." creation arguments: where they begin, which values each takes, the last one
// without values, and names that are not attributes the user may set.
#include "kernel/attr/attr_fixture.h"

namespace vorl::test {
namespace {

// A recorder of the attributes set through messages, as (name, values) in order.
struct ArgsCase {
    std::string name;
    std::vector<AtomValue> args;
    // Passed on to attr_args_process_flags; with 1, a final name that has no values is still
    // applied, with an empty list.
    long flags;
    // Index of the first name in args, or the length of args when there is none: {"@", 3} gives 2.
    long offset;
    std::vector<std::string> applied;  // "name:v1,v2"
};

// A name set with no values gives just the name and colon, such as "b:".
std::string applied_text(const std::string &name, const std::vector<atom> &values)
{
    std::string text = name + ":";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::string(atom_string(&values[i]));
    return text;
}

// Global because the setter is a plain function pointer with no room for test state; it outlives a
// case, so each case clears it first.
inline std::vector<std::string> g_applied;

// Installed as the setter of the attributes under test, so a set is only recorded, in call order,
// and no value is stored.
long record_set(void *, _attr *attr, long ac, atom *av)
{
    g_applied.push_back(applied_text(attr->name->name, std::vector<atom>(av, av + ac)));
    return 0;
}

Owner *owner_with(std::initializer_list<const char *> names)
{
    Owner *x = new_owner();
    for (const char *name : names)
        object_addattr(x, static_cast<object *>(attribute_new(name, nullptr, 0, nullptr, as_method(record_set))));
    return x;
}

class AttrArgs : public AttrTest, public ::testing::WithParamInterface<ArgsCase> {};

TEST_P(AttrArgs, SplitsAtEachName)
{
    const ArgsCase &c = GetParam();
    // These four cover every name the cases use, which is why no case may post a complaint.
    Owner *x = owner_with({"size", "color", "a", "b"});
    g_applied.clear();
    std::vector<atom> args = make_atoms(c.args);
    EXPECT_EQ(attr_args_offset(short(args.size()), args.data()), c.offset);
    attr_args_process_flags(x, short(args.size()), args.data(), c.flags);
    EXPECT_EQ(g_applied, c.applied);
    EXPECT_TRUE(posted_texts().empty());
    object_free(x);
}

// In {"@", "@a", "@"} the first sign is passed over, so the offset is 1, and the last one becomes
// the value of "a".
INSTANTIATE_TEST_SUITE_P(
    Lists, AttrArgs,
    ::testing::Values(
        ArgsCase{"values_up_to_the_next_name",
                 {L(5), S("@size"), L(10), L(20), S("@color"), L(1), L(0), L(0)},
                 0,
                 1,
                 {"size:10,20", "color:1,0,0"}},
        ArgsCase{"name_right_after_name", {S("@a"), S("@b"), L(1)}, 0, 0, {"a:", "b:1"}},
        ArgsCase{"last_name_alone_is_dropped", {L(1), S("@a"), L(2), S("@b")}, 0, 1, {"a:2"}},
        ArgsCase{"last_name_alone_applied_with_flag_1", {L(1), S("@a"), L(2), S("@b")}, 1, 1, {"a:2", "b:"}},
        ArgsCase{"lone_at_sign_before_names_is_a_value", {S("@"), S("@a"), S("@")}, 0, 1, {"a:@"}},
        ArgsCase{"no_names_nothing_applied", {S("@"), L(3)}, 1, 2, {}}),
    CaseName());

TEST_F(AttrTest, NamesThatAreNoSettableAttributesAreReportedAndSkipped)
{
    Owner *x = new_owner();
    // "locked" does exist on the owner class but carries ATTR_NOSET_USER, so it gets the same
    // message as the unknown name.
    std::vector<atom> args = make_atoms({S("@nosuch"), L(1), S("@locked"), L(2), S("@number"), L(3)});
    attr_args_process(x, short(args.size()), args.data());
    EXPECT_TRUE(was_posted("\"nosuch\" is not a valid attribute argument"));
    EXPECT_TRUE(was_posted("\"locked\" is not a valid attribute argument"));
    EXPECT_EQ(x->number, 3);
    // "locked" and "number" share one field, so the final 3 alone would not show that 2 was
    // refused; the single notification does.
    EXPECT_EQ(heard_messages(x), std::vector<std::string>{"attr_modified"});
    object_free(x);
}

}  // namespace
}  // namespace vorl::test

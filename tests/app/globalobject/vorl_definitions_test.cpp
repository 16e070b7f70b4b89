// The global object's definition messages: "define" and "definesubstitution" give names that an object
// box rewrites, each definition is listed with the file database under the package and tags in force,
// "definetag" and "setdefinepackage" set those, and "newobj_border" is taken and does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "global_object.h"
#include "app/core/vorl_object.h"
#include "files/interface/interface_vorldb.h"
#include "files/startup/startup_folders.h"
#include "kernel/object/object_test_support.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "support/kernel/core_double.h"
#include "support/patcher/buffer_message.h"
#include "vorl/binbuf.h"
#include "vorl/message.h"

namespace {

using vorl::test::L;
using vorl::test::S;

// The program's one global object (a second m_obj_init would rebind "vorl" under the other tests),
// with the object box the definitions are typed into.
object *global_with_object_boxes()
{
    static object *const x = [] {
        object *made = vorl::test::global_object();
        jnewobj_initclass();
        return made;
    }();
    return x;
}

struct Listed {
    std::string name, package, tags;
    bool operator==(const Listed &) const = default;
};

void PrintTo(const Listed &l, std::ostream *out) { *out << l.name << " [" << l.package << "] [" << l.tags << "]"; }

// The file database as far as definitions reach it: the names it is given to list.
class ListingDatabase final : public interface_vorldb {
public:
    void register_fakeobject(symbol *name, const char *package, const char *tags) override
    {
        listed.push_back({name->name, package, tags});
    }
    std::vector<Listed> listed;
};

class Definitions : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        ASSERT_NE(global_with_object_boxes(), nullptr);
        set_vorldb_interface(&database);
        send("setdefinepackage", {S(""), S("")});
    }
    void TearDown() override { set_vorldb_interface(nullptr); }
    static void send(const char *message, const std::vector<vorl::test::AtomValue> &values)
    {
        std::vector<atom> atoms = vorl::test::make_atoms(values);
        typedmess(global_with_object_boxes(), gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
    // What a box typed with the text makes of it.
    static std::string typed(const std::string &text)
    {
        t_jbox box{};
        box.text = binbuf_new();
        char *chars = const_cast<char *>(text.c_str());
        binbuf_text(box.text, &chars, static_cast<long>(text.size()));
        binbuf *out = nullptr;
        jnewobj_substitute(&box, box.text, &out, 0);
        std::string result = vorl::test::buffer_message(out);
        if (out != box.text)
            object_free(out);
        object_free(box.text);
        return result;
    }
    ListingDatabase database;
};

TEST_F(Definitions, DefineMakesANameTheObjectBoxRewrites)
{
    send("define", {S("dshort"), S("target"), L(1), S("@x"), L(2)});
    send("define", {S("dshort2"), S("target"), L(0), S("@arg1"), L(10), S("@arg2"), L(20)});
    EXPECT_EQ(typed("dshort @x 3 @y 4"), "target 1 @x 3 @y 4");
    EXPECT_EQ(typed("dshort2 5"), "target 0 5 20");
}

TEST_F(Definitions, DefinesubstitutionStoresTheWholeText)
{
    send("definesubstitution", {S("dsub"), S("int"), L(5)});
    EXPECT_EQ(jnewobj_textsubstitution(gensym("dsub")), "int 5");
    EXPECT_EQ(typed("dsub 1"), "dsub 1") << "a substitution is no definition";
    EXPECT_TRUE(database.listed.empty()) << "nor is it listed";
}

TEST_F(Definitions, ShortOrNamelessMessagesDefineNothing)
{
    send("define", {S("dalone")});
    send("define", {L(3), S("target")});
    send("definesubstitution", {S("dalone2")});
    EXPECT_EQ(typed("dalone 1"), "dalone 1");
    EXPECT_FALSE(jnewobj_textsubstitution(gensym("dalone2")).has_value());
    EXPECT_TRUE(database.listed.empty());
}

// Each definition is listed with the package in force and the tags of the object it stands for, else
// the tags in force.
struct ListingCase {
    const char *name;
    std::vector<std::vector<vorl::test::AtomValue>> package_messages;  // "setdefinepackage" arguments
    bool tagged;  // "definetag ltagged lines of text", and the definition stands for "ltagged" (tags stay for good)
    Listed listed;
};

class ListingTest : public Definitions, public testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, DefinitionsAreListedUnderThePackageAndTags)
{
    const ListingCase &c = GetParam();
    for (const auto &arguments : c.package_messages)
        send("setdefinepackage", arguments);
    if (c.tagged)
        send("definetag", {S("ltagged"), S("lines"), S("of"), S("text")});
    send("define", {S("lname"), S(c.tagged ? "ltagged" : "ltarget"), L(1)});
    ASSERT_EQ(database.listed.size(), 1u);
    EXPECT_EQ(database.listed[0], c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, ListingTest,
    testing::Values(ListingCase{"NoPackage", {}, false, {"lname", "", ""}},
                    ListingCase{"PackageAndTags", {{S("pkg"), S("synth")}}, false, {"lname", "pkg", "synth"}},
                    ListingCase{"ObjectTagsFirst", {{S("pkg"), S("synth")}}, true, {"lname", "pkg", "lines of text"}},
                    ListingCase{"TwoQuotesClear", {{S("pkg"), S("synth")}, {S("\"\""), S("\"\"")}}, false,
                                {"lname", "", ""}},
                    ListingCase{"OneWordIsIgnored", {{S("pkg"), S("synth")}, {S("other")}}, false,
                                {"lname", "pkg", "synth"}}),
    vorl::test::CaseName());

TEST_F(Definitions, StartUpListsDefinitionsUnderThePackageWhoseFilesRun)
{
    send("setdefinepackage", {S("pkg"), S("kept")});
    using setter = void (*)(long, atom *);
    auto set = reinterpret_cast<setter>(gensym(startup_stickypackage_hook)->thing);
    ASSERT_NE(set, nullptr);
    atom package;
    atom_setsym(&package, gensym("startpkg"));
    set(1, &package);
    send("define", {S("sname"), S("starget")});
    atom_setsym(&package, gensym(""));
    set(1, &package);
    send("define", {S("sname2"), S("starget")});
    EXPECT_EQ(database.listed, (std::vector<Listed>{{"sname", "startpkg", "kept"}, {"sname2", "", "kept"}}));
}

TEST_F(Definitions, NewobjBorderIsTakenAndDoesNothing)
{
    send("newobj_border", {L(1)});
    send("newobj_border", {L(1), L(2)});
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

}  // namespace

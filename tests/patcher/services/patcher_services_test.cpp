// Services a patcher gives other subsystems: the device attributes of a patcher made for the partner
// host (defined when the patcher is made, read and set through its attributes, written when it is
// saved) and the mixer owner of its top-level patcher.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/patcher_file_support.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::ordered_keys;
using vorl::test::subpatcher_box;

_dictionary *inner_dictionary(_dictionary *d, const char *key)
{
    object *inner = nullptr;
    dictionary_getdictionary(d, gensym(key), &inner);
    return reinterpret_cast<_dictionary *>(inner);
}

class DeviceAttributes : public vorl::test::PatcherFileFixture {
protected:
    // A patcher made as the device loader makes one: its prototype names the patcher itself (an empty
    // entry) as the definer of its attributes.
    _jpatcher *loaded_as_device(const char *json)
    {
        _hashtab *prototype = hashtab_new(0);
        hashtab_storeflags(prototype, gensym("##attributedefiner##"), nullptr,
                           HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
        symbol *next = gensym("##nextobexprototype##");
        next->thing = prototype;
        _jpatcher *p = loaded(json);
        next->thing = nullptr;
        object_free(prototype);
        return p;
    }
    _dictionary *written(_jpatcher *p)
    {
        _dictionary *d = keep(dictionary_new());
        EXPECT_EQ(jpatcher_appendtodictionary(p, d), 0);
        return inner_dictionary(d, "patcher");
    }
};

constexpr const char *kDevice = R"({"patcher":{"latency":480,"is_mpe":1,"minimum_vorl_version":"9.0.1",
    "platform_compatibility":2,"boxes":[],"lines":[]}})";

TEST_F(DeviceAttributes, AreDefinedFromTheDocumentAndWrittenAfterTheOriginIdInTheirOrder)
{
    _jpatcher *p = loaded_as_device(kDevice);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(object_attr_getlong(p, gensym("latency")), 480);
    EXPECT_EQ(object_attr_getlong(p, gensym("is_mpe")), 1);
    EXPECT_EQ(object_attr_getlong(p, gensym("external_mpe_tuning_enabled")), 0) << "absent: stays 0";
    EXPECT_EQ(object_attr_getsym(p, gensym("minimum_zarn_version")), gensym("")) << "absent: the empty symbol";
    EXPECT_EQ(object_attr_getsym(p, gensym("minimum_vorl_version")), gensym("9.0.1"));
    EXPECT_EQ(object_attr_getlong(p, gensym("platform_compatibility")), 2);
    EXPECT_EQ(object_attr_attr_getsym(p, gensym("latency"), gensym("label")), gensym("Defined Latency"));
    EXPECT_EQ(object_attr_attr_getsym(p, gensym("is_mpe"), gensym("category")), gensym("Vorl for Zarn"));
    EXPECT_EQ(object_attr_attr_getsym(p, gensym("platform_compatibility"), gensym("style")), gensym("enumindex"));
    EXPECT_EQ(object_attr_attr_getlong(p, gensym("minimum_zarn_version"), gensym("save")), 1);

    _dictionary *d = written(p);
    std::vector<std::string> keys = ordered_keys(d);
    const auto origin = std::find(keys.begin(), keys.end(), "originid");
    ASSERT_NE(origin, keys.end());
    EXPECT_EQ(std::vector<std::string>(origin + 1, origin + 7),
              (std::vector<std::string>{"latency", "is_mpe", "external_mpe_tuning_enabled", "minimum_zarn_version",
                                        "minimum_vorl_version", "platform_compatibility"}));
    long latency = 0;
    dictionary_getlong(d, gensym("latency"), &latency);
    EXPECT_EQ(latency, 480);
    free_patcher(p);
}

TEST_F(DeviceAttributes, APatcherWithoutADefinerHasNoneAndWritesNone)
{
    _jpatcher *p = loaded(kDevice);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(object_attr_get(p, gensym("latency")), nullptr);
    const std::vector<std::string> keys = ordered_keys(written(p));
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "latency"), keys.end());
    atom value;
    atom_setlong(&value, 5);
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_setter(&p->p_ob, nullptr, 1, &value), -1) << "no record";
    free_patcher(p);
}

TEST_F(DeviceAttributes, EachAttributeStoresItsFirstAtomInItsOwnForm)
{
    _jpatcher *p = loaded_as_device(R"({"patcher":{"boxes":[],"lines":[]}})");
    ASSERT_NE(p, nullptr);
    const struct {
        const char *name;
        long given;          // set as a long, unless a symbol is given
        const char *as_sym;  // set and read back as this symbol
        long as_long;        // else read back as this long
    } cases[] = {
        {"latency", 1024, nullptr, 1024},
        {"is_mpe", 257, nullptr, 1},  // the low byte
        {"external_mpe_tuning_enabled", 256, nullptr, 0},
        {"platform_compatibility", 1, nullptr, 1},
        {"minimum_zarn_version", 0, "12.1", 0},
        {"minimum_vorl_version", 0, "9.1", 0},
    };
    for (const auto &c : cases) {
        atom a[2];
        if (c.as_sym)
            atom_setsym(a, gensym(c.as_sym));
        else
            atom_setlong(a, c.given);
        atom_setlong(a + 1, 99);  // only the first atom counts
        ASSERT_EQ(object_attr_setvalueof(p, gensym(c.name), 2, a), 0) << c.name;
        long ac = 0;
        atom *av = nullptr;
        ASSERT_EQ(object_attr_getvalueof(p, gensym(c.name), &ac, &av), 0) << c.name;
        ASSERT_EQ(ac, 1) << c.name;
        if (c.as_sym) {
            EXPECT_EQ(atom_getsym(av), gensym(c.as_sym)) << c.name;
        } else {
            EXPECT_EQ(atom_gettype(av), AT_LONG) << c.name;
            EXPECT_EQ(atom_getlong(av), c.as_long) << c.name;
        }
        sysmem_freeptr(av);
    }
    free_patcher(p);
}

TEST_F(DeviceAttributes, TheGetterAndSetterRefuseWhatTheyCannotServe)
{
    _jpatcher *p = loaded_as_device(R"({"patcher":{"boxes":[],"lines":[]}})");
    ASSERT_NE(p, nullptr);
    object *latency = static_cast<object *>(object_attr_get(p, gensym("latency")));
    object *other = static_cast<object *>(object_attr_get(p, gensym("title")));
    ASSERT_NE(latency, nullptr);
    ASSERT_NE(other, nullptr);
    atom value;
    atom_setlong(&value, 7);
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_setter(&p->p_ob, latency, 0, &value), -1) << "no count";
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_setter(&p->p_ob, latency, 1, nullptr), -1) << "no atoms";
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_setter(&p->p_ob, other, 1, &value), -1) << "not a device attribute";
    EXPECT_EQ(object_attr_getlong(p, gensym("latency")), 0) << "nothing was stored";

    long ac = 0;
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_getter(&p->p_ob, latency, &ac, nullptr), -1);
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_getter(&p->p_ob, latency, nullptr, nullptr), -1);
    atom *av = nullptr;
    EXPECT_EQ(jpatcher_vorlforzarn_attribute_getter(&p->p_ob, other, &ac, &av), -1);
    // Given no room, the getter makes room for one atom; given room, it writes there.
    ASSERT_EQ(jpatcher_vorlforzarn_attribute_getter(&p->p_ob, latency, &ac, &av), 0);
    ASSERT_NE(av, nullptr);
    EXPECT_EQ(ac, 1);
    sysmem_freeptr(av);
    atom mine[1];
    atom *room = mine;
    ac = 1;
    ASSERT_EQ(jpatcher_vorlforzarn_attribute_getter(&p->p_ob, latency, &ac, &room), 0);
    EXPECT_EQ(room, mine);
    EXPECT_EQ(atom_getlong(mine), 0);
    free_patcher(p);
}

// An object that stands in as the definer of a patcher's attributes and records what it was told.
struct definer_double {
    object ob;
    std::vector<std::pair<std::string, _jpatcher *>> *heard;
};

void definer_heard(definer_double *x, const char *what, _jpatcher *p) { x->heard->emplace_back(what, p); }
void definer_define(definer_double *x, _jpatcher *p, _dictionary *) { definer_heard(x, "defineattributes", p); }
void definer_save(definer_double *x, _jpatcher *p, _dictionary *) { definer_heard(x, "saveattributes", p); }

TEST_F(DeviceAttributes, ADefinerObjectIsToldInsteadOfThePatcher)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testattributedefiner", nullptr, nullptr, sizeof(definer_double), nullptr, 0);
        class_addmethod(made, vorl::as_method(definer_define), "defineattributes", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(definer_save), "saveattributes", AT_DIRECT, 0);
        return made;
    }();
    std::vector<std::pair<std::string, _jpatcher *>> heard;
    auto *definer = static_cast<definer_double *>(object_alloc(c));
    definer->heard = &heard;
    _hashtab *prototype = hashtab_new(0);
    hashtab_storeflags(prototype, gensym("##attributedefiner##"), &definer->ob, HASHTAB_FLAG_NOT_OWNED);
    gensym("##nextobexprototype##")->thing = prototype;
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[],"lines":[]}})");
    gensym("##nextobexprototype##")->thing = nullptr;
    object_free(prototype);
    ASSERT_NE(p, nullptr);
    written(p);
    const std::vector<std::pair<std::string, _jpatcher *>> expected{{"defineattributes", p}, {"saveattributes", p}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(object_attr_get(p, gensym("latency")), nullptr) << "the patcher defined nothing itself";
    free_patcher(p);
    object_free(definer);
}

// The audio engine's side: its engine bound by name and its owner class, whose objects enter
// themselves on the top-level patcher they are made for.
struct owner_double {
    object ob;
};

std::vector<std::pair<object *, object *>> &owners_made()
{
    static std::vector<std::pair<object *, object *>> made;
    return made;
}

void *owner_new(object *engine, object *top)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, gensym("mixerpatcherowner"));
    auto *x = static_cast<owner_double *>(object_alloc(c));
    owners_made().emplace_back(engine, top);
    object_obex_store(top, gensym("##mixerpatcherowner##"), &x->ob);
    return x;
}

class MixerOwner : public vorl::test::PatcherFileFixture {
protected:
    void SetUp() override
    {
        PatcherFileFixture::SetUp();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("mixerpatcherowner", vorl::as_method(owner_new), nullptr,
                                        sizeof(owner_double), nullptr, AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        ASSERT_NE(c, nullptr);
        owners_made().clear();
    }
    void TearDown() override
    {
        gensym("##mixerengineinstance##")->thing = nullptr;
        PatcherFileFixture::TearDown();
    }
    object engine_{};
};

constexpr const char *kThreeDeep = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[
        {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[
            {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{}}}]}}}]}}}]}})";

_jpatcher *inner_of(_jpatcher *p)
{
    return reinterpret_cast<subpatcher_box *>(jpatcher_getboxfromid(p, gensym("obj-1")))->inner;
}

TEST_F(MixerOwner, OneOwnerIsMadeForTheTopLevelPatcherOnlyWhileAnEngineIsBound)
{
    _jpatcher *top = loaded(kThreeDeep);
    ASSERT_NE(top, nullptr);
    _jpatcher *deepest = inner_of(inner_of(inner_of(top)));
    ASSERT_NE(deepest, nullptr);

    jpatcher_domakemixerpatcherowner(&deepest->p_ob);
    EXPECT_TRUE(owners_made().empty()) << "no engine bound";

    gensym("##mixerengineinstance##")->thing = &engine_;
    jpatcher_domakemixerpatcherowner(&deepest->p_ob);
    jpatcher_domakemixerpatcherowner(&deepest->p_ob);
    jpatcher_domakemixerpatcherowner(&inner_of(top)->p_ob);
    jpatcher_domakemixerpatcherowner(&top->p_ob);
    EXPECT_EQ(owners_made(), (std::vector<std::pair<object *, object *>>{{&engine_, &top->p_ob}}));
    jpatcher_domakemixerpatcherowner(nullptr);
    free_patcher(top);
}

TEST_F(MixerOwner, TheMessageMakesTheOwnerLaterOnTheMainThread)
{
    _jpatcher *top = loaded(kThreeDeep);
    ASSERT_NE(top, nullptr);
    gensym("##mixerengineinstance##")->thing = &engine_;
    object_method(inner_of(top), gensym("makemixerpatcherowner"));
    object_method(inner_of(top), gensym("makemixerpatcherowner"));
    EXPECT_TRUE(owners_made().empty()) << "queued, not run";
    sched_dequeue();
    EXPECT_EQ(owners_made(), (std::vector<std::pair<object *, object *>>{{&engine_, &top->p_ob}}));

    // A patcher freed with its request still queued does not run it.
    _jpatcher *other = loaded(kThreeDeep);
    ASSERT_NE(other, nullptr);
    object_method(other, gensym("makemixerpatcherowner"));
    free_patcher(other);
    sched_dequeue();
    EXPECT_EQ(owners_made().size(), 1u);
    free_patcher(top);
}

TEST_F(MixerOwner, RequestsFromSeveralThreadsShareOneQueuedCall)
{
    _jpatcher *top = loaded(kThreeDeep);
    ASSERT_NE(top, nullptr);
    gensym("##mixerengineinstance##")->thing = &engine_;
    _jpatcher *sub = inner_of(top);
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([sub] { object_method(sub, gensym("makemixerpatcherowner")); });
    for (std::thread &t : senders)
        t.join();
    EXPECT_TRUE(owners_made().empty());
    sched_dequeue();
    EXPECT_EQ(owners_made(), (std::vector<std::pair<object *, object *>>{{&engine_, &top->p_ob}}));
    free_patcher(top);
}

}  // namespace

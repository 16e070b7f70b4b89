// The object server of a second instance, the remote host started with "--sms" on a real local
// socket: ids, entries that own their objects or not, results that are objects, the request's content,
// and the refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "remote/server/remoteobject.h"
#include "remote/support/remote_instance.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

int64_t remote_id(object *proxy) { return proxy ? reinterpret_cast<_remoteobject *>(proxy)->remoteid : -1; }

TEST(ObjectServer, NamesWithoutObjectsGiveNoProxyAndIdsAreNeverGivenTwice)
{
    RemoteHost host;
    EXPECT_EQ(host.first_id(), 1) << "the first request of a fresh server";
    const char *refused[] = {"nothing-bound-here", "##remotevorlpathsync_instance##", ""};
    for (const char *name : refused)
        EXPECT_EQ(host.get(name), nullptr) << name;
    object *first = host.get("remotetest");
    object *second = host.get("remotetest");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(remote_id(second), remote_id(first) + 1);
    object_free(first);
    object *third = host.get("remotetest");
    EXPECT_EQ(remote_id(third), remote_id(second) + 1) << "a freed id is not given again";
    object_free(second);
    object_free(third);
}

TEST(ObjectServer, AnEntryOfAGetLeavesItsObjectAndOneOfANewFreesIt)
{
    RemoteHost host;
    object *made = remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("hostplain"), 0, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(host.ask("plainalive"), 1);
    object_free(made);
    EXPECT_EQ(host.ask("plainalive"), 0);

    object *got = host.get("remotetest");
    ASSERT_NE(got, nullptr);
    object_free(got);
    EXPECT_EQ(host.ask("plainalive"), 0) << "the object bound to the name is still there";

    EXPECT_EQ(remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("nosuchclass"), 0, nullptr),
              nullptr);
    EXPECT_EQ(remote_object_new_typed(host.url().c_str(), _common_symbols->s_empty, gensym("hostplain"), 0, nullptr),
              nullptr);
}

TEST(ObjectServer, ResultObjectsArriveRebuiltOrAsZeroAndTheServerFreesThem)
{
    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    atom seven = long_atom(7);
    atom result{};
    ASSERT_EQ(remote_object_method_typed(tester, gensym("makedict"), 1, &seven, &result), 0);
    ASSERT_EQ(atom_gettype(&result), AT_OBJECT);
    auto *rebuilt = static_cast<_dictionary *>(atom_getobj(&result));
    EXPECT_EQ(object_classname(rebuilt), _common_symbols->s_dictionary);
    long answer = 0;
    EXPECT_EQ(dictionary_getlong(rebuilt, gensym("answer"), &answer), 0);
    EXPECT_EQ(answer, 7);
    object_free(rebuilt);

    ASSERT_EQ(remote_object_method_typed(tester, gensym("makeplain"), 0, nullptr, &result), 0);
    EXPECT_EQ(atom_gettype(&result), AT_LONG);
    EXPECT_EQ(atom_getlong(&result), 0);
    EXPECT_EQ(host.ask("plainalive"), 0) << "the server freed the object it could not send";
    object_free(tester);
}

TEST(ObjectServer, TheRequestsContentIsReadOnlyWhileItRuns)
{
    start_remote_here();
    long length = 5;
    char *content = reinterpret_cast<char *>(&length);
    EXPECT_EQ(vorlserver_getcontent(&length, &content), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(vorlserver_getcontent(nullptr, &content), -1);

    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    atom result{};
    EXPECT_EQ(remote_object_method_typed_flags(tester, gensym("contentlength"), 0, nullptr, &result, 0, 4, "abcd"), 0);
    EXPECT_EQ(atom_getlong(&result), 4);
    EXPECT_EQ(remote_object_method_typed(tester, gensym("contentlength"), 0, nullptr, &result), 0);
    EXPECT_EQ(atom_getlong(&result), 0);
    object_free(tester);
}

TEST(ObjectServer, AttributesAreSetAndReadAndUnknownIdsFail)
{
    RemoteHost host;
    object *sync = remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("remotevorlpathsync"), 1,
                                           std::vector<atom>{long_atom(1)}.data());
    ASSERT_NE(sync, nullptr);
    atom name;
    atom_setsym(&name, gensym("peername"));
    EXPECT_EQ(remote_object_attr_setvalueof(sync, gensym("remoteobjid"), 1, &name), 0);
    long count = 0;
    atom *values = nullptr;
    EXPECT_EQ(remote_object_attr_getvalueof(sync, gensym("remoteobjid"), &count, &values), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(values), gensym("peername"));
    sysmem_freeptr(values);

    // A proxy whose entry is gone answers -1 to everything.
    auto *x = reinterpret_cast<_remoteobject *>(sync);
    const int64_t kept = x->remoteid;
    x->remoteid = kept + 1000;
    atom result{};
    EXPECT_EQ(remote_object_method_typed(sync, gensym("getallpaths"), 0, nullptr, &result), -1);
    EXPECT_EQ(remote_object_attr_setvalueof(sync, gensym("remoteobjid"), 1, &name), -1);
    x->remoteid = 0;
    EXPECT_EQ(remote_object_method_typed(sync, gensym("getallpaths"), 0, nullptr, &result), -1);
    x->remoteid = kept;
    object_free(sync);
}

}  // namespace
}  // namespace vorl::test

// HTTP requests of "jurl" against a real server the test starts on 127.0.0.1 (Python's http.server):
// parameters, POST bodies and their type, the receiver's message on the main thread, one request at a
// time, a receiver that goes before its response, and the addresses that are never fetched.
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/http/jurl.h"
#include "support/kernel/core_double.h"
#include "support/objects/box_probe.h"
#include "support/platform/child_process.h"
#include "support/platform/peer_process.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// What a receiver was sent.
struct UrlReply {
    // Which of the probe's two methods was called: "response" or "custom".
    std::string selector;
    std::string body;
    // The value of the X-Echo response header, empty when the header was missing.
    std::string echo_header;
    long status;
    bool on_main_thread;
};

// The list outlives a single test, as the probe's methods have no fixture to write to; SetUp
// empties it.
std::vector<UrlReply> &url_replies()
{
    static std::vector<UrlReply> replies;
    return replies;
}

struct url_probe {
    object ob;
};

void probe_reply(const char *selector, object *, const char *text, _hashtab *headers, long status)
{
    symbol *echo = nullptr;
    object *value = nullptr;
    // A lookup result of 0 means found. The table hands its values out as object pointers, but
    // this one is a symbol, hence the cast.
    if (hashtab_lookup(headers, gensym("X-Echo"), &value) == 0)
        echo = reinterpret_cast<symbol *>(value);
    // A null text is stored as "", since a std::string can't be built from a null pointer. The
    // thread is noted here, inside the call, because the test reads the record later from its own
    // thread.
    url_replies().push_back({selector, text ? text : "", echo ? echo->name : "", status,
                             juce::MessageManager::getInstance()->isThisTheMessageThread()});
}

void probe_response(url_probe *, object *jurl, const char *text, _hashtab *headers, long status)
{
    probe_reply("response", jurl, text, headers, status);
}
void probe_custom(url_probe *, object *jurl, const char *text, _hashtab *headers, long status)
{
    probe_reply("custom", jurl, text, headers, status);
}

// Told when the object it watches is freed.
struct url_watcher {
    // Stays the first field: the tests cast between the object pointer and the watcher.
    object ob;
    bool saw_free;
};
void watcher_notify(url_watcher *x, symbol *, symbol *message, object *, void *)
{
    if (message == _common_symbols->s_free)
        x->saw_free = true;
}

// Registers the watcher class as well, though only the probe's class is returned.
vorlclass *probe_class()
{
    // SetUp calls this for each test, but the static initializer registers the classes just once
    // in the program.
    static vorlclass *const c = [] {
        // The plus turns the lambda into a plain function pointer, which rules out capturing
        // "made". The class is therefore looked up by name when an object is created, after the
        // registration below.
        vorlclass *made = class_new("urlprobe", vorl::as_method(+[]() -> void * {
                                        return object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("urlprobe")));
                                    }),
                                    nullptr, sizeof(url_probe), nullptr, 0);
        class_addmethod(made, vorl::as_method(probe_response), "response", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(probe_custom), "custom", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        vorlclass *watcher = class_new("urlwatcher", nullptr, nullptr, sizeof(url_watcher), nullptr, 0);
        class_addmethod(watcher, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, watcher);
        return made;
    }();
    return c;
}

// SetUp starts no server: a test calls SetUpServer first, as url() would otherwise build addresses
// with port 0.
class Jurl : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        jurl_initclass();
        probe_class();
        // The first call creates the manager and makes the calling thread JUCE's message thread,
        // the one probe_reply compares with.
        juce::MessageManager::getInstance();
        url_replies().clear();
    }

    // Results go out through references because ASSERT_TRUE needs a function returning void. Being
    // static with its own outputs, it can also start a second server beside the fixture's.
    static void start(std::unique_ptr<PeerProcess> &server, long &port, std::vector<std::string> arguments)
    {
        server = std::make_unique<PeerProcess>(std::move(arguments));
        ASSERT_TRUE(server->wait_for_output("\n", std::chrono::seconds(20))) << "no python3: " << server->output();
        // The port is the number after the first space: "port 8123" followed by a line end gives
        // 8123, as stol stops at the first character that isn't a digit.
        port = std::stol(server->output().substr(server->output().find(' ') + 1));
    }
    void SetUpServer()
    {
        start(server, port, {"python3", VORL_TEST_DATA_DIR "/remote/echo_server.py"});
    }

    std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    static object *jurl() { return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jurl"))); }
    static _dictionary *request(const std::string &address)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("url"), gensym(address.c_str()));
        return d;
    }
    // The body of a request made at once, or "(none)".
    static std::string fetched(object *j, _dictionary *d)
    {
        // Passing the address of text asks for the body directly. It stays null when nothing was
        // fetched; otherwise the buffer is copied and freed here. The dictionary remains the
        // caller's and can be used again.
        char *text = nullptr;
        object_method(j, gensym("dictionary"), d, &text);
        std::string body = text ? text : "(none)";
        if (text)
            sysmem_freeptr(text);
        return body;
    }
    // Dispatches messages in slices of 20 ms, so the default of 10000 allows at most 500 rounds.
    // It returns the same way on success and on timeout, so callers must check the condition
    // afterwards.
    static void run_main_thread_until(const std::function<bool()> &done, int ms = 10000)
    {
        for (int waited = 0; waited < ms && !done(); waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }

    static void clear_posted() { core_double().clear(); }
    static long posted_count(const std::string &text)
    {
        const std::vector<std::string> texts = posted_texts();
        // Counts whole texts that are equal, not texts that contain the words.
        return std::count(texts.begin(), texts.end(), text);
    }

    std::unique_ptr<PeerProcess> server;
    long port = 0;
};

TEST_F(Jurl, ParametersMakeAGetAndPostDataAPost)
{
    SetUpServer();
    object *j = jurl();
    ASSERT_TRUE(j);
    _dictionary *d = request(url("/echo"));
    _dictionary *params = dictionary_new();
    dictionary_appendlong(params, gensym("a"), 1);
    dictionary_appendsym(params, gensym("b"), gensym("x y"));
    dictionary_appenddictionary(d, gensym("params"), &params->ob);
    // The whole answer is compared: the number 1 arrives as the string "1", and "x y" survives the
    // encoding in the address.
    EXPECT_EQ(fetched(j, d), R"({"body": "", "content_type": "", "method": "GET", "path": "/echo", "query": {"a": ["1"], "b": ["x y"]}})");
    object_free(d);

    d = request(url("/post"));
    // The presence of postdata is what turns the request into a POST; its type is JSON until
    // postdatamimetype names another.
    dictionary_appendstring(d, gensym("postdata"), R"({"k": 2})");
    EXPECT_EQ(fetched(j, d), R"({"body": "{\"k\": 2}", "content_type": "application/json", "method": "POST", "path": "/post", "query": {}})");
    dictionary_appendstring(d, gensym("postdatamimetype"), "text/plain");
    EXPECT_NE(fetched(j, d).find(R"("content_type": "text/plain")"), std::string::npos);
    object_free(d);

    d = request(url("/to-echo"));
    // The address asked for has no query, so this one can only come from the redirect's target.
    EXPECT_NE(fetched(j, d).find(R"("query": {"from": ["redirect"]})"), std::string::npos) << "a redirect to http is followed";
    object_free(d);
    object_free(j);
}

TEST_F(Jurl, TheResponseReachesTheReceiverOnTheMainThread)
{
    SetUpServer();
    object *j = jurl();
    auto *probe = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("urlprobe")));
    ASSERT_TRUE(probe);
    _dictionary *d = request(url("/slow"));
    // Borrowed, so the dictionary doesn't own the probe, which is freed separately at the end.
    dictionary_appendobject_flags(d, gensym("receiver"), probe, DICTIONARY_ENTRY_BORROWED);
    object_method(j, gensym("dictionary"), d, nullptr);
    clear_posted();
    // The first request is still waiting for the slow answer, so this one is turned down with a
    // message. The single reply checked below shows that it was never sent later.
    object_method(j, gensym("dictionary"), d, nullptr);
    EXPECT_EQ(posted_count("url is busy"), 1) << "one request at a time";
    run_main_thread_until([] { return !url_replies().empty(); });
    ASSERT_EQ(url_replies().size(), 1u);
    EXPECT_EQ(url_replies()[0].selector, "response") << "the default selector";
    EXPECT_TRUE(url_replies()[0].on_main_thread);
    EXPECT_EQ(url_replies()[0].status, 200);
    EXPECT_EQ(url_replies()[0].echo_header, "yes");
    EXPECT_NE(url_replies()[0].body.find(R"("path": "/slow")"), std::string::npos);

    dictionary_appendstring(d, gensym("receiver_method"), "custom");
    object_method(j, gensym("dictionary"), d, nullptr);
    // The first reply is still in the list, so the second is awaited as a size of 2 and read at
    // index 1.
    run_main_thread_until([] { return url_replies().size() == 2; });
    ASSERT_EQ(url_replies().size(), 2u);
    EXPECT_EQ(url_replies()[1].selector, "custom");
    object_free(d);
    object_free(j);
    object_free(probe);
}

TEST_F(Jurl, AReceiverGoneFirstGetsNothingAndTheRequestEndsItself)
{
    SetUpServer();
    object *j = jurl();
    auto *watcher = static_cast<url_watcher *>(object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("urlwatcher"))));
    // object_alloc runs no constructor of the class, so the flag is set by hand.
    watcher->saw_free = false;
    // Attached before the request starts, so that the watcher is told whenever the request object
    // is freed.
    ASSERT_EQ(object_attach_byptr(&watcher->ob, j), 0);
    auto *probe = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("urlprobe")));
    _dictionary *d = request(url("/slow"));
    dictionary_appendobject_flags(d, gensym("receiver"), probe, DICTIONARY_ENTRY_BORROWED);
    object_method(j, gensym("dictionary"), d, nullptr);
    // Both the dictionary and the receiver go while the answer is outstanding, so the request has
    // to finish without either.
    object_free(d);
    object_free(probe);
    run_main_thread_until([&] { return watcher->saw_free; });
    // There is no object_free(j) in this test: the request has already freed itself, and another
    // free would hit a dead object.
    EXPECT_TRUE(watcher->saw_free) << "the request freed itself when its response came";
    EXPECT_TRUE(url_replies().empty());
    object_free(&watcher->ob);
}

TEST_F(Jurl, OnlyHttpAndHttpsWithCheckedCertificatesAreFetched)
{
    SetUpServer();
    object *j = jurl();
    clear_posted();
    // The last address has no scheme at all and is refused like the other two.
    for (const char *address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname"}) {
        _dictionary *d = request(address);
        EXPECT_EQ(fetched(j, d), "(none)") << address;
        object_free(d);
    }
    EXPECT_EQ(posted_count("dictionary: only http and https addresses are requested, not file:///etc/hostname"), 1);
    // An empty dictionary covers the missing address, which has a message of its own.
    _dictionary *d = dictionary_new();
    EXPECT_EQ(fetched(j, d), "(none)");
    EXPECT_EQ(posted_count("dictionary: no url"), 1);
    object_free(d);
    d = request(url("/to-file"));
    EXPECT_EQ(fetched(j, d), "(none)") << "a redirect to a file is not followed";
    object_free(d);

    // A server with a certificate of its own making is refused.
    const fs::path folder = fs::temp_directory_path() / ("vorl-jurl-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string cert = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    // With -x509 the certificate is signed by its own key, and -nodes leaves that key without a
    // passphrase, so the server can load it unattended.
    const ProgramRun made = run_program({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                         "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert},
                                        {.errors_too = true});
    ASSERT_TRUE(made.succeeded()) << made.output;
    std::unique_ptr<PeerProcess> tls;
    long tls_port = 0;
    // The two extra arguments give the same server script a certificate and key; it runs beside
    // the plain one on its own port.
    start(tls, tls_port, {"python3", VORL_TEST_DATA_DIR "/remote/echo_server.py", cert, key});
    d = request("https://127.0.0.1:" + std::to_string(tls_port) + "/secret");
    EXPECT_EQ(fetched(j, d), "(none)");
    object_free(d);
    // The server goes before the folder that holds its certificate and key.
    tls.reset();
    fs::remove_all(folder);
    object_free(j);
}

}  // namespace
}  // namespace vorl::test

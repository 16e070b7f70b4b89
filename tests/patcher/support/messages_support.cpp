// messages_support.cpp: the fixture, the text sender and the recording class of the message tests.
#include "messages_support.h"
#include "test_boxes.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// The messages a recorder answers; each is called directly with one word, which it writes down after
// the message's name.
constexpr const char *kHeard[] = {"refpatcher", "derefpatcher", "getcpuusage_forpatcher", "vis", "backtodefault",
                                  "bogusify", "enable", "dump", "createoverriddenprototype", "notifypreview",
                                  "editobject", "fullscreen", "topmost"};

// There is one instance of this function for each index N of kHeard, because a direct method gets
// only its argument and not the name it was called by. The word is printed as a signed decimal
// number, so "vis" with a null word is logged as "vis 0".
template <size_t N>
void *hear(recorder *x, void *word)
{
    x->log->push_back(std::string(kHeard[N]) + " " + std::to_string(reinterpret_cast<intptr_t>(word)));
    return x->answer;
}

// A view hears the patcher's announcements as "patchernotify" with the message and the patcher.
void hear_announcement(recorder *x, symbol *, long argc, atom *argv)
{
    // With no arguments the line ends after the space, so the log still shows that an announcement
    // came.
    x->log->push_back(std::string("patchernotify ") + (argc > 0 && argv ? atom_getsym(argv)->name : ""));
}

// As the target of an outlet it writes down each message it is sent as "anything selector".
void hear_anything(recorder *x, symbol *s, long, atom *)
{
    x->log->push_back(std::string("anything ") + s->name);
}

// The fold makes one class_addmethod call per index, which ties name and method together: hear<0>
// answers "refpatcher", hear<3> answers "vis". A name added to kHeard needs no other change here.
template <size_t... N>
void add_hearing(vorlclass *c, std::index_sequence<N...>)
{
    (class_addmethod(c, vorl::as_method(hear<N>), kHeard[N], AT_DIRECT, 0), ...);
}

vorlclass *recorder_class()
{
    // The class is made and registered on the first call only; later calls return the same
    // pointer.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("msgrecorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        add_hearing(made, std::make_index_sequence<std::size(kHeard)>());
        class_addmethod(made, vorl::as_method(hear_announcement), "patchernotify", AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(hear_anything), "anything", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The box class "msgprobe": an object box whose object writes down, under the name its box text gives,
// the messages that walks over boxes send it.
struct probe {
    object ob;
    symbol *name;
};

// The name of the box comes first, so one shared log can tell the probes apart: "enable" with 1
// sent to the box "msgprobe a" gives "a enable 1".
void note(probe *x, const std::string &what) { MessagesFixture::probe_log().push_back(x->name->name + (" " + what)); }

void probe_enable(probe *x, long on) { note(x, "enable " + std::to_string(on)); }
void probe_dump(probe *x) { note(x, "dump"); }
void probe_notifypreview(probe *x, void *) { note(x, "notifypreview"); }
void probe_updatepathids(probe *x) { note(x, "updatepathids"); }

// Declared ahead because probe_class names this constructor while the constructor allocates from
// probe_class.
void *probe_new(symbol *, long argc, atom *argv);

vorlclass *probe_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("msgprobe", as_method(probe_new), nullptr, sizeof(probe), nullptr, AT_VARARGS, 0);
        class_addmethod(made, as_method(probe_enable), "enable", AT_DIRECT, 0);
        class_addmethod(made, as_method(probe_dump), "dump", 0);
        class_addmethod(made, as_method(probe_notifypreview), "notifypreview", AT_DIRECT, 0);
        class_addmethod(made, as_method(probe_updatepathids), "updatepathids", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

void *probe_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<probe *>(object_alloc(probe_class()));
    // A first argument that is missing or is not a symbol gives the empty symbol, so that note has
    // a name to read for every probe.
    if (x)
        x->name = argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    return x;
}

}  // namespace

// probe_class is called for its side effect: it registers "msgprobe" before a test loads a patcher
// with such a box. The log outlives a single test, so it is cleared here.
void MessagesFixture::SetUp()
{
    PatcherRun::SetUp();
    test_boxes_up();
    probe_class();
    probe_log().clear();
}

std::vector<std::string> &MessagesFixture::probe_log()
{
    static std::vector<std::string> log;
    return log;
}

// Patchers go before recorders, so that a recorder still linked to a patcher outlives it. The base
// fixture is torn down last, once the objects made on top of it are gone.
void MessagesFixture::TearDown()
{
    for (object *p : made_)
        object_free(p);
    made_.clear();
    for (recorder *r : recorders_) {
        // The recorder class has no free method, so the log that make_recorder allocated must be
        // deleted here, while r can still be read.
        delete r->log;
        object_free(r);
    }
    recorders_.clear();
    PatcherRun::TearDown();
}

_jpatcher *MessagesFixture::from_text(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    // Only a patcher that was really made is listed for TearDown; otherwise the caller gets the
    // null.
    if (p)
        made_.push_back(p);
    return reinterpret_cast<_jpatcher *>(p);
}

// Ids and texts are pasted into the JSON as they are, so a quote or backslash in them must already
// be escaped. The index sets the place: the third box (i = 2) gets the patching_rect
// [200,10,60,20]. An empty list makes a patcher with an empty "boxes" array.
_jpatcher *MessagesFixture::boxes(const std::vector<std::pair<std::string, std::string>> &id_and_text)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (size_t i = 0; i < id_and_text.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":")") + id_and_text[i].first +
                R"(","vorlclass":"newobj","text":")" + id_and_text[i].second + R"(","patching_rect":[)" +
                std::to_string(100 * i) + ",10,60,20]}}";
    return from_text(text + "]}}");
}

recorder *MessagesFixture::make_recorder()
{
    auto *r = static_cast<recorder *>(object_alloc(recorder_class()));
    r->log = new std::vector<std::string>;
    r->answer = nullptr;
    recorders_.push_back(r);
    return r;
}

// Each line is cut at its first space, so "dump 0" becomes "dump"; a line without a space would be
// kept whole.
std::vector<std::string> MessagesFixture::selectors(recorder *r)
{
    std::vector<std::string> out;
    for (const std::string &line : *r->log)
        out.push_back(line.substr(0, line.find(' ')));
    return out;
}

// The first word is the selector and has to be a symbol; the rest are its arguments. "scale 20"
// parses to two atoms, so "scale" is sent with argc 1. The result -100 means that nothing was
// sent.
long MessagesFixture::send(_jpatcher *p, const std::string &text)
{
    long argc = 0;
    atom *argv = nullptr;
    if (atom_setparse(&argc, &argv, text.c_str()) != 0 || argc < 1)
        return -100;
    const long result = object_method_typed(p, atom_getsym(argv), argc - 1, argv + 1, nullptr);
    // The atoms are freed only after the call, since the arguments passed to it lie in that same
    // block.
    sysmem_freeptr(argv);
    return result;
}

t_jbox *MessagesFixture::box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }

// With argc 0 and argv null on entry, the getter allocates the atoms and this function must free
// them. An attribute that cannot be read gives an empty list.
std::vector<double> MessagesFixture::numbers(void *x, const char *attribute)
{
    long argc = 0;
    atom *argv = nullptr;
    std::vector<double> out;
    if (object_attr_getvalueof(x, gensym(attribute), &argc, &argv) != 0)
        return out;
    for (long i = 0; i < argc; ++i)
        out.push_back(atom_getfloat(argv + i));
    sysmem_freeptr(argv);
    return out;
}

}  // namespace vorl::test

// document_fixture.cpp: the document loader tests' start, their recording queue and editor, and the
// box classes that load abstractions and probe the loader's state.
#include "document_fixture.h"

#include <cstring>
#include <functional>

#include "files/interface/interface_jed.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_class.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"
#include "vorl/path.h"

namespace vorl::test {

namespace {

// What the recording doubles and the box classes saw, shared with the fixture.
struct Records {
    std::vector<std::string> queue;
    std::vector<object *> patchers;
    std::vector<std::string> editor;
    std::vector<object *> abstractions;
    std::vector<Probe> probes;
    std::function<void()> before;
};

Records &records()
{
    static Records r;
    return r;
}

struct loading_box {
    t_jbox box;
    object *loaded;  // the abstraction loaded, freed with the box
};

// The entry's text, stored as a symbol or a string.
std::string entry_text(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    if (dictionary_getsym(d, gensym(key), &s) == 0 && s)
        return s->name;
    const char *text = nullptr;
    if (dictionary_getstring(d, gensym(key), &text) == 0 && text)
        return text;
    return {};
}

_dictionary *box_dictionary(long argc, atom *argv)
{
    return argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT ? reinterpret_cast<_dictionary *>(atom_getobj(argv + 1))
                                                             : nullptr;
}

loading_box *new_box(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<loading_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, name)));
    if (!x)
        return nullptr;
    x->loaded = nullptr;
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    return x;
}

// Loads the abstraction as a name typed into a box is turned into an object.
object *load_abstraction(const std::string &name) { return newload(gensym(name.c_str()), 0, nullptr); }

void *testabs_new(symbol *name, long argc, atom *argv)
{
    loading_box *x = new_box(name, argc, argv);
    if (!x)
        return nullptr;
    if (auto &before = records().before)
        before();
    if (_dictionary *d = box_dictionary(argc, argv))
        x->loaded = load_abstraction(entry_text(d, "abstraction"));
    records().abstractions.push_back(x->loaded);
    jbox_ready(&x->box);
    return x;
}

void *testprobe_new(symbol *name, long argc, atom *argv)
{
    loading_box *x = new_box(name, argc, argv);
    if (!x)
        return nullptr;
    Probe p;
    if (_dictionary *info = fileutils_get_kvxd_info()) {
        p.device_name = entry_text(info, "name");
        dictionary_getlong(info, gensym("kvxdtype"), &p.device_type);
    }
    p.comment_binding = gensym("//")->thing;
    p.loaddepth = g_jpatcher_loaddepth;
    p.inlowload = g_loader_inlowload;
    records().probes.push_back(p);
    jbox_ready(&x->box);
    return x;
}

// A box whose object is its inlet, with one outlet: chains of them are joined by cords.
void *testlink_new(symbol *name, long argc, atom *argv)
{
    loading_box *x = new_box(name, argc, argv);
    if (!x)
        return nullptr;
    x->box.drawfirstin = 1;  // as the box flag BOXF_DRAWFIRSTIN makes it
    outlet_new(&x->box.b_ob, nullptr);
    jbox_ready(&x->box);
    return x;
}

void testbox_free(loading_box *x)
{
    if (x->loaded)
        object_free(x->loaded);
    jbox_free(&x->box);
}

void make_box_class(const char *name, method ctor)
{
    if (class_getifloaded(_common_symbols->s_box, gensym(name)))
        return;
    vorlclass *c = class_new(name, ctor, vorl::as_method(testbox_free), sizeof(loading_box), nullptr, AT_VARARGS, 0);
    jbox_initclass(c, BOXF_COLOR);
    class_register(_common_symbols->s_box, c);
}

void record_patcher(object *patcher)
{
    records().queue.push_back("patcher");
    records().patchers.push_back(patcher);
}
void record_clear() { records().queue.push_back("clear"); }
void record_dequeue() { records().queue.push_back("dequeue"); }

// The text editor the loader shows other files in.
class RecordingEditor final : public interface_jed {
public:
    void openfile(const char *name, short) override { records().editor.push_back(name); }
    void open_binbuf(binbuf *, const char *name) override { records().editor.push_back(std::string("binbuf ") + name); }
};

RecordingEditor s_editor;

}  // namespace

void Documents::SetUp()
{
    // The real patcher class comes first, so that documents load as real patchers; the loader's stand-ins
    // keep their own class of the same name, which then stays unregistered.
    obex_init();
    qnew_init();  // boxes are made through the constructor object
    jpatcher_initclass();
    Loader::SetUp();
    make_box_class("testabs", vorl::as_method(testabs_new));
    make_box_class("testprobe", vorl::as_method(testprobe_new));
    make_box_class("testlink", vorl::as_method(testlink_new));
    folder_ = write(".keep", "");
    path_setdefault(folder_, 0);
    core_double().set_loadbang_queue({record_patcher, record_clear, record_dequeue});
    set_jed_interface(&s_editor);
    queue_log().clear();
    loadbang_patchers().clear();
    editor_log().clear();
    abstractions().clear();
    probes().clear();
    before_abstraction() = nullptr;
}

void Documents::TearDown()
{
    core_double().set_loadbang_queue({});
    set_jed_interface(nullptr);
    before_abstraction() = nullptr;
    Loader::TearDown();
}

std::string Documents::patcher_using(const std::vector<std::string> &names)
{
    std::string boxes;
    int id = 0;
    for (const std::string &name : names) {
        if (!boxes.empty())
            boxes += ",";
        boxes += R"({"box":{"vorlclass":"testabs","id":"obj-)" + std::to_string(++id) + R"(","abstraction":")" + name +
                 R"("}})";
    }
    return R"({"patcher":{"boxes":[)" + boxes + "]}}";
}

std::string Documents::device_file(const std::vector<std::pair<std::string, std::string>> &blocks)
{
    std::string bytes;
    for (const auto &[tag, data] : blocks) {
        bytes += tag;
        const uint32_t size = static_cast<uint32_t>(data.size());
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((size >> shift) & 0xFF);
        bytes += data;
    }
    return bytes;
}

std::vector<std::string> &Documents::queue_log() { return records().queue; }
std::vector<object *> &Documents::loadbang_patchers() { return records().patchers; }
std::vector<std::string> &Documents::editor_log() { return records().editor; }
std::vector<object *> &Documents::abstractions() { return records().abstractions; }
std::vector<Probe> &Documents::probes() { return records().probes; }
std::function<void()> &Documents::before_abstraction() { return records().before; }

long posted_count(const std::string &text)
{
    long n = 0;
    for (const PostedLine &line : core_double().lines())
        n += line.text == text ? 1 : 0;
    return n;
}

}  // namespace vorl::test

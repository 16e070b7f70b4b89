// loader_bench.cpp: opening a patcher file of 2,000 boxes, 150 of which name one of 3 abstractions
// (50 boxes each), in ms per open, with the page cache of the files warm and cold (dropped with
// posix_fadvise before each open). Reported beside the time: the whole-file reads and the parses per
// open (each read file is parsed once, into a dictionary of its own; a load answered from the parse
// cache reuses that dictionary, so the distinct dictionaries seen count both).
//
// The benchmark links the file layer alone: the patcher class here is a stand-in registered under the
// real name, which makes the boxes of its dictionary as the object box will, by creating each named
// class through creation by name, and keeps what they made. Everything from the file to that point
// is the loader's own work: typing, the self-load guard, reading, parsing, the parse cache, searching
// the abstractions by name.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "kernel/dispatch/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

constexpr int box_count = 2000;
constexpr int abstraction_count = 3;
constexpr int uses_per_abstraction = 50;

// The patcher dictionaries seen by the stand-in during one open.
std::set<void *> &dictionaries_seen()
{
    static std::set<void *> seen;
    return seen;
}

struct stand_in_patcher {
    object ob;
    std::vector<object *> *made;
};

void *patcher_new(symbol *, long argc, atom *argv)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher);
    auto *x = static_cast<stand_in_patcher *>(object_alloc(c));
    x->made = new std::vector<object *>();
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return x;
    dictionaries_seen().insert(d);
    long count = 0;
    atom *boxes = nullptr;
    dictionary_getatoms(d, gensym("boxes"), &count, &boxes);
    for (long i = 0; i < count; ++i) {
        object *box = nullptr;
        symbol *class_name = nullptr;
        if (atom_gettype(boxes + i) != AT_OBJECT ||
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(atom_getobj(boxes + i)), gensym("box"), &box) != 0 ||
            dictionary_getsym(reinterpret_cast<_dictionary *>(box), gensym("vorlclass"), &class_name) != 0 ||
            class_name == gensym("comment"))
            continue;
        if (object *made = newload(class_name, 0, nullptr))
            x->made->push_back(made);
    }
    return x;
}

void patcher_free(stand_in_patcher *x)
{
    for (object *made : *x->made)
        object_free(made);
    delete x->made;
}

std::string box(const std::string &class_name, int id)
{
    return R"({"box":{"vorlclass":")" + class_name + R"(","id":"obj-)" + std::to_string(id) +
           R"(","patching_rect":[10.0,20.0,80.0,22.0],"text":"some words of a comment"}})";
}

std::string patcher(const std::vector<std::string> &classes)
{
    std::string text = R"({"patcher":{"fileversion":1,"rect":[0,0,800,600],"boxes":[)";
    for (std::size_t i = 0; i < classes.size(); ++i)
        text += (i ? ",\n" : "") + box(classes[i], static_cast<int>(i + 1));
    return text + R"(],"lines":[]}})";
}

struct Fixture {
    fs::path folder;
    short path = 0;
    std::vector<fs::path> files;
};

// Writes the abstractions (each of 20 comments) and the main patcher once; answers their folder.
const Fixture &fixture()
{
    static const Fixture made = [] {
        vorl::bench::kernel_up();
        qnew_init();
        fileformat_init();
        path_getboot();
        vorlclass *c = class_new("jpatcher", vorl::as_method(patcher_new), vorl::as_method(patcher_free),
                                 sizeof(stand_in_patcher), nullptr, AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, c);
        Fixture f;
        f.folder = fs::temp_directory_path() / "vorl_loader_bench";
        fs::create_directories(f.folder);
        std::vector<std::string> main_classes;
        for (int a = 0; a < abstraction_count; ++a) {
            const std::string name = "benchabs" + std::to_string(a);
            f.files.push_back(f.folder / (name + ".vorlpat"));
            std::ofstream(f.files.back()) << patcher(std::vector<std::string>(20, "comment"));
            for (int use = 0; use < uses_per_abstraction; ++use)
                main_classes.push_back(name);
        }
        main_classes.resize(box_count, "comment");
        f.files.push_back(f.folder / "benchmain.vorlpat");
        std::ofstream(f.files.back()) << patcher(main_classes);
        char file[VORL_PATH_CHARS];
        path_frompathname(f.files.back().c_str(), &f.path, file);
        return f;
    }();
    return made;
}

void drop_page_cache(const std::vector<fs::path> &files)
{
    for (const fs::path &file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void open_main_patcher(benchmark::State &state, bool cold)
{
    const Fixture &f = fixture();
    double parses = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_page_cache(f.files);
            state.ResumeTiming();
        }
        dictionaries_seen().clear();
        object *p = fileload("benchmain.vorlpat", f.path);
        state.PauseTiming();
        parses = static_cast<double>(dictionaries_seen().size());
        if (p)
            object_free(p);
        state.ResumeTiming();
    }
    state.counters["reads"] = parses;
    state.counters["parses"] = parses;
}

void BM_loader_open_patcher_warm(benchmark::State &state) { open_main_patcher(state, false); }
BENCHMARK(BM_loader_open_patcher_warm)->Unit(benchmark::kMillisecond);

void BM_loader_open_patcher_cold(benchmark::State &state) { open_main_patcher(state, true); }
BENCHMARK(BM_loader_open_patcher_cold)->Unit(benchmark::kMillisecond);

}  // namespace

// abstraction_bench.cpp: opening a patcher file of 2,000 object boxes, 150 of which name one of 3
// abstraction files (50 boxes each; each abstraction a few object boxes of its own) and the rest
// ordinary objects, through the document loader with the real patcher and object box, in ms per open,
// with the page cache of every file warm and cold (dropped with posix_fadvise before each open).
//
// Beside the time, what the process read per open, from /proc/self/io: "read_calls" (read system
// calls) and "file_sets_read", the bytes read over the size of the four files together. Each file read
// whole once gives 1; the loader adds a 256-byte head read each time it types a file (twice for each
// box naming an abstraction, about 0.4 here), and abstractions read again for the later boxes naming
// them would add about 0.35 more; "read_calls" is about two per abstraction box and a few more. Parses
// cannot be seen from outside the loader: it parses the text of each whole-file read once and answers
// later boxes from that parse, which the objects tests show by changing an abstraction during a load.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/objects_up.h"
#include "../support/scratch_folder.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "vorl/loader.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

constexpr int box_count = 2000;
constexpr int uses_per_abstraction = 50;
// Equal in length, so that every abstraction file has the same size.
constexpr std::array<const char *, 3> abstraction_names{"absa", "absb", "absc"};

std::string box(int id, const std::string &text)
{
    return R"({"box":{"id":"obj-)" + std::to_string(id) + R"(","vorlclass":"newobj","text":")" + text +
           R"(","patching_rect":[)" + std::to_string(10 + (id % 40) * 60) + "," + std::to_string(10 + (id / 40) * 30) +
           ",50.0,22.0]}}";
}

std::string patcher(const std::vector<std::string> &texts)
{
    std::string text = R"({"patcher":{"fileversion":1,"rect":[0.0,0.0,2400.0,1600.0],"boxes":[)";
    for (std::size_t i = 0; i < texts.size(); ++i)
        text += (i ? ",\n" : "") + box(static_cast<int>(i + 1), texts[i]);
    return text + "],\"lines\":[]}}\n";
}

struct Fixture {
    short path = 0;
    std::vector<fs::path> files;  // the abstractions, then the main patcher
    std::uintmax_t main_size = 0;
    std::uintmax_t abstraction_size = 0;
};

// Writes the abstractions and the main patcher once, in a folder made the default path, where names
// typed into boxes are looked for.
const Fixture &fixture()
{
    static const vorl::bench::ScratchFolder folder("vorl_abstraction_bench");
    static const Fixture made = [] {
        vorl::bench::objects_up();
        Fixture f;
        std::vector<std::string> main_texts;
        for (const char *name : abstraction_names) {
            f.files.push_back(folder / (std::string(name) + ".vorlpat"));
            std::ofstream(f.files.back()) << patcher({"loadbang", "+ 1", "* 2", "print inside"});
            main_texts.insert(main_texts.end(), uses_per_abstraction, name);
        }
        for (int i = static_cast<int>(main_texts.size()); i < box_count; ++i)
            main_texts.push_back(i % 2 ? "print x" : "+ 1");
        f.files.push_back(folder / "abstractionmain.vorlpat");
        std::ofstream(f.files.back()) << patcher(main_texts);
        f.abstraction_size = fs::file_size(f.files.front());
        f.main_size = fs::file_size(f.files.back());
        char file[VORL_PATH_CHARS];
        path_frompathname(f.files.back().c_str(), &f.path, file);
        path_setdefault(f.path, 0);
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

// What this process has read through system calls so far: bytes and calls.
struct ReadCount {
    double bytes = 0;
    double calls = 0;
};

ReadCount read_so_far()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    ReadCount count;
    while (io >> key >> value) {
        if (key == "rchar:")
            count.bytes = value;
        else if (key == "syscr:")
            count.calls = value;
    }
    return count;
}

void open_main_patcher(benchmark::State &state, bool cold)
{
    const Fixture &f = fixture();
    // What reading /proc/self/io itself adds to a measurement.
    const ReadCount probe_before = read_so_far();
    const ReadCount probe_after = read_so_far();
    const double file_set_size = static_cast<double>(f.main_size + 3 * f.abstraction_size);
    double file_sets = 0;
    double calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            drop_page_cache(f.files);
        const ReadCount before = read_so_far();
        state.ResumeTiming();
        object *p = fileload("abstractionmain.vorlpat", f.path);
        state.PauseTiming();
        const ReadCount after = read_so_far();
        if (!p) {
            state.SkipWithError("the patcher did not load");
            break;
        }
        file_sets = (after.bytes - before.bytes - (probe_after.bytes - probe_before.bytes)) / file_set_size;
        calls = after.calls - before.calls - (probe_after.calls - probe_before.calls);
        object_free(p);
        loadbang_clearqueue();
        state.ResumeTiming();
    }
    state.counters["file_sets_read"] = file_sets;
    state.counters["read_calls"] = calls;
}

void BM_open_abstractions_warm(benchmark::State &state) { open_main_patcher(state, false); }
BENCHMARK(BM_open_abstractions_warm)->Unit(benchmark::kMillisecond);

void BM_open_abstractions_cold(benchmark::State &state) { open_main_patcher(state, true); }
BENCHMARK(BM_open_abstractions_cold)->Unit(benchmark::kMillisecond);

}  // namespace

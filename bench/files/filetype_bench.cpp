// filetype_bench.cpp: typing files, in files per second, over a folder of 10,000 files of mixed kinds
// (registered, shared and unknown suffixes, none at all; text, compiled and sound contents), with
// sniffing off and on; and files created and closed per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "vorl/path.h"

namespace {

// Divides evenly by the ten samples, so each kind gets 1,000 files.
constexpr int file_count = 10000;

struct Sample {
    const char *suffix;
    // A std::string rather than a C string, because some contents hold zero bytes. The s suffix on
    // those literals keeps their full length: the compiled .pat sample is 12 bytes, but would end
    // after its first byte if converted from a plain char pointer.
    std::string bytes;
};

// The folder of 10,000 files, made once and removed at exit, and the names of its files.
struct MixedFolder {
    vorl::bench::ScratchFolder root{"vorl_filetype_bench"};
    std::vector<std::string> names;

    MixedFolder()
    {
        using namespace std::string_literals;
        const Sample samples[] = {
            {".txt", "plain text\n"},
            {".pat", "max v2;\n#N vpatcher 10 10 200 200;\n"},
            {".pat", "\x03\x00\x00\x00pvrl\x00\x00\x00\x01"s},
            {".vorlpat", "{ \"patcher\" : {} }\n"},
            {".help", "help text\n"},
            {"", "no suffix, text\n"},
            {"", "RIFF\x24\x08\x00\x00WAVEfmt "s},
            {".dat", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"s},
            {".wav", "RIFF\x24\x08\x00\x00WAVEfmt "s},
            {".qjf", "qj@c\x00\x00\x00\x01"s},
        };
        // Kinds take turns by index: file 13 takes sample 3 and becomes file13.vorlpat.
        // Neighbouring names therefore differ in kind, and a short run still meets the whole mix.
        for (int i = 0; i < file_count; ++i) {
            const Sample &sample = samples[i % std::size(samples)];
            const std::string name = "file" + std::to_string(i) + sample.suffix;
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement.
            std::ofstream(root / name, std::ios::binary)
                .write(sample.bytes.data(), static_cast<std::streamsize>(sample.bytes.size()));
            names.push_back(name);
        }
    }
};

const MixedFolder &mixed_folder()
{
    // Built on the first call and shared by the runs with sniffing off and on, so both type the
    // same files.
    static const MixedFolder folder;
    return folder;
}

void BM_fileformat_filetype(benchmark::State &state)
{
    vorl::bench::kernel_up();
    fileformat_init();
    const MixedFolder &folder = mixed_folder();
    const long sniff = state.range(0);
    short path = 0;
    char leaf[VORL_PATH_CHARS];
    // Turns the folder into the identifier that the timed call takes along with a bare file name;
    // leaf is not used afterwards.
    if (path_frompathname(folder.root.path().c_str(), &path, leaf) != 0) {
        state.SkipWithError("the folder has no path identifier");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        uint32_t type = 0;
        benchmark::DoNotOptimize(fileformat_filetype(folder.names[i].c_str(), path, &type, nullptr, 0, sniff));
        benchmark::DoNotOptimize(type);
        // Wraps to the first file after the last, so the iteration count may exceed 10,000.
        i = (i + 1) % folder.names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fileformat_filetype)->ArgName("sniff")->Arg(0)->Arg(1);

void BM_file_create_close(benchmark::State &state)
{
    // Not static, unlike the mixed folder: each call of this function starts with a folder of its
    // own, which fills up as the loop runs.
    const vorl::bench::ScratchFolder root("vorl_create_bench");
    long n = 0;
    for (auto _ : state) {
        // The counter gives every iteration a new name, so a file is created each time and none is
        // reopened. Building the name is part of the measured time.
        const std::string path = (root / ("created" + std::to_string(n++) + ".txt")).string();
        sysfile_handle file = nullptr;
        if (path_createsysfile(path.c_str(), 0, 0x54455854, &file) != 0) {
            state.SkipWithError("the file could not be created");
            break;
        }
        sysfile_close(file);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_file_create_close);

}  // namespace

// objdata_bench.cpp: building the object catalogue (objdata_init) from an "obj-qlookup.json" of 5,000
// entries, each in two or three categories, a fifth of them with a palette, against the JSON reader
// reading and parsing the same file into a dictionary, in the same run; and the floor the catalogue's
// form sets, the same read with what every entry is given whatever the catalogue's own tables: its
// category list read, its "name" and "flags" added.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "../support/file_database_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "views/filebrowser/objdata.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr int kCatalogueEntries = 5000;

const vorl::bench::ScratchFolder &catalogue_scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl_objdata_bench");
    return folder;
}

// The application folder holding "interfaces/obj-qlookup.json", made once; its "interfaces" folder.
short interfaces_folder()
{
    static const short folder = [] {
        vorl::bench::editor_core_up(catalogue_scratch().path());
        fileformat_init();
        const auto interfaces = catalogue_scratch().path() / "interfaces";
        std::filesystem::create_directories(interfaces);
        static const char *const categories[] = {"Math", "Lists", "Audio Tools", "Timing", "Pallox", "MIDI", "Basic"};
        std::ofstream out(interfaces / "obj-qlookup.json");
        out << "{";
        for (int i = 0; i < kCatalogueEntries; ++i) {
            out << (i ? "," : "") << "\"object" << i << "\": {\"digest\": \"does thing number " << i
                << "\", \"category\": [\"" << categories[i % 7] << "\", \"" << categories[(i / 7) % 7] << "\"";
            if (i % 3 == 0)
                out << ", \"" << categories[(i / 49) % 7] << "\"";
            out << "]";
            if (i % 5 == 0)
                out << ", \"palette\": {\"category\": [\"" << categories[i % 7] << "\"], \"action\": \"object" << i
                    << "\", \"pic\": \"object" << i << ".svg\"}";
            out << "}";
        }
        out << "}\n";
        out.close();
        // A folder's own path names the folder itself.
        short app = 0;
        short found = 0;
        char name[VORL_PATH_CHARS];
        path_frompathname(catalogue_scratch().path().c_str(), &app, name);
        path_frompathname(interfaces.c_str(), &found, name);
        g_vorl_path = app;
        return found;
    }();
    return folder;
}

void BM_objdata_init_5000(benchmark::State &state)
{
    interfaces_folder();
    for (auto _ : state)
        if (objdata_init() != 0) {
            state.SkipWithError("the catalogue was not built");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kCatalogueEntries);
}
BENCHMARK(BM_objdata_init_5000)->Unit(benchmark::kMillisecond);

void BM_json_reader_5000(benchmark::State &state)
{
    const short folder = interfaces_folder();
    for (auto _ : state) {
        _dictionary *d = nullptr;
        if (dictionary_read("obj-qlookup.json", folder, &d) != 0 || !d) {
            state.SkipWithError("the file was not read");
            return;
        }
        object_free(d);
    }
    state.SetItemsProcessed(state.iterations() * kCatalogueEntries);
}
BENCHMARK(BM_json_reader_5000)->Unit(benchmark::kMillisecond);

void BM_json_reader_and_entry_keys_5000(benchmark::State &state)
{
    const short folder = interfaces_folder();
    long listed = 0;
    for (auto _ : state) {
        _dictionary *d = nullptr;
        if (dictionary_read("obj-qlookup.json", folder, &d) != 0 || !d) {
            state.SkipWithError("the file was not read");
            return;
        }
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(d, &count, &keys);
        for (long i = 0; i < count; ++i) {
            object *entry = nullptr;
            dictionary_getdictionary(d, keys[i], &entry);
            auto *e = reinterpret_cast<_dictionary *>(entry);
            long ac = 0;
            atom *av = nullptr;
            if (dictionary_getatoms(e, gensym("category"), &ac, &av) == 0)
                listed += ac;
            dictionary_appendsym(e, gensym("name"), keys[i]);
            dictionary_appendlong(e, gensym("flags"), 0);
        }
        dictionary_freekeys(d, count, keys);
        object_free(d);
    }
    benchmark::DoNotOptimize(listed);
    state.SetItemsProcessed(state.iterations() * kCatalogueEntries);
}
BENCHMARK(BM_json_reader_and_entry_keys_5000)->Unit(benchmark::kMillisecond);

}  // namespace

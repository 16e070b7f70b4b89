// json_bench.cpp: reading and writing patcher-like JSON documents of about 1 MB and 20 MB, in MB/s:
// text into a dictionary (keys interned) and a dictionary into indented and compact text; and the
// memory that a document read into dictionaries holds, per box. The same documents are read and
// written by RapidJSON (a DOM parse, its PrettyWriter with tabs and its compact Writer) as the yardstick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// RapidJSON's stack trips GCC's use-after-free analysis, wrongly: its buffer is reallocated and used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#pragma GCC diagnostic pop

namespace {

// One box of a patcher, as a patcher file holds it: a few attributes, its text and an array of 80
// floats (as a table or a slider bank saves its values); a box that holds a patcher of its own has it
// under "patcher".
_dictionary *make_box(long id, _dictionary *subpatcher)
{
    _dictionary *box = dictionary_new();
    dictionary_appendsym(box, gensym("maxclass"), gensym("newobj"));
    dictionary_appendlong(box, gensym("id"), id);
    dictionary_appendlong(box, gensym("numinlets"), 2);
    dictionary_appendlong(box, gensym("numoutlets"), 1);
    const atom types[] = {[] { atom a; atom_setsym(&a, gensym("bang")); return a; }()};
    dictionary_appendatoms(box, gensym("outlettype"), 1, types);
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(&rect[i], 12.5 * (id % 97) + i * 31.0);
    dictionary_appendatoms(box, gensym("patching_rect"), 4, rect);
    const std::string text = "metro " + std::to_string(100 + id % 50) + " @active 1 \"quoted\" caf\xc3\xa9";
    dictionary_appendstring(box, gensym("text"), text.c_str());
    atom values[80];
    for (int i = 0; i < 80; ++i)
        atom_setfloat(&values[i], static_cast<double>((id * 31 + i * 17) % 1000) / 8.0);
    dictionary_appendatoms(box, gensym("values"), 80, values);
    if (subpatcher)
        dictionary_appenddictionary(box, gensym("patcher"), &subpatcher->ob);
    _dictionary *wrapper = dictionary_new();
    dictionary_appenddictionary(wrapper, gensym("box"), &box->ob);
    return wrapper;
}

_dictionary *make_line(long id)
{
    _dictionary *line = dictionary_new();
    atom source[2], destination[2];
    atom_setsym(&source[0], gensym(("obj-" + std::to_string(id)).c_str()));
    atom_setlong(&source[1], 0);
    atom_setsym(&destination[0], gensym(("obj-" + std::to_string(id + 1)).c_str()));
    atom_setlong(&destination[1], 0);
    dictionary_appendatoms(line, gensym("source"), 2, source);
    dictionary_appendatoms(line, gensym("destination"), 2, destination);
    _dictionary *wrapper = dictionary_new();
    dictionary_appenddictionary(wrapper, gensym("patchline"), &line->ob);
    return wrapper;
}

constexpr long boxes_per_subpatcher = 10;
constexpr long subpatcher_every = 100;

// A patcher of count boxes, each but the last joined to the next by a cord; every 100th box of a
// top-level patcher holds a patcher of 10 boxes. boxes counts every box made, nested ones included.
_dictionary *make_patcher_of(long count, bool nested, long &boxes)
{
    _dictionary *patcher = dictionary_new();
    dictionary_appendlong(patcher, gensym("fileversion"), 1);
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(&rect[i], 100.0 * i);
    dictionary_appendatoms(patcher, gensym("rect"), 4, rect);
    _atomarray *box_list = atomarray_new(0, nullptr);
    _atomarray *line_list = atomarray_new(0, nullptr);
    atomarray_flags(box_list, ATOMARRAY_FLAG_FREECHILDREN);
    atomarray_flags(line_list, ATOMARRAY_FLAG_FREECHILDREN);
    for (long i = 0; i < count; ++i) {
        _dictionary *inner = !nested && i % subpatcher_every == subpatcher_every - 1
                                 ? make_patcher_of(boxes_per_subpatcher, true, boxes)
                                 : nullptr;
        atom a;
        atom_setobj(&a, make_box(i, inner));
        atomarray_appendatom(box_list, &a);
        ++boxes;
        if (i + 1 == count)
            continue;
        atom_setobj(&a, make_line(i));
        atomarray_appendatom(line_list, &a);
    }
    dictionary_appendatomarray(patcher, gensym("boxes"), &box_list->ob);
    dictionary_appendatomarray(patcher, gensym("lines"), &line_list->ob);
    return patcher;
}

std::string write_text(_dictionary *d)
{
    t_jsonwriter *writer = jsonwriter_new();
    jsonwriter_writedictionary(writer, &d->ob);
    char **out = nullptr;
    jsonwriter_getoutput(writer, &out);
    std::string text(*out);
    object_free(writer);
    return text;
}

// A patcher document of about the given size in bytes when written indented, sized by the text of
// a small one; boxes counts its boxes.
_dictionary *make_patcher(std::size_t bytes, long &boxes)
{
    // The text of a top-level box, with its share of the nested patchers.
    static const double bytes_per_box = [] {
        long sample_boxes = 0;
        _dictionary *sample = make_patcher_of(subpatcher_every, false, sample_boxes);
        const double size = static_cast<double>(write_text(sample).size());
        object_free(sample);
        return size / static_cast<double>(subpatcher_every);
    }();
    boxes = 0;
    _dictionary *patcher = make_patcher_of(static_cast<long>(static_cast<double>(bytes) / bytes_per_box), false, boxes);
    _dictionary *top = dictionary_new();
    dictionary_appenddictionary(top, gensym("patcher"), &patcher->ob);
    return top;
}

_dictionary *make_patcher(std::size_t bytes)
{
    long boxes = 0;
    return make_patcher(bytes, boxes);
}

// The indented text of a patcher document of about that many megabytes.
std::string patcher_text(int64_t megabytes)
{
    _dictionary *document = make_patcher(static_cast<std::size_t>(megabytes) << 20);
    std::string text = write_text(document);
    object_free(document);
    return text;
}

// The application's interface table first, as its start does: registering classes with attributes
// reaches it.
void set_up()
{
    vorl::bench::kernel_up();
    jsonreader_initclass();
    jsonwriter_initclass();
}

// The bytes a parse left held, in all and per box, where the allocator's counts are on.
void report_held(benchmark::State &state, long held, long boxes)
{
    state.counters["boxes"] = static_cast<double>(boxes);
    if (vorl::bench::counts_bytes()) {
        state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
        state.counters["per_box_B"] = static_cast<double>(held) / static_cast<double>(boxes);
    }
}

void BM_json_read(benchmark::State &state)
{
    set_up();
    const std::string text = patcher_text(state.range(0));
    for (auto _ : state) {
        t_jsonreader *reader = jsonreader_new();
        atom result;
        jsonreader_parse_len(reader, text.data(), static_cast<long>(text.size()), &result);
        object_free(reader);
        state.PauseTiming();
        object_free(result.value.obj);
        vorl::bench::tidy_freed_blocks();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(BM_json_read)->ArgName("MB")->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The bytes that the dictionaries of a document read from its text hold, counted at the allocator (its
// rounding included), per box of the document.
void BM_json_read_memory(benchmark::State &state)
{
    set_up();
    long boxes = 0;
    _dictionary *document = make_patcher(static_cast<std::size_t>(state.range(0)) << 20, boxes);
    const std::string text = write_text(document);
    object_free(document);
    long held = 0;
    for (auto _ : state) {
        const long start = vorl::bench::held_bytes();
        t_jsonreader *reader = jsonreader_new();
        atom result;
        jsonreader_parse_len(reader, text.data(), static_cast<long>(text.size()), &result);
        object_free(reader);
        held = vorl::bench::held_bytes() - start;
        object_free(result.value.obj);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
    report_held(state, held, boxes);
}
BENCHMARK(BM_json_read_memory)->ArgName("MB")->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_json_write(benchmark::State &state)
{
    set_up();
    _dictionary *document = make_patcher(static_cast<std::size_t>(state.range(0)) << 20);
    const long format = state.range(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        t_jsonwriter *writer = jsonwriter_new();
        object_attr_setlong(writer, gensym("format"), format);
        jsonwriter_writedictionary(writer, &document->ob);
        char **out = nullptr;
        jsonwriter_getoutput(writer, &out);
        bytes = static_cast<std::size_t>(sysmem_handlesize(out));
        object_free(writer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    object_free(document);
}
BENCHMARK(BM_json_write)->ArgNames({"MB", "format"})->Args({1, 1})->Args({20, 1})->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

// The yardstick: RapidJSON's DOM parse of the same text.
void BM_rapidjson_read(benchmark::State &state)
{
    set_up();
    const std::string text = patcher_text(state.range(0));
    for (auto _ : state) {
        rapidjson::Document dom;
        dom.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(dom.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(BM_rapidjson_read)->ArgName("MB")->Arg(20)->Unit(benchmark::kMillisecond);

// The yardstick of memory: the bytes RapidJSON's DOM of the same document holds, per box.
void BM_rapidjson_read_memory(benchmark::State &state)
{
    set_up();
    long boxes = 0;
    _dictionary *document = make_patcher(static_cast<std::size_t>(state.range(0)) << 20, boxes);
    const std::string text = write_text(document);
    object_free(document);
    long held = 0;
    for (auto _ : state) {
        const long start = vorl::bench::held_bytes();
        rapidjson::Document dom;
        dom.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(dom.HasParseError());
        held = vorl::bench::held_bytes() - start;
    }
    report_held(state, held, boxes);
}
BENCHMARK(BM_rapidjson_read_memory)->ArgName("MB")->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

// The yardstick: RapidJSON writing the same document from its DOM, indented with tabs (format 1) or
// compact (format 0).
void BM_rapidjson_write(benchmark::State &state)
{
    set_up();
    const std::string text = patcher_text(state.range(0));
    rapidjson::Document dom;
    dom.Parse(text.data(), text.size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer out;
        if (state.range(1)) {
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(out);
            writer.SetIndent('\t', 1);
            dom.Accept(writer);
        } else {
            rapidjson::Writer<rapidjson::StringBuffer> writer(out);
            dom.Accept(writer);
        }
        bytes = out.GetSize();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_rapidjson_write)->ArgNames({"MB", "format"})->Args({20, 1})->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

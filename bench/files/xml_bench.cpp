// xml_bench.cpp: reading and writing a reference-page-like XML document of about 5 MB, in MB/s: text
// into a document tree, and a tree into indented text. Expat alone, parsing the same bytes without
// building anything, is the yardstick of the read.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <cstdlib>
#include <string>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "vorl/sysmem.h"
#include "vorl/xmltree.h"

namespace {

// One page: a description with inline markup and entities, methods with their arguments, attributes
// with attributes of their own, and links to other pages.
void append_page(std::string &out, long n)
{
    // Names run obj0, obj1, obj2 and so on, so each page has its own name in the attribute and in
    // the prose, and the closing links can be built from n by counting on.
    const std::string name = "obj" + std::to_string(n);
    // The entity in this attribute value, and those in the description's prose, give the parser
    // character references to resolve in both places.
    out += "<refpage name=\"" + name + "\" category=\"Timing &amp; Control\" module=\"core\">\n";
    out += "\t<digest>\n\t\tOutput a bang at regular intervals\n\t</digest>\n";
    // Mixed content: the o and m elements sit in the middle of running text, so the description
    // holds text pieces between its child elements.
    out += "\t<description>\n\t\tThe <o>" + name + "</o> object sends out a <m>bang</m> every time its interval "
           "passes, &lt;from&gt; the moment it is started until it is stopped. Times are given in "
           "milliseconds &amp; any time unit.\n\t</description>\n";
    out += "\t<methodlist>\n";
    for (const char *method : {"bang", "int", "float", "stop", "clock"}) {
        out += "\t\t<method name=\"" + std::string(method) + "\">\n\t\t\t<arglist>\n";
        out += "\t\t\t\t<arg name=\"value\" optional=\"0\" type=\"float\" />\n";
        out += "\t\t\t</arglist>\n\t\t\t<digest>\n\t\t\t\tStart or change the interval\n\t\t\t</digest>\n";
        out += "\t\t\t<description>\n\t\t\t\tA number in the left inlet sets the interval; the object keeps "
               "running with the new one.\n\t\t\t</description>\n\t\t</method>\n";
    }
    out += "\t</methodlist>\n\t<attributelist>\n";
    // Each attribute carries an inner attributelist with a self-closing entry, so the same element
    // names occur at two depths.
    for (const char *attribute : {"active", "interval", "quantize", "autostart"}) {
        out += "\t\t<attribute name=\"" + std::string(attribute) + "\" get=\"1\" set=\"1\" type=\"atom\" size=\"1\">\n";
        out += "\t\t\t<digest>\n\t\t\t\tThe " + std::string(attribute) + " setting\n\t\t\t</digest>\n";
        out += "\t\t\t<attributelist>\n\t\t\t\t<attribute name=\"label\" get=\"1\" set=\"1\" type=\"symbol\" "
               "size=\"1\" value=\"Interval\" />\n\t\t\t</attributelist>\n\t\t</attribute>\n";
    }
    // An XML comment stands between sibling elements, so the input is not elements and text alone.
    out += "\t</attributelist>\n\t<!-- links -->\n\t<seealsolist>\n";
    // Links point forward: page 0 names obj1, obj2 and obj3. The last pages therefore link to
    // names that have no page in the document.
    for (long k = 1; k <= 3; ++k)
        out += "\t\t<seealso name=\"obj" + std::to_string(n + k) + "\" />\n";
    out += "\t</seealsolist>\n</refpage>\n";
}

// Built at the first call and kept, so every benchmark works from the same bytes. Callers fetch it
// before their loops, which keeps the building out of the measured time.
const std::string &document_text()
{
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n\n<refpages>\n";
        // The size is tested before each page, so the text ends past 5,242,880 bytes by part of a
        // page and the closing tag.
        for (long n = 0; out.size() < (5u << 20); ++n)
            append_page(out, n);
        out += "</refpages>\n";
        return out;
    }();
    return text;
}

// The caller owns the returned document and releases it with object_free.
t_xmltree_document *read_document(const std::string &text)
{
    t_xmltree_document *doc = xmltree_document_new();
    xmltree_document_read_frombuffer(doc, text.data(), static_cast<long>(text.size()));
    return doc;
}

// The kernel comes up before the XML classes are set up. The benchmark library may call a
// benchmark function several times while it settles on an iteration count, so this can run
// repeatedly in one process.
void set_up()
{
    vorl::bench::kernel_up();
    xmltree_init();
}

// Call it after the loop, when the iteration count is complete. The library divides the total by
// the measured time; the MB counter is the size of one document, 5,242,880 bytes giving 5.0.
void report_bytes(benchmark::State &state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}

void BM_xml_read(benchmark::State &state)
{
    set_up();
    const std::string &text = document_text();
    for (auto _ : state) {
        t_xmltree_document *doc = read_document(text);
        // Freeing the tree and tidying up happen with the clock stopped, so the figure covers
        // building the tree alone, and one document is alive at a time.
        state.PauseTiming();
        object_free(doc);
        vorl::bench::tidy_freed_blocks();
        state.ResumeTiming();
    }
    report_bytes(state, text.size());
}
BENCHMARK(BM_xml_read)->Unit(benchmark::kMillisecond);

void BM_xml_write(benchmark::State &state)
{
    set_up();
    // The tree is read once, before the loop, and written again at every iteration.
    t_xmltree_document *doc = read_document(document_text());
    long size = 0;
    for (auto _ : state) {
        // The write hands back a block through this pointer, which the loop must release each
        // time; that release is part of the measured time.
        char *block = nullptr;
        xmltree_document_write_tobuffer(doc, &block, &size, 0);
        sysmem_freeptr(block);
    }
    // The rate counts the bytes of the last text written, not those of the text that was read.
    report_bytes(state, static_cast<std::size_t>(size));
    object_free(doc);
}
BENCHMARK(BM_xml_write)->Unit(benchmark::kMillisecond);

// The yardstick: Expat over the same bytes in one call, with no callbacks.
void BM_expat_read(benchmark::State &state)
{
    const std::string &text = document_text();
    for (auto _ : state) {
        // A parser that has been given its final piece cannot take another document without a
        // reset, so each iteration makes a new one; creating and freeing it are timed.
        XML_Parser parser = XML_ParserCreate(nullptr);
        // The closing 1 marks the buffer as the whole input. The length is an int here, which some
        // 5 MB fits easily.
        benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1));
        XML_ParserFree(parser);
    }
    report_bytes(state, text.size());
}
BENCHMARK(BM_expat_read)->Unit(benchmark::kMillisecond);

}  // namespace

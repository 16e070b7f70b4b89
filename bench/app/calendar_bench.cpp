// calendar_bench.cpp: the activity calendar against its peers, with 18,000 events: recording one
// more event, which writes the whole calendar file again, against Python's json.dump of the same
// document into a file; and rebuilding the calendar stream's data model and tree against a plain
// juce::TreeView given the same sections and rows.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/learning/calendar.h"
#include "../support/kernel_up.h"
#include "../support/patcher_up.h"
#include "../support/quiet_program.h"
#include "../support/scratch_folder.h"
#include "kernel/system/systime.h"
#include "views/calendarstream/calendarstream_component.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr int kEvents = 18000;
constexpr int kDays = 30;  // 600 events a day, every one in a range of the stream
constexpr int kPythonDumps = 20;

const vorl::bench::ScratchFolder &calendar_scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl-calendar-bench");
    return folder;
}

// The calendar file of 18,000 events over the last 30 days, each second apart.
void write_calendar_file()
{
    const auto settings = calendar_scratch() / "config" / "Vorl";
    std::filesystem::create_directories(settings);
    std::filesystem::create_directories(calendar_scratch() / "files");
    // One lesson file for them all: an event names a file that exists.
    const std::string lesson = (calendar_scratch() / "files" / "lesson.vorllesson").string();
    std::ofstream(lesson) << "{}";
    std::ofstream(calendar_scratch() / "files" / "added.vorlpat") << "{}";
    const int64_t now = systime_seconds_local();
    std::ofstream out(settings / "vorlcalendar.json");
    out << "{";
    for (int day = 0; day < kDays; ++day) {
        _datetime d{};
        systime_secondstodate(systime_localseconds_to_seconds(now) - day * 86400LL, &d);
        out << (day ? "," : "") << "\n\t\"" << calendar_daykey(d.year, d.month, d.day) << "\" : [";
        for (int i = 0; i < kEvents / kDays; ++i) {
            const int n = day * (kEvents / kDays) + i;
            out << (i ? "," : "") << "{\"timestring\": \"" << now - day * 86400LL - i << "\", \"pathname\": \""
                << lesson << "\", \"name\": \"Lesson " << n
                << "\", \"kind\": \"lesson\", \"type\": \"lesson\"}";
        }
        out << "]";
    }
    out << "\n}\n";
}

// The calendar of that file, opened once for the run.
t_calendar *calendar_up()
{
    static t_calendar *const calendar = [] {
        vorl::bench::patcher_up();
        setenv("XDG_CONFIG_HOME", (calendar_scratch() / "config").c_str(), 1);
        write_calendar_file();
        calendar_init();
        return calendar_get();
    }();
    return calendar;
}

void BM_CalendarAddEvent(benchmark::State &state)
{
    t_calendar *calendar = calendar_up();
    if (!calendar || calendar_numitemsinrange(calendar, gensym("today")) == 0) {
        state.SkipWithError("the calendar did not open");
        return;
    }
    const std::string file = (calendar_scratch() / "files" / "added.vorlpat").string();
    for (auto _ : state)
        calendar_addevent(file.c_str(), "Added", gensym("JSON"), gensym("document"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalendarAddEvent)->Unit(benchmark::kMillisecond);

// Python reads the calendar file the run wrote and times json.dump of it into a file, tab-indented as
// the calendar writes it, kPythonDumps times; replacing, it writes a temporary beside the file, flushes
// it to the disk and renames it over the file, as the calendar's own write does.
std::vector<double> python_dump_seconds(bool replacing)
{
    auto dumped = [](bool replace) {
        calendar_up();
        const auto results = calendar_scratch() / "python_seconds.txt";
        const std::string script =
            "import json, os, sys, time\n"
            "doc = json.load(open(sys.argv[1]))\n"
            "safe = sys.argv[5] == '1'\n"
            "out = []\n"
            "for i in range(int(sys.argv[3])):\n"
            "    t = time.perf_counter()\n"
            "    target = sys.argv[2] + ('.tmp' if safe else '')\n"
            "    with open(target, 'w') as f:\n"
            "        json.dump(doc, f, indent='\\t')\n"
            "        if safe:\n"
            "            f.flush()\n"
            "            os.fsync(f.fileno())\n"
            "    if safe:\n"
            "        os.replace(target, sys.argv[2])\n"
            "    out.append(time.perf_counter() - t)\n"
            "open(sys.argv[4], 'w').write('\\n'.join(str(s) for s in out))\n";
        std::vector<double> found;
        const vorl::bench::QuietRun python = vorl::bench::run_quietly(
            {"python3", "-c", script, (calendar_scratch() / "config" / "Vorl" / "vorlcalendar.json").string(),
             (calendar_scratch() / "python_out.json").string(), std::to_string(kPythonDumps), results.string(),
             replace ? "1" : "0"});
        if (!python.succeeded())
            return found;
        std::ifstream in(results);
        for (double s = 0; in >> s;)
            found.push_back(s);
        return found;
    };
    static const std::vector<double> plain = dumped(false), replaced = dumped(true);
    return replacing ? replaced : plain;
}

void BM_PythonJsonDump(benchmark::State &state)
{
    const std::vector<double> seconds = python_dump_seconds(state.range(0) != 0);
    if (seconds.empty()) {
        state.SkipWithError("python3 did not run");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(seconds[i++ % seconds.size()]);
    state.SetItemsProcessed(state.iterations());
}
// Argument 0: a plain dump; 1: the dump replacing the file, flushed to the disk first.
BENCHMARK(BM_PythonJsonDump)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kPythonDumps)->Unit(benchmark::kMillisecond);

// The stream's data model, made as the popup makes it, and its component.
struct Stream {
    object *model = nullptr;
    std::unique_ptr<vorl::views::CalendarStreamComponent> component;
};

// Kept until the process ends, toolkit included: torn down at exit they would outlive what they use.
Stream &stream_up()
{
    static Stream &stream = *[] {
        new juce::ScopedJuceInitialiser_GUI();
        auto *made = new Stream;
        t_calendar *calendar = calendar_up();
        gensym("##calhack##")->thing = calendar;
        made->model = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("calendarstream_datamodel"), nullptr));
        gensym("##calhack##")->thing = nullptr;
        if (made->model) {
            made->component = std::make_unique<vorl::views::CalendarStreamComponent>(nullptr, nullptr, made->model);
            made->component->setSize(240, 240);
        }
        return made;
    }();
    return stream;
}

void BM_CalendarStreamRebuild(benchmark::State &state)
{
    Stream &stream = stream_up();
    t_calendar *calendar = calendar_get();
    if (!stream.model || !calendar) {
        state.SkipWithError("no data model");
        return;
    }
    for (auto _ : state) {
        object_method(stream.model, gensym("notify"), gensym("nobox"), gensym("modified"), &calendar->ob, nullptr);
        stream.component->regenerateTree();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_CalendarStreamRebuild)->Unit(benchmark::kMillisecond);

// The peer: a tree view of the same sections and rows, items that only know their text.
class PlainItem final : public juce::TreeViewItem {
public:
    PlainItem(juce::String shown, bool isHeader) : text(std::move(shown)), header(isHeader) {}
    bool mightContainSubItems() override { return header; }
    int getItemHeight() const override { return 24; }
    void paintItem(juce::Graphics &g, int width, int height) override { g.drawText(text, 0, 0, width, height, juce::Justification::centredLeft); }

private:
    juce::String text;
    bool header;
};

void BM_PlainTreeViewRebuild(benchmark::State &state)
{
    Stream &stream = stream_up();
    if (!stream.model) {
        state.SkipWithError("no data model");
        return;
    }
    // The same sections and rows as the stream shows, read once.
    std::vector<std::pair<juce::String, std::vector<juce::String>>> sections;
    const long categories = reinterpret_cast<long>(object_method(stream.model, gensym("getnumcategories")));
    for (long c = 0; c < categories; ++c) {
        auto *category = static_cast<symbol *>(object_method(stream.model, gensym("getcategoryreference"), c));
        const long count = reinterpret_cast<long>(object_method(stream.model, gensym("getnumitemsforcategory"), category));
        if (count <= 0)
            continue;
        std::vector<juce::String> rows;
        for (long i = 0; i < count; ++i) {
            const char *text = nullptr;
            symbol *kind = nullptr;
            object_method(stream.model, gensym("getitemincategory"), category, i, &text, &kind);
            rows.push_back(juce::String::fromUTF8(text ? text : ""));
        }
        sections.emplace_back(juce::String::fromUTF8(category->name), std::move(rows));
    }
    PlainItem root("", true);
    juce::TreeView tree;
    tree.setSize(240, 240);
    tree.setRootItem(&root);
    tree.setRootItemVisible(false);
    for (auto _ : state) {
        root.clearSubItems();
        for (const auto &[name, rows] : sections) {
            auto *header = new PlainItem(name, true);
            root.addSubItem(header);
            for (const juce::String &row : rows)
                header->addSubItem(new PlainItem(row, false));
        }
        root.treeHasChanged();
    }
    tree.setRootItem(nullptr);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_PlainTreeViewRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

// inspector_bench.cpp: the inspector beside the toolkit's property panel with the same rows and editors
// (a third of them numbers as text, a third check boxes, a third menus, in ten sections), in the same
// run: showing 150 attributes of one box, made, shown at 400 x 800 and painted, against a panel built,
// sized and painted (at most 2 times); and a search and a switch to one category over 500 rows, the
// table rebuilt and painted, against the panel rebuilt with the rows that remain and painted (at most 2
// times each).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "views/inspector/jinspector.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"

namespace {

// Times the same inspection work on two sides, each as a pair of benchmarks. On one side, a box
// class is built with generated attributes, one box of it is put in a patcher, and an inspector in
// a second patcher shows that box through a table view. On the other, a property panel is filled
// from the same index rules for label, section and editor kind. Both sides paint into an image of
// the same size, so no window is needed. Setup must run before any class or panel is made.
constexpr int kMaxAttributes = 500;
constexpr int kPanelWidth = 400;
constexpr int kPanelHeight = 800;
constexpr int kSections = 10;

// The values are reached by byte offset from the start of this struct, and there is room for 500
// of them whatever the class's count, so a count above kMaxAttributes would put attributes beyond
// the object.
struct bench_box {
    t_jbox box;
    long values[kMaxAttributes];
};

std::string attribute_name(int i) { return "attr" + std::to_string(i); }
std::string attribute_label(int i) { return "Attribute " + std::to_string(i); }
// Indices wrap over the ten sections, so rows 3, 13 and 493 all fall in "Section 3".
std::string section_name(int i) { return "Section " + std::to_string(i % kSections); }

// The box class of that many attributes: "attr0" ... with labels, categories, and every third one a
// check box, every third a menu.
vorlclass *box_class(int count)
{
    const std::string name = "inspectorbench.box" + std::to_string(count);
    // The count is part of the name, so the 150 and 500 attribute classes exist side by side, and
    // a benchmark function that is run again gets the class already registered.
    if (vorlclass *c = class_findbyname(_common_symbols->s_box, gensym(name.c_str())))
        return c;
    vorlclass *c = class_new(name.c_str(), vorl::as_method(+[](symbol *s, long argc, atom *argv) -> void * {
                                 // The class is looked up by the name the constructor is called
                                 // with, so this one function serves every count.
                                 auto *x = static_cast<bench_box *>(
                                     object_alloc(class_findbyname(_common_symbols->s_box, s)));
                                 if (x && jbox_new(&x->box, 0, argc, argv) != 0) {
                                     object_free(x);
                                     return nullptr;
                                 }
                                 x->box.object = &x->box.b_ob;
                                 jbox_ready(&x->box);
                                 return x;
                             }),
                             vorl::as_method(+[](bench_box *x) { jbox_free(&x->box); }), sizeof(bench_box),
                             nullptr, AT_VARARGS, 0);
    jbox_initclass(c, 0);
    const auto *cs = _common_symbols;
    for (int i = 0; i < count; ++i) {
        const std::string a = attribute_name(i);
        // Each attribute reads and writes its own slot: with an 8-byte long, attr2 lies 16 bytes
        // past the start of values.
        class_addattr(c, static_cast<object *>(attr_offset_new(a.c_str(), cs->s_long, 0, nullptr, nullptr,
                                                               static_cast<long>(offsetof(bench_box, values) +
                                                                                 sizeof(long) * i))));
        atom label, category;
        atom_setsym(&label, gensym(attribute_label(i).c_str()));
        atom_setsym(&category, gensym(section_name(i).c_str()));
        class_attr_addattr_atoms(c, a.c_str(), "label", cs->s_symbol, 0, 1, &label);
        class_attr_addattr_atoms(c, a.c_str(), "category", cs->s_symbol, 0, 1, &category);
        if (i % 3 == 1)
            class_attr_addattr_parse(c, a.c_str(), "style", cs->s_symbol, 0, "onoff");
        if (i % 3 == 2) {
            class_attr_addattr_parse(c, a.c_str(), "style", cs->s_symbol, 0, "enumindex");
            class_attr_addattr_parse(c, a.c_str(), "enumvals", cs->s_atom, 0, "one two three");
        }
    }
    // Registered only after the last attribute is added, under the same name space that the lookup
    // at the top searches.
    class_register(cs->s_box, c);
    return c;
}

void inspector_up()
{
    // A static initializer runs once per process, so later callers pay nothing for the setup.
    static const bool done = [] {
        vorl::bench::views_up();
        jinspector_initclass();
        return true;
    }();
    (void)done;
}

object *new_patcher() { return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr); }

// One box of the class in its own patcher.
struct Inspected {
    explicit Inspected(int count)
    {
        inspector_up();
        // The class has to exist before the box text below names it.
        box_class(count);
        patcher = new_patcher();
        const std::string text = "@vorlclass inspectorbench.box" + std::to_string(count) + " @patching_rect 0 0 20 20";
        box = &newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "%s", text.c_str())->b_ob;
    }
    ~Inspected() { object_free(patcher); }
    object *patcher;
    // Points into the patcher and is not freed on its own; it must not be used after this struct
    // is gone.
    object *box;
};

// An inspector of the box, in a patcher of its own, its table shown by a view of 400 x 800.
struct ShownInspector {
    explicit ShownInspector(object *inspected)
    {
        holder = new_patcher();
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, _common_symbols->s_vorlclass, gensym("inspector"));
        atom a;
        atom_setobj(&a, inspected);
        // The entry is flagged as borrowed because the box belongs to Inspected, while this
        // dictionary is freed as soon as the inspector is made.
        dictionary_appendatoms_flags(d, _common_symbols->s_inspectees, 1, &a, DICTIONARY_ENTRY_BORROWED);
        dictionary_appendlong(d, gensym("boxtarget"), 1);
        inspector = reinterpret_cast<t_jinspector *>(newobject_fromdictionary(reinterpret_cast<_jpatcher *>(holder), d));
        object_free(d);
        jdataview_patchervis(inspector->dv, nullptr, &inspector->box.b_ob);
        // The view just made is the last in the list; the unique_ptr takes it over, so its
        // lifetime is decided here.
        view.reset(dynamic_cast<vorl::views::DataViewComponent *>(inspector->dv->parts->views.back()));
        view->setBounds(0, 0, kPanelWidth, kPanelHeight);
        jinspector_selectview(inspector, 3, nullptr);
    }
    ~ShownInspector()
    {
        // The view goes before the patcher that holds the inspector it shows. Left to the member's
        // own destructor, it would outlive that patcher, since members are destroyed after this
        // body.
        view.reset();
        object_free(holder);
    }
    object *holder;
    t_jinspector *inspector;
    std::unique_ptr<vorl::views::DataViewComponent> view;
};

void paint(juce::Component &c)
{
    // The image is made anew on every call, so its allocation is part of the time on both sides
    // alike.
    juce::Image image(juce::Image::RGB, kPanelWidth, kPanelHeight, false);
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
    benchmark::ClobberMemory();
}

void paint_table(ShownInspector &shown)
{
    // The list box takes in the current number of rows first; painting alone could still show the
    // rows from before a search or switch.
    shown.view->getListBox()->updateContent();
    paint(*shown.view);
}

// The panel's peer: the same rows in the same sections, with the toolkit's own editors.
struct Panel {
    explicit Panel(int count) : values(static_cast<size_t>(count))
    {
        inspector_up();
        panel.setBounds(0, 0, kPanelWidth, kPanelHeight);
    }
    // Rebuilds the panel with the rows the test keeps, in their sections.
    template <typename Keep>
    void build(Keep keep)
    {
        // Deletes the sections and editors of the previous build, so each build starts from an
        // empty panel.
        panel.clear();
        for (int s = 0; s < kSections; ++s) {
            juce::Array<juce::PropertyComponent *> rows;
            // Stepping by kSections visits exactly the rows whose section_name is s: for s = 3,
            // rows 3, 13, 23 and so on.
            for (int i = s; i < static_cast<int>(values.size()); i += kSections)
                if (keep(i))
                    rows.add(editor(i));
            // The panel takes ownership of the editors here; a section with no kept rows gets no
            // header.
            if (!rows.isEmpty())
                panel.addSection(section_name(s), rows);
        }
    }
    // Picks the editor by the same i % 3 rule as box_class: row 0 is text, row 1 a check box, row
    // 2 a menu.
    juce::PropertyComponent *editor(int i)
    {
        const juce::String label = attribute_label(i);
        if (i % 3 == 1)
            return new juce::BooleanPropertyComponent(values[static_cast<size_t>(i)], label, "");
        if (i % 3 == 2)
            return new juce::ChoicePropertyComponent(values[static_cast<size_t>(i)], label, {"one", "two", "three"},
                                                     {0, 1, 2});
        return new juce::TextPropertyComponent(values[static_cast<size_t>(i)], label, 64, false);
    }
    // Outlives each rebuild, so new editors attach to the same values.
    std::vector<juce::Value> values;
    juce::PropertyPanel panel;
};

// Matches by substring, so of 500 rows it keeps 1, 10 to 19 and 100 to 199, 111 in all; "Attribute
// 21" does not match.
bool searched(int i) { return attribute_label(i).find("Attribute 1") != std::string::npos; }

void BM_InspectorShow150Attributes(benchmark::State &state)
{
    Inspected one(150);
    for (auto _ : state) {
        // Built and destroyed within the iteration, so teardown is timed too, as it is for the
        // panel; the inspected box stays outside the loop.
        ShownInspector shown(one.box);
        paint_table(shown);
    }
}
BENCHMARK(BM_InspectorShow150Attributes)->Unit(benchmark::kMillisecond);

void BM_PropertyPanelShow150Attributes(benchmark::State &state)
{
    inspector_up();
    for (auto _ : state) {
        Panel panel(150);
        panel.build([](int) { return true; });
        paint(panel.panel);
    }
}
BENCHMARK(BM_PropertyPanelShow150Attributes)->Unit(benchmark::kMillisecond);

void BM_InspectorSearch500Rows(benchmark::State &state)
{
    Inspected one(500);
    ShownInspector shown(one.box);
    bool on = false;
    for (auto _ : state) {
        // Odd iterations search and even ones clear the search, so the reported time is a mean of
        // both directions.
        on = !on;
        jinspector_setsearch(shown.inspector, on ? gensym("Attribute 1") : nullptr);
        jinspector_selectview(shown.inspector, 3, nullptr);
        paint_table(shown);
    }
}
BENCHMARK(BM_InspectorSearch500Rows)->Unit(benchmark::kMillisecond);

void BM_PropertyPanelRebuildSearched500Rows(benchmark::State &state)
{
    Panel panel(500);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        panel.build([on](int i) { return !on || searched(i); });
        paint(panel.panel);
    }
}
BENCHMARK(BM_PropertyPanelRebuildSearched500Rows)->Unit(benchmark::kMillisecond);

void BM_InspectorCategorySwitch500Rows(benchmark::State &state)
{
    Inspected one(500);
    ShownInspector shown(one.box);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        // The 3 given to section_name is a section index; the 3 given to jinspector_selectview is
        // a separate view number, the one ShownInspector starts with.
        if (on)
            jinspector_selectcategory(shown.inspector, gensym(section_name(3).c_str()));
        else
            jinspector_selectview(shown.inspector, 3, nullptr);
        paint_table(shown);
    }
}
BENCHMARK(BM_InspectorCategorySwitch500Rows)->Unit(benchmark::kMillisecond);

void BM_PropertyPanelRebuildCategory500Rows(benchmark::State &state)
{
    Panel panel(500);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        // Alternates between the 50 rows of section 3 and all 500, in step with the inspector's
        // switch.
        panel.build([on](int i) { return !on || i % kSections == 3; });
        paint(panel.panel);
    }
}
BENCHMARK(BM_PropertyPanelRebuildCategory500Rows)->Unit(benchmark::kMillisecond);

}  // namespace

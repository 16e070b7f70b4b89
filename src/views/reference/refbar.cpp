// refbar.cpp: the box class "refbar": its sections, built from a class's information or an operator
// dictionary, the two filters, the messages and attributes, and the component it gives its view.
#include "views/reference/refbar.h"

#include <cstring>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "views/glue/interface_help.h"
#include "views/reference/docdict.h"
#include "views/reference/refbar_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::reference {

// Builds the box's sections out of a dictionary, narrows them by a typed text and lets the view
// draw the result. RefbarState owns the sections, each section owns its records and frees them
// here, and its marked list holds the indices of the entries that show as rows. refbar_new fills
// the sections from class information when an object name is given, and
// refbar_dictionary_categories replaces them all. New sections have nothing marked, so a filter
// must run before a row shows; refbar_newpatcherview runs one with an empty text.
RefbarSection::~RefbarSection()
{
    for (_objectinfo *entry : entries)
        object_free(entry);
}

// Turns a row of the filtered list into a record: the row indexes marked, and marked gives the
// index into entries. With marked holding 0, 3 and 7, row 1 is entries[3]. A row outside marked,
// here -1 or 3, gives null, which callers must test.
_objectinfo *RefbarSection::markedEntry(int row) const
{
    return row >= 0 && row < static_cast<int>(marked.size()) ? entries[static_cast<size_t>(marked[row])] : nullptr;
}

namespace {

constexpr long kRefbarBoxFlags = 67;
constexpr size_t kFilterCapacity = 64;

symbol *sym(const char *name) { return gensym(name); }

// A missing or empty namespace counts as "box", so every record gets a namespace.
symbol *box_namespace(t_refbar *x)
{
    return x->classnamespace && x->classnamespace->name[0] ? x->classnamespace : _common_symbols->s_box;
}

// Adds an empty section at the end and returns a reference to it. The vector holds pointers, so
// the reference and the table's plain pointer stay good while more sections are added. The name
// stays the untranslated key, because lookups and the selection go by it.
RefbarSection &new_section(t_refbar *x, symbol *name, const char *label)
{
    auto made = std::make_unique<RefbarSection>();
    made->name = name;
    made->label = gensym_tr(label);
    RefbarSection &section = *made;
    x->state->sections.push_back(std::move(made));
    // A name used twice leads to the section made last: "attributes" and "options" both take the
    // name "attributes", so a lookup finds the second of them, while both stay in sections.
    x->state->table[name] = &section;
    return section;
}

// wanted_option chooses among attributes: 1 takes those with a nonzero "option" entry, 0 takes the
// others, and a negative number turns the test off, as for every category that is not attributes.
// The marked list is left alone, so the new entries stay hidden until a filter runs.
void append_entries(t_refbar *x, RefbarSection &section, _dictionary *entries, symbol *kind, long wanted_option)
{
    static symbol *const placeholder = sym("OBJARG_NAME"), *const option = sym("option");
    for (symbol *name : ordered_keys(entries)) {
        if (name == placeholder)
            continue;
        if (wanted_option >= 0) {
            // Fixed attributes (given at creation only) and the others share the attributes' entries.
            _dictionary *entry = subdictionary(entries, name);
            long value = 0;
            if (!entry)
                continue;
            // The value starts at 0, so an attribute without an "option" entry counts as not
            // fixed. With "option" 1 and wanted_option 0 the two sides differ and the attribute is
            // passed over, to be taken by the call with wanted_option 1.
            dictionary_getlong(entry, option, &value);
            if ((value != 0) != (wanted_option != 0))
                continue;
        }
        if (_objectinfo *record = objectinfo_new(name, box_namespace(x), kind)) {
            // The whole dictionary goes in, not the single entry, because objectinfo_getdocinfo
            // looks the entry up under the record's own name.
            objectinfo_getdocinfo(record, entries);
            section.entries.push_back(record);
        }
    }
}

// One section of the class information under the key (the fixed attributes, "options", are taken from
// "attributes" and named so too).
void build_category(t_refbar *x, _dictionary *info, const char *key, const char *label)
{
    const std::string_view k = key;
    symbol *name = sym(k == "options" ? "attributes" : key);
    RefbarSection &section = new_section(x, name, label);
    _dictionary *entries = subdictionary(info, name);
    // A class without this category keeps the empty section; its header stays hidden, as the model
    // shows headers only for sections with marked entries.
    if (!entries)
        return;
    if (k == "attributes" || k == "options") {
        append_entries(x, section, entries, sym(k == "options" ? "option" : "attribute"), k == "options" ? 1 : 0);
        return;
    }
    symbol *kind = k == "methods" ? sym("message") : k == "objargs" ? sym("argument") : nullptr;
    append_entries(x, section, entries, kind, -1);
}

// Related documents lie one level deeper than the other categories, first by kind and then by
// name. The kinds are flattened into one section, but each record keeps its kind, which later
// decides its icon, its text and how it opens.
void build_seealso(t_refbar *x, _dictionary *info, const char *key, const char *label)
{
    RefbarSection &section = new_section(x, sym(key), label);
    _dictionary *kinds = subdictionary(info, sym(key));
    for (symbol *kind : ordered_keys(kinds))
        if (_dictionary *entries = subdictionary(kinds, kind))
            append_entries(x, section, entries, kind, -1);
}

void build_from_class_info(t_refbar *x, _dictionary *info)
{
    const bool nolt = box_namespace(x) == sym("nolt");
    build_category(x, info, "inlets", "Inlets");
    build_category(x, info, "outlets", "Outlets");
    build_category(x, info, "objargs", "Arguments");
    build_category(x, info, "methods", "Messages");
    build_category(x, info, "attributes", nolt ? "Dynamic Attributes" : "Attributes");
    build_category(x, info, "options", "Fixed Attributes");
    build_category(x, info, "examples", "Examples");
    build_seealso(x, info, "seealsos", "See Also");
    build_category(x, info, "tags", "Tags");
    build_category(x, info, "constructors", "Constructors");
}

void refresh(t_refbar *x)
{
    if (RefbarComponent *c = x->state->component.getComponent())
        c->refresh();
}

// Letters are compared exactly, so upper and lower case differ. Only the contains test falls back
// to the digest. For an entry named "cycle" the text "cle" passes the contains test and fails the
// other. An empty text passes every entry, which is how a filter is cleared.
bool passes(const _objectinfo *entry, std::string_view text, bool startswith)
{
    if (text.empty())
        return true;
    const std::string_view name = entry->name ? entry->name->name : "";
    if (startswith)
        return name.starts_with(text);
    if (name.find(text) != std::string_view::npos)
        return true;
    return entry->digest && std::string_view(entry->digest->name).find(text) != std::string_view::npos;
}

// Both filters write the same marks, so the last one run decides what shows; their texts are not
// combined. The indices are collected in entry order, which keeps the rows in document order.
void filter(t_refbar *x, char *stored, const char *text, bool startswith)
{
    // strncpy adds no terminator when the text fills the space, hence the next line. At most 63
    // bytes are kept, and the test uses this shortened copy: of a text of 70 bytes, the first 63
    // are looked for.
    std::strncpy(stored, text ? text : "", kFilterCapacity - 1);
    stored[kFilterCapacity - 1] = 0;
    const std::string_view wanted = stored;
    for (const auto &section : x->state->sections) {
        section->marked.clear();
        for (size_t i = 0; i < section->entries.size(); ++i) {
            _objectinfo *entry = section->entries[i];
            entry->marked = passes(entry, wanted, startswith) ? 1 : 0;
            if (entry->marked)
                section->marked.push_back(static_cast<int>(i));
        }
    }
    refresh(x);
}

// Messages.

void *refbar_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, sym("refbar"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !c)
        return nullptr;
    auto *x = static_cast<t_refbar *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->state = new RefbarState;
    x->selecteditemcount = 2;
    atom_setsym(x->selecteditem, _common_symbols->s_empty);
    atom_setsym(x->selecteditem + 1, _common_symbols->s_empty);
    if (jbox_new(&x->box, kRefbarBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // The attributes supply objectname and classnamespace, so they are read before the namespace
    // gets its default and the class information is looked up. Without an object name the box has
    // no sections until "dictionary_categories" fills it.
    attr_dictionary_process(x, d);
    if (!x->classnamespace || !x->classnamespace->name[0])
        x->classnamespace = _common_symbols->s_box;
    if (x->objectname && x->objectname->name[0])
        if (_dictionary *info = interface_help_object_refpage_get_class_info_fromclassname_ex(x->classnamespace,
                                                                                              x->objectname))
            build_from_class_info(x, info);
    jbox_ready(&x->box);
    return x;
}

void refbar_free(t_refbar *x)
{
    jbox_free(&x->box);
    delete x->state;
    x->state = nullptr;
}

void refbar_newpatcherview(t_refbar *x, object *view)
{
    auto made = std::make_unique<RefbarComponent>(x);
    made->setVisible(true);
    // The component is handed over to the view; the state keeps only a SafePointer, which turns
    // null when the component is deleted. It is stored before the filter runs, because the
    // filter's refresh goes through it.
    x->state->component = contain_in_view(view, &x->box.b_ob, std::move(made));
    refbar_filter_startswith(x, "");
}

void refbar_nothing(t_refbar *, object *) {}

void refbar_notify(t_refbar *x, symbol *s, symbol *message, void *sender, void *data)
{
    jbox_notify(&x->box, s, message, sender, data);
}

void refbar_dictionary_categories_msg(t_refbar *x, _dictionary *d) { refbar_dictionary_categories(x, d); }

void refbar_contains_msg(t_refbar *x, symbol *text) { refbar_filter_contains(x, text ? text->name : ""); }

void refbar_startswith_msg(t_refbar *x, symbol *text) { refbar_filter_startswith(x, text ? text->name : ""); }

// The array is allocated here and not kept, so the caller has to free it. Names come in section
// order and can repeat, as "attributes" does for a class. Without sections the count is 0 and the
// array null.
void refbar_getcategories(t_refbar *x, long *count, symbol ***names)
{
    if (!count || !names)
        return;
    const auto &sections = x->state->sections;
    *count = static_cast<long>(sections.size());
    *names = sections.empty() ? nullptr
                              : static_cast<symbol **>(sysmem_newptr(static_cast<long>(sections.size() * sizeof(symbol *))));
    for (size_t i = 0; i < sections.size(); ++i)
        (*names)[i] = sections[i]->name;
}

void refbar_scrolltocategory(t_refbar *x, symbol *name)
{
    const auto found = x->state->table.find(name);
    if (found == x->state->table.end())
        return;
    if (RefbarComponent *c = x->state->component.getComponent())
        c->scrollToSection(found->second);
}

}  // namespace

void refbar_dictionary_categories(t_refbar *x, _dictionary *d)
{
    if (!x)
        return;
    // The list's selection points into the sections, so it is dropped while they still exist. The
    // table goes next because it holds plain pointers, and clearing the vector then deletes the
    // sections with their records.
    if (RefbarComponent *c = x->state->component.getComponent())
        c->forgetSections();
    x->state->table.clear();
    x->state->sections.clear();
    for (symbol *key : ordered_keys(d)) {
        RefbarSection &section = new_section(x, key, key->name);
        append_entries(x, section, subdictionary(d, key), _common_symbols->s_object, -1);
    }
    // Nothing is marked in the new sections yet, so the caller must run a filter afterwards for
    // them to show.
    refresh(x);
}

void refbar_filter_contains(t_refbar *x, const char *text)
{
    if (x)
        filter(x, x->contains, text, false);
}

void refbar_filter_startswith(t_refbar *x, const char *text)
{
    if (x)
        filter(x, x->startswith, text, true);
}

}  // namespace vorl::views::reference

void refbar_initclass()
{
    using namespace vorl::views::reference;
    using vorl::as_method;
    // The static's initialiser runs once, so later calls return without registering the class
    // again.
    static const bool made = [] {
        vorlclass *c = class_new("refbar", as_method(refbar_new), as_method(refbar_free), sizeof(t_refbar), nullptr,
                                 AT_VARARGS, 0);
        // refbar_new reads its arguments as one dictionary and gives up without it, so it depends
        // on this flag.
        c->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(c, 0);
        class_addmethod(c, as_method(refbar_newpatcherview), "newpatcherview", AT_DIRECT, 0);
        for (const char *nothing : {"freepatcherview", "patcherview_vis", "patcherview_invis"})
            class_addmethod(c, as_method(refbar_nothing), nothing, AT_DIRECT, 0);
        class_addmethod(c, as_method(refbar_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(refbar_dictionary_categories_msg), "dictionary_categories", AT_DIRECT, 0);
        class_addmethod(c, as_method(refbar_contains_msg), "perform_filter_contains", AT_SYMBOL, 0);
        class_addmethod(c, as_method(refbar_startswith_msg), "perform_filter_startswith", AT_SYMBOL, 0);
        class_addmethod(c, as_method(refbar_getcategories), "getcategories", AT_DIRECT, 0);
        class_addmethod(c, as_method(refbar_scrolltocategory), "scrolltocategory", AT_SYMBOL, 0);
        symbol *const s = _common_symbols->s_symbol;
        const auto offset_attr = [c](const char *name, symbol *type, long offset) {
            class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
        };
        offset_attr("selectedname", s, offsetof(t_refbar, selectedname));
        offset_attr("fontname", s, offsetof(t_refbar, fontname));
        offset_attr("scrollpos", _common_symbols->s_float64, offsetof(t_refbar, scrollpos));
        offset_attr("objectname", s, offsetof(t_refbar, objectname));
        offset_attr("classnamespace", s, offsetof(t_refbar, classnamespace));
        // An array of at most 2 atoms with its own count field: section name first, then entry
        // name. RefbarModel sets it on a selection, and the reference window reads it when it is
        // told of the change.
        class_addattr(c, static_cast<object *>(attr_offset_array_new("selecteditem", _common_symbols->s_atom, 2, 0,
                                                                     nullptr, nullptr,
                                                                     offsetof(t_refbar, selecteditemcount),
                                                                     offsetof(t_refbar, selecteditem))));
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0 0 100 100");
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

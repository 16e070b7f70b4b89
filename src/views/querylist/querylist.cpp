// querylist.cpp: the query list box class, its shared category catalogue (each category filled from a
// query-by-kind object made with the category's name), its item class and its filters.
#include "views/querylist/querylist.h"

#include <cstring>
#include <unordered_map>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "views/querylist/querylist_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

constexpr long kQueryListBoxFlags = 0x43;
// The size of the contains and startswith fields, which keep_pattern fills up to this many bytes;
// it has to change together with them.
constexpr size_t kPatternBytes = 64;

// These names set the order of the sections and are also the argument each category's source is
// made with. build_category compares two of them by text, so a change of spelling has to be made
// there too.
constexpr const char *k_category_names[] = {
    "objects",     "abstractions",     "dsp code generator", "pallox code generator", "pallox abstractions",
    "qzm abstractions", "poly abstractions", "pfft abstractions", "clippings", "patchers", "zarn", "midi", "audio"};

vorlclass *s_objectinfo_class = nullptr;

std::unordered_map<symbol *, querylist_category *> &category_table()
{
    static std::unordered_map<symbol *, querylist_category *> table;
    return table;
}

void objectinfo_free(t_objectinfo *x)
{
    if (x->classinfo)
        object_free(x->classinfo);
    x->classinfo = nullptr;
}

t_objectinfo *objectinfo_new(symbol *name, symbol *kind)
{
    auto *x = static_cast<t_objectinfo *>(object_alloc(s_objectinfo_class));
    if (!x)
        return nullptr;
    x->name = name ? name : _common_symbols->s_empty;
    x->kind = kind ? kind : _common_symbols->s_empty;
    // A null description means not fetched yet, and a mark of 0 keeps the item out of the list
    // until a filter has run.
    x->description = nullptr;
    x->marked = 0;
    x->classinfo = nullptr;
    return x;
}

// The drag of an item asks it for its name.
symbol *objectinfo_getname(t_objectinfo *x) { return x->name; }

// A category's items come from a query-by-kind object made with its name; a source that cannot be made
// or answers with an error leaves the category empty.
querylist_category *build_category(const char *name)
{
    auto *c = new querylist_category{gensym(name), 0, {}, false, false};
    // The category is entered before its source is tried, so one without a source still has its
    // place in the list and can be found by name.
    category_table()[c->name] = c;
    atom arg;
    atom_setsym(&arg, c->name);
    object *source = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("querykind"), 1, &arg));
    if (!source)
        return c;
    long count = 0;
    symbol **names = nullptr;
    symbol **kinds = nullptr;
    // An answer of 0 means success. The two arrays are freed here after use; the items keep the
    // symbols, not the arrays.
    const auto answer = reinterpret_cast<intptr_t>(object_method(source, gensym("get"), &count, &names, &kinds));
    if (answer == 0)
        for (long i = 0; i < count; ++i) {
            symbol *kind = kinds ? kinds[i] : nullptr;
            if (std::strcmp(name, "pfft abstractions") == 0)
                kind = gensym("pfft_patcher");
            else if (std::strcmp(name, "poly abstractions") == 0)
                kind = gensym("poly_patcher");
            // A failed allocation is skipped, so the items hold no null pointers and the loops
            // over them need no test.
            if (t_objectinfo *item = objectinfo_new(names ? names[i] : nullptr, kind))
                c->items.push_back(item);
        }
    if (names)
        sysmem_freeptr(names);
    if (kinds)
        sysmem_freeptr(kinds);
    object_free(source);
    return c;
}

// The pattern as the box keeps it: at most 63 bytes, cut before a character that does not fit whole.
void keep_pattern(char *field, symbol *pattern)
{
    const char *text = pattern ? pattern->name : "";
    size_t length = std::strlen(text);
    // A text of 64 bytes or more is cut to 63. If byte 63 continues a UTF-8 character, the cut
    // moves back to that character's first byte: with a two-byte character in bytes 62 and 63, 62
    // bytes are kept. A text of 63 bytes fits whole.
    if (length >= kPatternBytes) {
        length = kPatternBytes - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, text, length);
    field[length] = '\0';
}

template <typename Test>
void mark_all(t_querylist *x, Test passes)
{
    for (querylist_category *c : querylist_catalogue()) {
        // The count is rebuilt from 0 with the marks and must equal the number of marked items,
        // because the list takes its row count from it.
        c->marked = 0;
        for (t_objectinfo *item : c->items) {
            item->marked = passes(item->name->name) ? 1 : 0;
            c->marked += item->marked;
        }
    }
    // The safe pointer is null before the first view and after the shown component is deleted; the
    // marks are set all the same.
    if (x && x->component)
        if (vorl::views::QueryListComponent *shown = x->component->getComponent())
            shown->updateContent();
}

void *querylist_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("querylist"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !c)
        return nullptr;
    querylist_init();
    auto *x = static_cast<t_querylist *>(object_alloc(c));
    if (!x)
        return nullptr;
    // Set before jbox_new, because a failure there frees the object, and querylist_free reads this
    // pointer.
    x->component = new juce::Component::SafePointer<vorl::views::QueryListComponent>();
    x->contains[0] = '\0';
    x->startswith[0] = '\0';
    x->selectedname = _common_symbols->s_empty;
    x->fontname = _common_symbols->s_empty;
    x->scrollpos = 0;
    if (jbox_new(&x->box, kQueryListBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Runs after the defaults above, so that values saved in the dictionary replace them.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void querylist_free(t_querylist *x)
{
    // Deleting the safe pointer does not delete the component, which was handed over to its view.
    jbox_free(&x->box);
    delete x->component;
}

void querylist_notify(t_querylist *x, symbol *s, symbol *message, void *sender, void *data)
{
    jbox_notify(&x->box, s, message, sender, data);
}

void querylist_newpatcherview(t_querylist *x, object *view)
{
    auto made = std::make_unique<vorl::views::QueryListComponent>(x);
    made->setVisible(true);
    *x->component = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(made));
    // An empty prefix passes for every name, so fresh items, which start unmarked, become visible.
    // The component is stored first so that it is updated too.
    querylist_perform_filter_startswith(x, _common_symbols->s_empty);
}

void querylist_nothing(t_querylist *, object *) {}

void *clear_catalogue_at_quit(void *)
{
    querylist_freecatalogue();
    return nullptr;
}

}  // namespace

void querylist_initclass()
{
    static const bool made = [] {
        s_objectinfo_class = class_new("objectinfo_", nullptr, as_method(objectinfo_free), sizeof(t_objectinfo),
                                       nullptr, 0);
        class_addmethod(s_objectinfo_class, as_method(objectinfo_getname), "getname", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, s_objectinfo_class);
        vorlclass *c = class_new("querylist", as_method(querylist_new), as_method(querylist_free), sizeof(t_querylist),
                                 nullptr, AT_VARARGS, 0);
        // The flag asks for creation from a dictionary, without which querylist_new returns null.
        c->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(c, 0);
        class_addmethod(c, as_method(querylist_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(querylist_newpatcherview), "newpatcherview", AT_DIRECT, 0);
        for (const char *ignored : {"patcherview_vis", "patcherview_invis", "freepatcherview"})
            class_addmethod(c, as_method(querylist_nothing), ignored, AT_DIRECT, 0);
        class_addmethod(c, as_method(querylist_perform_filter_contains), "perform_filter_contains", AT_SYMBOL, 0);
        class_addmethod(c, as_method(querylist_perform_filter_startswith), "perform_filter_startswith", AT_SYMBOL, 0);
        class_addmethod(c, as_method(querylist_getcategories), "getcategories", AT_DIRECT, 0);
        class_addmethod(c, as_method(querylist_scrolltocategory), "scrolltocategory", AT_SYMBOL, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("selectedname", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(t_querylist, selectedname))));
        class_addattr(c, static_cast<object *>(attr_offset_new("fontname", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(t_querylist, fontname))));
        class_addattr(c, static_cast<object *>(attr_offset_new("scrollpos", _common_symbols->s_float64, 0, nullptr,
                                                               nullptr, offsetof(t_querylist, scrollpos))));
        for (const char *saved : {"fontname", "scrollpos"})
            class_attr_addattr_parse(c, saved, "save", _common_symbols->s_long, 0, "1");
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 100. 100.");
        class_register(_common_symbols->s_box, c);
        quittask_install(clear_catalogue_at_quit, nullptr);
        return true;
    }();
    (void)made;
}

std::vector<querylist_category *> &querylist_catalogue()
{
    static std::vector<querylist_category *> catalogue;
    return catalogue;
}

void querylist_init()
{
    // An empty catalogue stands for one not built yet; once built it has all its categories, even
    // those without items.
    if (!querylist_catalogue().empty())
        return;
    for (const char *name : k_category_names)
        querylist_catalogue().push_back(build_category(name));
}

void querylist_freecatalogue()
{
    for (querylist_category *c : querylist_catalogue()) {
        for (t_objectinfo *item : c->items)
            object_free(item);
        delete c;
    }
    // Both containers are emptied, so no lookup returns a deleted category and the next
    // querylist_init builds anew. Category and item pointers taken earlier are invalid from here
    // on.
    querylist_catalogue().clear();
    category_table().clear();
}

querylist_category *querylist_findcategory(symbol *name)
{
    const auto found = category_table().find(name);
    return found == category_table().end() ? nullptr : found->second;
}

t_objectinfo *querylist_itemforrow(querylist_category *category, int row)
{
    if (!category || row < 0)
        return nullptr;
    // The row is counted down on marked items alone, as && skips the decrement for the others:
    // with marks 1, 0, 1 and row 1, the first item lowers row to 0, the second is passed over and
    // the third is returned.
    for (t_objectinfo *item : category->items)
        if (item->marked && row-- == 0)
            return item;
    return nullptr;
}

void querylist_perform_filter_contains(t_querylist *x, symbol *pattern)
{
    keep_pattern(x->contains, pattern);
    // The stored pattern is used, so a long one is matched in its cut form. The marks replace
    // those of an earlier filter of either kind; the two do not combine.
    const std::string wanted = x->contains;
    mark_all(x, [&wanted](const char *name) { return wanted.empty() || std::strstr(name, wanted.c_str()); });
}

void querylist_perform_filter_startswith(t_querylist *x, symbol *pattern)
{
    keep_pattern(x->startswith, pattern);
    const std::string wanted = x->startswith;
    // Comparing 0 characters gives 0, so an empty prefix passes. With "pa", "pack" passes and
    // "unpack" does not, while the contains filter passes both. Letter case counts.
    mark_all(x, [&wanted](const char *name) { return std::strncmp(name, wanted.c_str(), wanted.size()) == 0; });
}

void querylist_getcategories(t_querylist *, long *count, symbol ***names)
{
    const long n = static_cast<long>(querylist_catalogue().size());
    if (count)
        *count = n;
    if (!names)
        return;
    *names = n ? static_cast<symbol **>(sysmem_newptr(n * static_cast<long>(sizeof(symbol *)))) : nullptr;
    // If the allocation fails, *names is null and the loop is skipped, though the count is already
    // set.
    for (long i = 0; *names && i < n; ++i)
        (*names)[i] = querylist_catalogue()[static_cast<size_t>(i)]->name;
}

void querylist_scrolltocategory(t_querylist *x, symbol *name)
{
    // An unknown name is ignored, as is a call while no component is shown.
    querylist_category *c = querylist_findcategory(name);
    if (!c || !x->component)
        return;
    if (vorl::views::QueryListComponent *shown = x->component->getComponent())
        shown->scrollToCategory(c);
}

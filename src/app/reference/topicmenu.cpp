// topicmenu.cpp: the box "topicmenu": given a list of topics, a bang fills the menu connected to its
// outlet with the titles of their documents, and a number chosen from that menu opens its document.
#include <cstring>
#include <vector>

#include "app/reference/topics.h"
#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The state of one box. The topics are set through the attribute, a bang turns them into links,
// and a number then picks from those links. The box owns both the topics array and the links list,
// but not the dictionaries in that list.
struct t_topicmenu {
    object ob;
    symbol *classname;
    _atomarray *topics;  // topic names, made on first set
    outlet *out;
    _linklist *links;    // the link dictionaries of the last bang (borrowed from the index)
};

// Null until the class is registered; topicmenu_initclass uses it as its guard and topicmenu_new
// allocates from it.
vorlclass *s_class = nullptr;

// Frees the list alone: it carries the flag that leaves its elements to the index. The pointer is
// cleared so that neither a later number nor a second drop uses the freed list.
void drop_links(t_topicmenu *x)
{
    if (x->links)
        object_free(x->links);
    x->links = nullptr;
}

void topicmenu_bang(t_topicmenu *x)
{
    static symbol *const clear = gensym("clear"), *const append = gensym("append"), *const title = gensym("title");
    long count = 0;
    atom *names = nullptr;
    // A box without topics returns here, before the links of an earlier bang are dropped.
    if (!x->topics || atomarray_getatoms(x->topics, &count, &names) != 0)
        return;
    // The old links go before the new lookup. If that finds nothing, the outlet stays silent and
    // numbers that arrive later are ignored.
    drop_links(x);
    _linklist *links = vorl::app::topics_links(count, names);
    if (!links)
        return;
    // Only the links with a title are listed, and the menu's numbers count those: a number chosen opens
    // the link of the title shown at it.
    x->links = linklist_new();
    // Flag 1 makes the list a borrower. Without it, freeing the list would also free dictionaries
    // that belong to the topics index.
    linklist_flags(x->links, 1);
    std::vector<symbol *> titles;
    for (long i = 0; i < linklist_getsize(links); ++i) {
        auto *link = static_cast<_dictionary *>(linklist_getindex(links, i));
        symbol *text = nullptr;
        // With the links A, one without a title, and C, the menu shows A and C, and number 1 opens
        // C. Appending to both lists under the same test keeps their indexes equal.
        if (dictionary_getsym(link, title, &text) != 0 || !text)
            continue;
        linklist_append(x->links, link);
        titles.push_back(text);
    }
    // Only the temporary list goes; its dictionaries stay alive in the index and are now referred
    // to by x->links.
    object_free(links);
    // The link list and the titles are complete before anything is sent, so a number that comes
    // back while the menu is being filled already finds its link.
    outlet_anything(x->out, clear, 0, nullptr);
    for (symbol *text : titles) {
        atom a;
        atom_setsym(&a, text);
        outlet_anything(x->out, append, 1, &a);
    }
}

// The number counts from 0, like the list. Before the first successful bang there is no list and
// the number is ignored.
void topicmenu_int(t_topicmenu *x, int64_t index)
{
    if (x->links)
        topics_itemchosen_forlist(x->links, static_cast<long>(index));
}

void topicmenu_assist(t_topicmenu *, void *, long io, long, char *text)
{
    strncpy_zero(text, io == vorl::objects::assist_inlet ? "(int) Index of Menu Item Chosen" : "Connect to umenu to Add Items",
                 vorl::objects::assist_size);
}

long topicmenu_topics_get(t_topicmenu *x, void *, long *ac, atom **av)
{
    long count = 0;
    atom *names = nullptr;
    if (x->topics)
        atomarray_getatoms(x->topics, &count, &names);
    // The caller's block is reused when it has room: space for 4 atoms takes 3 topics. Otherwise a
    // new block is allocated and handed to the caller, or null when there are no topics.
    if (!*ac || !*av || *ac < count)
        *av = count ? static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom)))) : nullptr;
    *ac = count;
    // The atoms are copied, so the caller never holds a pointer into the box's own array.
    if (count)
        std::memcpy(*av, names, static_cast<size_t>(count) * sizeof(atom));
    return 0;
}

long topicmenu_topics_set(t_topicmenu *x, void *, long ac, atom *av)
{
    // The array is made on the first set and refilled afterwards. The links are not touched, so
    // new topics reach the menu only with the next bang.
    if (!x->topics)
        x->topics = atomarray_new(ac, av);
    else
        atomarray_setatoms(x->topics, ac, av);
    return 0;
}

void *topicmenu_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_topicmenu *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    // Applies the attributes given among the box's arguments, so a box can start with its topics
    // already set.
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void topicmenu_free(t_topicmenu *x)
{
    drop_links(x);
    if (x->topics)
        object_free(x->topics);
}

}  // namespace

void topicmenu_initclass(void)
{
    using vorl::as_method;
    // Makes repeated calls harmless: the class is built and registered once.
    if (s_class)
        return;
    vorlclass *c = class_new("topicmenu", as_method(topicmenu_new), as_method(topicmenu_free), sizeof(t_topicmenu),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(topicmenu_bang), "bang", 0);
    class_addmethod(c, as_method(topicmenu_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(topicmenu_assist), "assist", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("classname", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_topicmenu, classname))));
    class_attr_addattr_parse(c, "classname", "label", _common_symbols->s_symbol, 0, "\"Object Name\"");
    // The topics vary in number and live in an array object, so this attribute has its own getter
    // and setter, whereas "classname" is read and written directly at its offset in the struct.
    class_addattr(c, static_cast<object *>(attribute_new("topics", _common_symbols->s_atom, 0,
                                                         as_method(topicmenu_topics_get),
                                                         as_method(topicmenu_topics_set))));
    class_attr_addattr_parse(c, "topics", "label", _common_symbols->s_symbol, 0, "\"Topics List\"");
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

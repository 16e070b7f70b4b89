// objectinfo.cpp: the object-info records, filled from documentation dictionaries and opened by kind.
#include "views/reference/objectinfo.h"

#include <cstring>
#include <string_view>

#include <strings.h>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "views/glue/interface_help.h"
#include "views/reference/docdict.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Keeps records that identify a documentation item by name and kind, fills them from dictionaries
// and opens them. objectinfo_getseealsos walks a dictionary of kinds, each holding entries by
// name, and makes one record per entry through objectinfo_new and objectinfo_getdocinfo.
// objectinfo_open later picks the action from the record's kind, sending most requests to the
// object bound to "vorl". The record class is registered when the first record is made.
vorlclass *s_objectinfo_class = nullptr;
// The event context of opening help.
constexpr long kOpeningHelp = 12;
// Longest document name accepted, in bytes and without the suffix.
constexpr size_t kMostNameBytes = 512;

// Recognises unfilled digests, so that objectinfo_getdocinfo does not take them as real text.
bool is_placeholder(symbol *digest)
{
    return digest && (std::strcmp(digest->name, "TEXT HERE") == 0 || std::strcmp(digest->name, "TEXT_HERE") == 0);
}

// The namespace a related object's package puts it in: "nolt" or "joxa_dsp", else none.
symbol *package_namespace(_dictionary *entry)
{
    symbol *package = vorl::views::reference::text_entry(entry, gensym("vorlpackage"));
    if (!package)
        return nullptr;
    if (strcasecmp(package->name, "Nolt") == 0)
        return gensym("nolt");
    if (strcasecmp(package->name, "Joxa") == 0)
        return gensym("joxa_dsp");
    return nullptr;
}

// Does nothing when no object is bound to "vorl".
void send_global(const char *message, symbol *argument)
{
    object *vorl = vorl::symbol_boundobject(gensym("vorl"));
    if (!vorl)
        return;
    atom a;
    atom_setsym(&a, argument);
    object_method_typed(vorl, gensym(message), 1, &a, nullptr);
}

void open_document(_objectinfo *x, const char *suffix)
{
    const std::string file = vorl::views::reference::document_filename(x->name ? x->name->name : "", suffix);
    if (file.empty()) {
        object_error(nullptr, "not a document name: %s", x->name ? x->name->name : "");
        return;
    }
    send_global("showdoc", gensym(file.c_str()));
}

}  // namespace

void objectinfo_initclass(void)
{
    if (s_objectinfo_class)
        return;
    s_objectinfo_class = class_new("obc_objectinfo", nullptr, nullptr, sizeof(_objectinfo), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_objectinfo_class);
}

_objectinfo *objectinfo_new(symbol *name, symbol *name_space, symbol *kind)
{
    objectinfo_initclass();
    auto *x = static_cast<_objectinfo *>(object_alloc(s_objectinfo_class));
    if (!x)
        return nullptr;
    x->name = name;
    x->name_space = name_space;
    x->kind = kind;
    return x;
}

// The dictionary is the one that holds the entries, and the record's own name selects among them.
// Display name and digest keep their earlier values when the entry has none, but the link of a
// "url" and the namespace of an object are overwritten even with null.
void objectinfo_getdocinfo(_objectinfo *x, _dictionary *d)
{
    using namespace vorl::views::reference;
    _dictionary *entry = x ? subdictionary(d, x->name) : nullptr;
    if (!entry)
        return;
    if (symbol *display = text_entry(entry, gensym("displayname")))
        x->displayname = display;
    if (symbol *digest = text_entry(entry, gensym("digest")); digest && !is_placeholder(digest))
        x->digest = digest;
    if (x->kind == gensym("url"))
        x->link = text_entry(entry, gensym("href"));
    if (x->kind == _common_symbols->s_object)
        x->name_space = package_namespace(entry);
}

void objectinfo_getseealsos(_dictionary *seealsos, _linklist **out)
{
    using namespace vorl::views::reference;
    if (!out)
        return;
    *out = nullptr;
    if (!seealsos || dictionary_getentrycount(seealsos) == 0)
        return;
    _linklist *list = linklist_new();
    // A kind whose value is not a dictionary gives a null entries, for which ordered_keys returns
    // no names, so it adds no records. Kinds and names keep the document's order.
    for (symbol *kind : ordered_keys(seealsos)) {
        _dictionary *entries = subdictionary(seealsos, kind);
        for (symbol *name : ordered_keys(entries))
            if (_objectinfo *record = objectinfo_new(name, nullptr, kind)) {
                // Takes the whole entries dictionary, not the single entry, because the callee
                // looks the name up itself.
                objectinfo_getdocinfo(record, entries);
                linklist_append(list, record);
            }
    }
    *out = list;
}

void objectinfo_open(_objectinfo *x)
{
    if (!x || !x->kind)
        return;
    const std::string_view kind = x->kind->name;
    if (kind == "tutorial") {
        open_document(x, ".vorltut.xml");
    } else if (kind == "vignette" || kind == "topic") {
        open_document(x, ".vorlvig.xml");
    } else if (kind == "object") {
        // A class name starting with "nolt_" is used as it stands, even if there is a display
        // name. Otherwise the display name wins and the plain name is the fallback: name "foo"
        // with display name "bar" opens help for "bar".
        symbol *name = x->name && object_classname_isnolt(nullptr, x->name, nullptr) ? x->name
                       : x->displayname                                              ? x->displayname
                                                                                     : x->name;
        if (!name)
            return;
        // The context must be ended after the help call, so no return may come between the two.
        eventcontext_begin(kOpeningHelp, 0, 0, nullptr);
        interface_help_classname_openhelp_ex(nullptr, name->name);
        eventcontext_end();
    } else if (kind == "url") {
        if (x->link && x->link->name[0])
            send_global("launchbrowser", x->link);
    } else if (kind == "userguide") {
        if (x->name)
            send_global("showuserguide", x->name);
    }
}

// A null namespace counts as a match, but one other than "nolt" gives 0. "nolt_gain" returns 1 and
// puts "gain" into out; on 0, out is left untouched.
long object_classname_isnolt(symbol *name_space, symbol *classname, symbol **out)
{
    static symbol *const nolt = gensym("nolt");
    constexpr char kPrefix[] = "nolt_";
    // Takes off the terminator that sizeof counts: 6 - 1 = 5 characters.
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    if (!classname || (name_space && name_space != nolt) ||
        std::strncmp(classname->name, kPrefix, kPrefixLength) != 0)
        return 0;
    if (out)
        *out = gensym(classname->name + kPrefixLength);
    return 1;
}

namespace vorl::views::reference {

// The name must be a bare file name: "a/b", "..", an empty name or one of 513 bytes gives an empty
// string, which open_document reports as an error. The suffix is appended unchecked and must not
// be null.
std::string document_filename(const char *name, const char *suffix)
{
    const std::string_view n = name ? name : "";
    if (n.empty() || n == "." || n == ".." || n.size() > kMostNameBytes ||
        n.find_first_of("/\\:") != std::string_view::npos)
        return {};
    return std::string(n) + suffix;
}

}  // namespace vorl::views::reference

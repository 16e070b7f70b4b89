// vorldb_harvest_xml.cpp: what a reference page, tutorial or vignette tells the file database: its title
// and description, its text for the full-text search, the objects and documents it refers to (counted and
// ranked), its rank factor, and the tags its categories and metadata give the objects it documents. A
// reference page's description and tags also go to the rows of the object it documents and its aliases.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb_harvest.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_text.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/charset.h"
#include "vorl/fileformat.h"
#include "vorl/linklist.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"
#include "vorl/xmltree.h"

namespace vorl::database {
namespace {

using Node = t_xmltree_node;

// gensym interns its text: equal names give the same pointer. That is why the kind tests below
// compare symbols with == rather than their characters.
symbol *sym(const char *name) { return gensym(name); }

// A null node counts as not named, so a caller may pass a missing child without testing it first.
bool named(const Node *x, const char *name) { return x && std::strcmp(x->nodename->name, name) == 0; }

// Every node of that name below the node (the node itself first), depth first.
std::vector<Node *> all_named(Node *x, const char *name)
{
    std::vector<Node *> found;
    // A null node gives an empty vector rather than a failure. first_named, gathered and the loops
    // over elements rely on this: a page that lacks an element simply contributes nothing.
    if (_linklist *list = x ? xmltree_element_getelementsbytagname(reinterpret_cast<t_xmltree_element *>(x), sym(name))
                            : nullptr) {
        for (long i = 0; i < linklist_getsize(list); ++i)
            found.push_back(static_cast<Node *>(linklist_getindex(list, i)));
        // The list can go once its pointers are copied. The nodes belong to the document, so what
        // this returns may be used only until vorldb_harvest_xml frees that document.
        object_free(list);
    }
    return found;
}

Node *first_named(Node *x, const char *name)
{
    const std::vector<Node *> found = all_named(x, name);
    return found.empty() ? nullptr : found.front();
}

// Looks one level down, where all_named searches the whole subtree. The member lists need the
// narrow search, or an item nested deeper would be taken for one of the outer list.
std::vector<Node *> children_named(Node *x, const char *name)
{
    std::vector<Node *> found;
    for (Node *child = x ? x->firstchild : nullptr; child; child = child->nextsibling)
        if (named(child, name))
            found.push_back(child);
    return found;
}

Node *first_child_named(Node *x, const char *name)
{
    const std::vector<Node *> found = children_named(x, name);
    return found.empty() ? nullptr : found.front();
}

// An attribute's value as its text, empty when the element or the attribute is missing.
std::string attribute(Node *x, const char *name)
{
    t_xmltree_attribute *node = x ? xmltree_element_getattributenode(reinterpret_cast<t_xmltree_element *>(x), sym(name))
                                  : nullptr;
    char *text = nullptr;
    long size = 0;
    // A missing attribute, an error and a null text all end as the empty string. Callers therefore
    // cannot tell an absent attribute from an empty one, and give both the same default.
    if (!node || xmltree_node_getnodevalasstring(&node->n, &size, &text) != 0 || !text)
        return "";
    std::string value = text;
    // The text was handed over to this function, so it is copied into the string before it is
    // freed.
    sysmem_freeptr(text);
    return value;
}

// Gathers the text of the text nodes below the node into a buffer of the capacity: white space runs
// collapsed, quotes made single, nodes holding the template's placeholder left out.
class TextSlurp {
public:
    explicit TextSlurp(size_t capacity) : capacity_(capacity) {}

    void gather(Node *x)
    {
        for (Node *text : all_named(x, "text"))
            add(reinterpret_cast<t_xmltree_charnode *>(text));
    }
    void clear() { text_.clear(); }
    const std::string &text() const { return text_; }

private:
    void add(const t_xmltree_charnode *node)
    {
        const char *data = node->data;
        // A node is dropped whole when the placeholder stands anywhere in it, even among other
        // words.
        if (!data || !data[0] || std::strstr(data, "TEXT_HERE"))
            return;
        // Leading white space goes first, so a node that holds only the indentation between two
        // elements appends nothing.
        while (*data && charset_isspace(static_cast<unsigned char>(*data)))
            ++data;
        // The capacity includes a terminator's place, so 2048 becomes a limit of 2047 characters.
        // A capacity of 0 must stay 0: the unsigned subtraction would otherwise wrap round to a
        // huge limit.
        if (*data)
            append_collapsed(text_, data, capacity_ ? capacity_ - 1 : 0);
    }

    size_t capacity_;
    std::string text_;
};

std::string gathered(Node *x, size_t capacity)
{
    TextSlurp slurp(capacity);
    slurp.gather(x);
    return slurp.text();
}

// The text with trailing white space cut and double quotes made single.
std::string tidied(std::string text)
{
    while (!text.empty() && (text.back() == '\t' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

struct ListTable {
    const char *list;
    const char *item;
};
// One list element may stand in two rows, once for each kind of item it holds. The order of the
// rows is the order in which the items reach the full text.
constexpr ListTable s_refpage_xmllists[] = {{"methodlist", "method"},
                                            {"attributelist", "attribute"},
                                            {"duvwrapper", "duvwrappermethod"},
                                            {"duvwrapper", "duvwrapperattr"}};
constexpr ListTable s_vignette_xmllists[] = {{"jsproperty_list", "jsproperty"}, {"jsmethod_list", "jsmethod"}};

template <size_t N>
void fulltext_xmllists(Node *x, const char *root_name, const ListTable (&table)[N], std::string &full, size_t limit)
{
    // The node passed in is the parent of the root element, not the root itself: the document on
    // the first call, an item on the nested ones.
    Node *root = first_child_named(x, root_name);
    if (!root)
        return;
    for (const ListTable &pair : table)
        for (Node *list : children_named(root, pair.list))
            for (Node *item : children_named(list, pair.item)) {
                append_collapsed(full, attribute(item, "name"), limit);
                // gathered takes a capacity and append_collapsed a limit, so one is added here to
                // cancel the one TextSlurp takes off: a limit of 500 asks for a capacity of 501
                // and gets 500 back.
                append_collapsed(full, gathered(item, limit + 1), limit);
                // Goes deeper only where an item has the root element as a direct child. For an
                // ordinary item the nested call finds no root and returns at once.
                fulltext_xmllists(item, root_name, table, full, limit);
            }
}

// The full text, of at most limit characters: empty when nothing was found.
std::string vorldb_xml_getfulltext(Node *document, symbol *kind, size_t limit)
{
    std::string full;
    if (kind == sym("reffile")) {
        // The three prose parts go in before the member lists, in this order, so the lists are
        // what a short limit squeezes out.
        if (Node *root = first_child_named(document, "q38object"))
            for (const char *part : {"digest", "description", "discussion"})
                if (Node *found = first_child_named(root, part))
                    append_collapsed(full, gathered(found, limit + 1), limit);
        fulltext_xmllists(document, "q38object", s_refpage_xmllists, full, limit);
    } else {
        // Text gathering sees text nodes, not attributes. A vignette's property and method names
        // are attributes, so the list pass after it adds them, along with the items' own text.
        append_collapsed(full, gathered(document, limit + 1), limit);
        if (kind == sym("vignette"))
            fulltext_xmllists(document, "vignette", s_vignette_xmllists, full, limit);
    }
    return full;
}

// Reads and parses the file into the document: the text's length, 0 when it could not be read.
long vorldb_xml_parsefile(t_xmltree_document *document, const char *name, short path)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != VORL_ERR_NONE || !file) {
        object_error(nullptr, "vorldb: could not open file %s", name);
        return 0;
    }
    char **text = sysmem_newhandle(0);
    if (!text) {
        object_error(nullptr, "vorldb: error allocating xml parser handle");
        sysfile_close(file);
        return 0;
    }
    long length = 0;
    if (sysfile_readtextfile(file, text, 0, TEXT_LB_UNIX | TEXT_ENCODING_RAW) == VORL_ERR_NONE) {
        length = sysmem_handlesize(text);
        // The harvest goes on over whatever tree a broken document gave.
        if (length > 0 && xmltree_document_parse(document, *text, length, name) != 0)
            object_error(nullptr, "vorldb: could not parse xml document %s", name);
    }
    sysmem_freehandle(text);
    sysfile_close(file);
    // The length is returned even when parsing failed. vorldb_harvest_xml reads 0 as nothing to
    // harvest, which covers an empty file too, and takes another value as the limit of the full
    // text.
    return length;
}

struct Reference {
    symbol *name;
    // Mentions after the first one: a new entry starts at 0 and references_text adds the 1 back
    // when it writes the count.
    int64_t count;
    symbol *kind;
};

long kind_rank(symbol *kind)
{
    if (kind == sym("reffile"))
        return 3;
    if (kind == sym("tutorial"))
        return 2;
    if (kind == sym("vignette"))
        return 1;
    return 0;
}

void count_reference(std::vector<Reference> &references, symbol *name, symbol *kind)
{
    // Entries are matched by name alone, so the kind given with the first mention stays. Appending
    // new names at the end keeps the order of first mention, which the stable sort later falls
    // back on.
    for (Reference &r : references)
        if (r.name == name) {
            ++r.count;
            return;
        }
    references.push_back({name, 0, kind});
}

std::string references_text(const char *filename, Node *document, symbol *kind, size_t capacity)
{
    std::vector<Reference> references;
    const bool reffile = kind == sym("reffile");
    for (Node *o : all_named(document, "o")) {
        const std::string text = gathered(o, capacity);
        if (text.empty())
            continue;
        // Names from "o" elements and from links of type reffile both pass through
        // vorlcore_refpage_name, so mentions that lead to the same page name are counted together.
        symbol *name = vorlcore_refpage_name(sym(text.c_str()), nullptr);
        // A page does not refer to itself.
        const size_t length = std::strlen(name->name);
        if (reffile && std::strstr(filename, name->name) && std::strlen(filename) >= length &&
            std::strstr(filename + length, ".vorlref.xml"))
            continue;
        count_reference(references, name, sym("reffile"));
    }
    for (const char *element : {"seealso", "link"})
        for (Node *link : all_named(document, element)) {
            const std::string name = attribute(link, "name");
            std::string type = attribute(link, "type");
            // A link without a type is taken to point to a reference page.
            if (type.empty())
                type = "reffile";
            symbol *referred = sym(name.c_str());
            if (type == "reffile")
                referred = vorlcore_refpage_name(referred, nullptr);
            count_reference(references, referred, sym(type.c_str()));
        }
    // Kind outweighs count: a reference page mentioned once still comes before a tutorial
    // mentioned five times. Within a kind the higher count wins, and ties keep the order of first
    // mention.
    std::stable_sort(references.begin(), references.end(), [](const Reference &a, const Reference &b) {
        const long ra = kind_rank(a.kind), rb = kind_rank(b.kind);
        return ra != rb ? ra > rb : a.count > b.count;
    });
    std::string text;
    // Each entry is the kind's first letter, the name and the count. A reference page foo
    // mentioned three times has a stored count of 2 and gives "r:foo:3,"; the comma after the last
    // entry stays.
    for (const Reference &r : references)
        text += std::string(1, r.kind->name[0]) + ":" + r.name->name + ":" + std::to_string(r.count + 1) + ",";
    return text;
}

// The file name with the reference page's suffix removed.
std::string without_refpage_suffix(std::string name)
{
    char buffer[VORL_PATH_CHARS];
    strncpy_zero(buffer, name.c_str(), sizeof buffer);
    const uint32_t refpage = vorl::fourcc("mRef");
    fileformat_stripsuffix(buffer, &refpage, 1);
    return buffer;
}

// The object a reference page's file names (the export target's and the operators' pages carry a prefix).
std::string file_object_name(const char *filename, const std::string &kind)
{
    std::string name = filename;
    // The search starts at index 5 to pass over the underscore of "joxa_" itself. For
    // joxa_x_sin.vorlref.xml it finds the one at index 6 and leaves sin.vorlref.xml. Without a
    // second underscore the name is kept whole.
    if (kind.starts_with("joxaobject_") && name.starts_with("joxa_")) {
        const size_t underscore = name.find('_', 5);
        if (underscore != std::string::npos)
            name = name.substr(underscore + 1);
    } else if (kind == "noltobject" && name.starts_with("nolt_")) {
        name = name.substr(name.find('_') + 1);
    }
    return without_refpage_suffix(name);
}

// The description and tags of a reference page on the rows of the object it documents and its aliases.
// The tag clause and the kind clause are the statements' own text; every value is bound.
struct ObjectDescription {
    // Three texts that are easily mixed up: this one is the page's digest, for _things._desc and
    // _search._digest; full_description goes to _search._desc; full is the text of the page, for
    // _filtertext.
    std::string description;
    std::string full_description;
    std::string full;
    std::string object_name;
    std::string kind;
    const char *filename;
    std::string tags;
    bool with_tags;

    // "_desc = ?" with the tags when they go too, their values appended.
    std::string set_clause(std::vector<db_value> &values) const
    {
        // The statements built from these clauses use plain question marks, so values must be
        // appended in the order their marks stand in the finished text. Moving a clause means
        // moving its append too.
        values.emplace_back(description);
        if (!with_tags)
            return "_desc = ?";
        values.emplace_back(tags);
        return "_desc = ?, _tags = ?";
    }
    std::string kind_clause(std::vector<db_value> &values) const
    {
        // An object may be known so far only by a placeholder row of kind fakeobject, so its page
        // must match both kinds. Both are literals here and nothing is bound.
        if (kind == "object")
            return "_kind IN ('object', 'fakeobject')";
        values.emplace_back(kind);
        return "_kind = ?";
    }
};

void describe_object(ObjectDescription &x, const std::string &package, std::string &package_out)
{
    const std::string own = file_object_name(x.filename, x.kind);
    if (x.object_name.empty())
        x.object_name = own;
    std::vector<db_value> values;
    // The row may go by the name the page states or by the one its file name gives, so both are
    // tried. RETURNING tells which rows were changed without a second query.
    std::string sql = "UPDATE _things SET " + x.set_clause(values) + " WHERE _name IN (?, ?) AND ";
    values.emplace_back(x.object_name);
    values.emplace_back(own);
    sql += x.kind_clause(values) + " RETURNING _id, _name, _kind, _package";
    t_db_result *found = nullptr;
    vorldb_query_bound_nofb(sql.c_str(), values, &found);
    const long id = found && db_result_numrecords(found) > 0 ? db_result_long(found, 0, 0) : 0;
    const char *found_kind = id ? db_result_string(found, 0, 2) : nullptr;
    const char *found_package = id ? db_result_string(found, 0, 3) : nullptr;
    const bool placeholder = found_kind && std::strcmp(found_kind, "fakeobject") == 0;
    // The kind and package strings are read out of the result, so whatever is needed later must be
    // taken from them before the result is freed.
    const std::string placeholder_package = placeholder && found_package ? found_package : "";
    if (found)
        object_free(found);
    // Without a matching row there is no docid for the full-text row, and the aliases are left
    // alone too.
    if (!id)
        return;
    values.clear();
    sql = "UPDATE _search SET _digest = ?";
    values.emplace_back(x.description);
    if (x.with_tags) {
        sql += ", _tags = ?";
        values.emplace_back(x.tags);
    }
    sql += ", _filtertext = ? WHERE docid = ?";
    values.emplace_back(x.full);
    values.emplace_back(id);
    vorldb_query_bound_nofb(sql.c_str(), values);
    if (x.kind != "object")
        return;
    // A placeholder's differing package is passed back through vorldb_harvest_xml to harvest_file,
    // which writes it to the page's own row.
    if (!placeholder_package.empty() && placeholder_package != package)
        package_out = placeholder_package;
    if (!x.full_description.empty())
        vorldb_query_bound_nofb("UPDATE _search SET _desc = ?1 WHERE docid = ?2", {x.full_description, id});
    if (x.object_name != own) {
        // Starts the list afresh with the value of the first mark, _aliasof; set_clause then
        // appends the description and tags, and the id comes last.
        values = {x.object_name};
        sql = "UPDATE _things SET _aliasof = ?, " + x.set_clause(values) + " WHERE _id = ?";
        values.emplace_back(id);
        vorldb_query_bound_nofb(sql.c_str(), values);
    }
    t_db_result *aliases = nullptr;
    vorldb_query_bound_nofb("SELECT DISTINCT _id, _name FROM _things WHERE _aliasof = ?1 AND _kind IN ('object', "
                            "'fakeobject')",
                            {own}, &aliases);
    for (long i = 0; aliases && i < db_result_numrecords(aliases); ++i) {
        const long alias = db_result_long(aliases, i, 0);
        if (!alias)
            continue;
        const char *name = db_result_string(aliases, i, 1);
        // A row that bears the page's own object name is a name in its own right: it stops being
        // an alias and its status is cleared, before it gets the description like the others.
        if (name && x.object_name == name)
            vorldb_query_bound_nofb("UPDATE _things SET _aliasof = NULL, _status = '' WHERE _id = ?1", {alias});
        values = {own};
        sql = "UPDATE _things SET _filename = ?, " + x.set_clause(values) + " WHERE _id = ?";
        values.emplace_back(alias);
        vorldb_query_bound_nofb(sql.c_str(), values);
    }
    if (aliases)
        object_free(aliases);
}

}  // namespace

long vorldb_harvest_xml_tag(const char *tag, const char *object_name, const char *kind, const char *package,
                            t_vorldb_tags *tags)
{
    const std::string clean = trimmed(tag ? tag : "");
    if (clean.empty() || clean == "TEXT_HERE")
        return 1;
    // A null result means nothing of the tag is left to keep. It is reported as 1, like an empty
    // tag or the template's placeholder.
    const char *kept = vorldb_strippackagetags(clean.c_str(), package);
    if (!kept)
        return 1;
    if (!vorldb_target())
        return 0;
    // The tag goes two ways: to the record of the object it describes, and into the list that
    // becomes the page's own tags.
    dbthing_append(object_name, kind, kept);
    vorldb_tags_append(tags, kept);
    return 0;
}

long vorldb_harvest_xml(const char *name, short path, long id, symbol *kind, std::string &description,
                        t_vorldb_tags *tags, std::string &text_out, const std::string &package, std::string &package_out)
{
    package_out.clear();
    const char *root_name = kind == sym("reffile")    ? "q38object"
                            : kind == sym("tutorial") ? "chapter"
                            : kind == sym("vignette") ? "vignette"
                                                      : nullptr;
    // Other kinds leave before the database is started. From the start below onwards, each way out
    // has to call vorldb_getdb_stop.
    if (!root_name || !name || !vorldb_target())
        return 0;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return 0;
    t_xmltree_document *document = xmltree_document_new();
    if (!document) {
        object_error(nullptr, "vorldb: could not create xmltree doc");
        vorldb_getdb_stop(0);
        return 0;
    }
    Node *doc = &document->n;
    const long length = vorldb_xml_parsefile(document, name, path);
    if (!length)
        object_error(nullptr, "vorldb: could not parse xmltree doc");
    Node *root = length ? first_named(doc, root_name) : nullptr;
    const bool reffile = kind == sym("reffile");
    // A root with a non-zero private attribute is skipped altogether. A document in which no root
    // was found still goes on: the lookups on a null root give empty strings, and the title falls
    // back to the file name.
    if (length && !(root && xmltree_element_getattribute_long(reinterpret_cast<t_xmltree_element *>(root), sym("private")))) {
        const size_t limit = static_cast<size_t>(length);
        if (kind == sym("vignette"))
            if (const std::string own = attribute(root, "package"); !package.empty() && own != package)
                package_out = own;
        std::string title = root ? attribute(root, "name") : "";
        // A reference page named foo becomes "foo Reference", a tutorial or vignette keeps its
        // name, and a page without a name shows its file name.
        title = title.empty() ? name : reffile ? title + " Reference" : title;
        title = title.substr(0, 511);
        const std::string rankfactor = kind != sym("reffile") ? attribute(root, "rankfactor") : "";
        const char *summary_element = reffile ? "digest" : kind == sym("tutorial") ? "header" : "header1";
        const std::string summary = tidied(gathered(first_named(doc, summary_element), 2048));
        const std::string full_description = reffile ? tidied(gathered(first_named(doc, "description"), 2048)) : "";
        // The page's HTML form needs the XSLT extension, which is not part of this application: the full
        // text is always the XML's own.
        text_out = vorldb_xml_getfulltext(doc, kind, limit);
        if (!text_out.empty())
            vorldb_query_bound_nofb("UPDATE _things SET _filtertext = ?1 WHERE _id = ?2", {text_out, id});
        if (const std::string refs = references_text(name, doc, kind, limit + 1); !refs.empty())
            vorldb_query_bound_nofb("UPDATE _things SET _refs = ?1 WHERE _id = ?2", {refs, id});

        const std::string object_name = attribute(root, "name");
        std::string effective = attribute(root, "kind");
        if (effective.empty())
            effective = reffile ? "object" : kind->name;
        // For "Math, Logic" the first piece is "Math" and the rest " Logic", whose space
        // vorldb_harvest_xml_tag trims. Without a comma the piece is the whole rest, cut at 4095
        // characters, and the loop ends.
        if (reffile)
            for (std::string categories = attribute(root, "category"); !categories.empty();) {
                const size_t comma = categories.find(',');
                const std::string piece = categories.substr(0, std::min<size_t>(comma, 4095));
                vorldb_harvest_xml_tag(piece.c_str(), object_name.c_str(), effective.c_str(), package.c_str(), tags);
                categories = comma == std::string::npos ? "" : categories.substr(comma + 1);
            }
        if (Node *metadatalist = root ? first_named(root, "metadatalist") : nullptr)
            for (Node *metadata : all_named(metadatalist, "metadata")) {
                if (attribute(metadata, "name") != "tag" || !metadata->firstchild || !named(metadata->firstchild, "text"))
                    continue;
                const char *data = reinterpret_cast<t_xmltree_charnode *>(metadata->firstchild)->data;
                const std::string tag = std::string(data ? data : "").substr(0, 4095);
                std::string owner = attribute(metadata, "object");
                const bool named_owner = !owner.empty();
                if (!named_owner)
                    owner = reffile ? object_name : without_refpage_suffix(name);
                std::string owner_kind = attribute(metadata, "kind");
                // On a reference page, metadata that names another object speaks of one of kind
                // object; without a name it takes the page's own kind. Elsewhere the page's kind
                // is used either way.
                if (owner_kind.empty())
                    owner_kind = named_owner && reffile ? "object" : effective;
                vorldb_harvest_xml_tag(tag.c_str(), owner.c_str(), owner_kind.c_str(), package.c_str(), tags);
            }
        // Comes after the categories and metadata, since the tags written to the object's row are
        // read from the list they have just filled. A page without a digest leaves the object's
        // row untouched.
        if (reffile && !summary.empty()) {
            const bool nolt = effective == "noltobject" && std::strncmp(name, "nolt_", 5) == 0;
            ObjectDescription x{summary, full_description, text_out, object_name, effective, name,
                                vorldb_tags_tostring(tags), !nolt};
            describe_object(x, package, package_out);
        }
        // The page's own row is described by its title; the digest has gone to the row of the
        // object.
        append_collapsed(description, title, harvest_description_limit);
        if (!rankfactor.empty())
            vorldb_query_bound_nofb("INSERT OR REPLACE INTO _rankFactors (_id, _factor) VALUES (?1, ?2)", {id, rankfactor});
    }
    object_free(document);
    vorldb_getdb_stop(0);
    return 0;
}

}  // namespace vorl::database

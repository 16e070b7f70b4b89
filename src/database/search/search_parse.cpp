// search_parse.cpp: a token tree translated into SQL conditions on the _things rows. Each level's
// conditions follow one another with their connectors; kind and package terms of a level make one
// block of alternatives after them, a lastadded term a condition at their end with its ordering and
// limit. Values go into the record's list of bound values, in the order of their parameters; a value
// in a LIKE pattern has its wildcards and backslashes escaped, and the pattern then says ESCAPE.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "files/path/appfolders.h"
#include "vorl/attribute.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// Written into the statement as it stands, parentheses included, so a string joined after it needs
// no blank before its first word. Only the "other" kind reads this list.
constexpr const char *kKnownKinds =
    "(  'object', 'patcher', 'project', 'helpfile', 'java', 'javascript', 'shader', 'pass', 'material', 'model', "
    "'textfile', 'json', 'xmlfile', 'yaml', 'audiofile', 'moviefile', 'imagefile', 'vectorimagefile', "
    "'snippetfile', 'vorlforzarn', 'collective', 'joxadsp', 'joxaplq', 'joxaexpr', 'joxaobject_common', "
    "'joxaobject_dsp', 'joxaobject_pallox', 'noltobject')";
constexpr const char *kDocKinds = "('reffile', 'tutorial', 'vignette')";
// The C++ literal '\\' is a single backslash in the SQL. This clause is for patterns that carry a
// backslash of their own, whatever the value holds.
constexpr const char *kForcedEscape = " ESCAPE '\\' ";

// Null until a function is installed; a collection term then writes no condition.
unibrowser_collection_condition_fn s_collection_condition = nullptr;

bool keyword_is(const char *keyword, const char *name) { return keyword && std::strcmp(keyword, name) == 0; }

// An equality test is enough because a token carries one flag, not a combination of them.
bool negated(const t_searchterm_token *t) { return t->flags == SEARCHTERM_FLAGS_NOT; }

// One term's condition and its values.
struct Condition {
    std::string text;
    std::vector<std::string> values;
    std::string v;  // the value escaped for the patterns
    std::string e;  // the escape clause, or one blank

    // The escape clause follows from the value: "my_file" becomes "my\_file", holds a backslash
    // and gets ESCAPE, while "osc" gets a single blank. Either way a LIKE term ends in a blank,
    // which the callers count on when they join or cut the text.
    explicit Condition(const char *value) : v(vorldb_like_escape(value))
    {
        e = v.find('\\') != std::string::npos ? kForcedEscape : " ";
    }
    // A LIKE parameter taking the value between the two texts.
    Condition &like(const std::string &column, const char *before, const char *after, bool forced = false)
    {
        // The parameter and its value are added in the same call, which keeps the "?" marks and
        // the values in step. The value itself never enters the text.
        text += column + " LIKE ?" + (forced ? kForcedEscape : e);
        values.push_back(before + v + after);
        return *this;
    }
    // Adds no value: a caller whose text holds a "?" has to put the matching value into the list
    // itself, as the date terms do.
    Condition &raw(const char *t)
    {
        text += t;
        return *this;
    }
};

// The patterns of a word start in the column: after a blank, a dot, a hyphen or an underscore.
void word_starts(Condition &c, const char *column)
{
    // Writes the blank, dot and hyphen patterns and ends in an open OR, so the caller must add one
    // more alternative. That is the underscore pattern, kept apart because "_" is itself a
    // wildcard and needs the forced escape clause.
    c.like(column, "% ", "%").raw("OR ").like(column, "%.", "%").raw("OR ").like(column, "%-", "%").raw("OR ");
}

// The translation of one token list. Plain terms and groups are written at once, while kind,
// package and lastadded terms are only noted here and written after the loop. A nested group gets
// a Level and a record of its own.
struct Level {
    t_unibrowser_queryinfo &record;
    // Set by append alone. It decides whether the next piece needs a connector, and whether the
    // level counts as having conditions.
    bool written = false;
    std::vector<t_searchterm_token *> kinds;
    std::vector<t_searchterm_token *> packages;
    // Holds one condition, so a later lastadded term of the same level replaces an earlier one.
    std::string deferred;

    // The first piece written can carry NOT but no joining word. After that a token without an
    // operator is joined by AND: "osc lfo" reads as osc AND lfo.
    std::string connector(const t_searchterm_token *t) const
    {
        if (!written)
            return negated(t) ? "NOT" : "";
        return negated(t) ? "AND NOT" : t->flags == SEARCHTERM_FLAGS_OR ? "OR" : "AND";
    }

    void append(const std::string &text, std::vector<std::string> &values)
    {
        // Returning before the flag is set keeps the next term first in its level, so no connector
        // is left without a left side.
        if (text.empty())
            return;
        record.conditions += text;
        record.values.insert(record.values.end(), values.begin(), values.end());
        written = true;
    }

    void group(t_searchterm_token *t)
    {
        if (linklist_getsize(t->value.children) == 0)
            return;
        t_unibrowser_queryinfo nested;
        nested.tokens = t->value.children;
        // The nested record starts from the outer switch because passto copies it back
        // unconditionally; starting from false would undo a switch that an earlier term had set.
        nested.factory = record.factory;
        // The group's keyword goes down to terms that have none, so in name:(a OR b) the b is
        // searched as a name too. A group that yields no condition leaves no empty parentheses and
        // no connector behind.
        if (unibrowser_search_parse_do(nested, t->keyword) != 0)
            return;
        std::string text = " " + connector(t) + " ( " + nested.conditions + " ) ";
        append(text, nested.values);
        nested.passto(record);
    }

    void term(t_searchterm_token *t, const char *inherited)
    {
        // A term's own keyword wins over the one inherited from its group.
        const char *keyword = t->keyword ? t->keyword : inherited;
        const char *value = t->value.text;
        const std::string p = connector(t);
        Condition c(value);
        // A plain word. The parenthesis opened before _name stays open through the length branches
        // and is closed by the ")) " after them, so any alternative added between has to be
        // balanced in itself.
        if (!keyword) {
            c.raw(p.c_str()).raw("(").raw("(").like("_filename", "", "%").raw(") OR ").raw("(").like("_name", "", "%");
            // The length is counted in bytes after escaping: "a_" becomes "a\_", counts three and
            // takes the longer branch. A single plain letter meets neither branch and matches only
            // the start of the two names.
            const size_t n = escape_forlike(value).size();
            if (n >= 3) {
                // From three bytes on, the word may stand anywhere in the names, at the start of
                // the tags or after a blank in them, and at a word start in the description.
                c.raw(" OR (").like("_filename", "%", "%").raw(") OR ").raw("(").like("_name", "%", "%").raw(") OR ");
                c.raw("(").like("_tags", "", "%").raw("OR ").like("_tags", "% ", "%").raw(") OR ");
                c.raw("(").like("_desc", "", "%").raw("OR ");
                word_starts(c, "_desc");
                // The pattern's own "\_" stands for a real underscore. The clause is forced
                // because a value such as "osc" has no backslash and would otherwise bring none.
                c.like("_desc", "%\\_", "%", true);
                // Drops the blank that ends the escape clause, so that the parenthesis follows
                // directly.
                c.text.pop_back();
                c.raw(")");
            } else if (n == 2) {
                // Two bytes are matched at word starts only: "ab" finds "my-ab" and "x_ab" but not
                // "cab". Tags and description are left out. With the two prefix patterns above
                // this makes ten parameters.
                c.raw(" OR ");
                word_starts(c, "_filename");
                c.like("_filename", "%\\_", "%", true).raw("OR ");
                word_starts(c, "_name");
                c.like("_name", "%\\_", "%", true);
                c.text.pop_back();
            }
            c.raw(")) ");
        } else if (keyword_is(keyword, "name") || keyword_is(keyword, "filename")) {
            c.raw(p.c_str()).raw(" (");
            // Both keywords search both columns. _name has to come last, since the test below
            // closes the outer parenthesis on it.
            for (const char *column : {"_filename", "_name"}) {
                c.raw("(").like(column, "", "%").raw("OR ");
                word_starts(c, column);
                c.like(column, "%\\_", "%", true);
                c.text.pop_back();
                c.raw(std::strcmp(column, "_name") == 0 ? ")) " : ") OR ");
            }
        } else if (keyword_is(keyword, "tag") || keyword_is(keyword, "tags")) {
            // A tag is found at the start of the column, after a blank or after a comma, and
            // matches by its beginning: "syn" finds "synth".
            c.raw(p.c_str()).raw(" (").like("_tags", "", "%").raw("OR ").like("_tags", "% ", "%").raw("OR ");
            c.like("_tags", "%,", "%").raw(") ");
        } else if (keyword_is(keyword, "text")) {
            c.raw(p.c_str()).raw(" (").like("_filtertext", "", "%").raw("OR ").like("_filtertext", "% ", "%").raw(") ");
        } else if (keyword_is(keyword, "path") || keyword_is(keyword, "location")) {
            c.raw(p.c_str()).raw(" (").like("_path", "%", "%").raw(") ");
            // Keeps unibrowser_search_parse from adding the factory condition, which would filter
            // on the same _path column.
            record.factory = true;
        } else if (keyword_is(keyword, "before") || keyword_is(keyword, "after")) {
            // May replace the token's text, which is why the value is read again from the token
            // below instead of through the local pointer. A value that is no date writes no
            // condition.
            if (unibrowser_search_fixdate(t) != 0)
                return;
            c.raw(p.c_str()).raw(keyword_is(keyword, "before") ? " (_modified < ?) " : " (_modified > ?) ");
            c.values.emplace_back(t->value.text);
        } else if (keyword_is(keyword, "collection")) {
            // The function answers with its "?" marks and their values together; both are taken
            // over as a unit. An empty answer returns before the connector is written.
            std::vector<std::string> values;
            const std::string found = s_collection_condition ? s_collection_condition(value, record, values) : "";
            if (found.empty())
                return;
            c.raw(p.c_str()).raw(found.c_str());
            c.values = std::move(values);
            record.factory = true;
        } else if (keyword_is(keyword, "factory")) {
            // Just the exact word "true" switches it on; other values switch it off, even after an
            // earlier term had set it. The term writes no condition, so alone it does not make a
            // search.
            record.factory = std::strcmp(value, "true") == 0;
            return;
        } else if (keyword_is(keyword, "lastadded")) {
            deferred = std::string(negated(t) ? "NOT" : "") +
                       " (_added > (SELECT _value from _environment WHERE _key IS 'builddate')) ";
            // The first ordering wins, here as in passto.
            if (record.ordering.empty())
                record.ordering = "_added DESC";
            // Text that is not a number gives 0, and zero or negative counts set no limit. Larger
            // numbers are cut to the range of the field: lastadded:20 gives 20.
            const long n = std::strtol(value, nullptr, 10);
            if (record.limit == 0 && n > 0)
                record.limit = static_cast<int32_t>(std::min<long>(n, INT32_MAX));
            return;
        } else if (keyword_is(keyword, "kind")) {
            // Held back so that the kinds of one list become alternatives; joined one by one with
            // AND, two kinds could never both hold for a row.
            kinds.push_back(t);
            return;
        } else if (keyword_is(keyword, "package")) {
            packages.push_back(t);
            record.factory = true;
            return;
        } else {
            // An unknown keyword writes nothing, and the rest of the search goes on without the
            // term.
            return;
        }
        append(c.text, c.values);
    }

    // Static, like package_condition, so that block can take either as a plain function pointer.
    // Family names become fixed lists, and a single kind is bound. NOT goes inside the condition
    // because the block writes no connector for its terms.
    static std::string kind_condition(t_searchterm_token *t, std::vector<std::string> &values)
    {
        const char *value = t->value.text;
        const std::string n = negated(t) ? "NOT " : "";
        if (std::strcmp(value, "code") == 0)
            return "(_kind " + n + "IN ('java', 'javascript')) ";
        // The underscore is escaped so that it stands for itself: "joxaobject_dsp" matches, a kind
        // that merely begins with "joxaobject" does not.
        if (std::strcmp(value, "joxaobject") == 0)
            return "(_kind " + n + "LIKE 'joxaobject\\_%' ESCAPE '\\') ";
        if (std::strcmp(value, "opengl") == 0)
            return "(_kind " + n + "IN ('shader', 'pass', 'material', 'model')) ";
        if (std::strcmp(value, "joxa") == 0)
            return "(_kind " + n + "IN ('joxadsp', 'joxaplq', 'joxaexpr')) ";
        if (std::strcmp(value, "image") == 0)
            return "(_kind " + n + "IN ('imagefile', 'vectorimagefile')) ";
        if (std::strcmp(value, "text") == 0)
            return "(_kind " + n + "IN ('textfile', 'json', 'xmlfile', 'yaml')) ";
        if (std::strcmp(value, "other") == 0) {
            const std::string m = negated(t) ? "" : "NOT ";
            return "(_kind " + m + "IN " + kKnownKinds + "AND _kind " + m + "IN " + kDocKinds + ") ";
        }
        const std::string v = value;
        // A few everyday words are turned into the stored kind, so kind:movie binds "moviefile"; a
        // word not listed is bound unchanged, as in kind:patcher.
        values.push_back(v == "audio" || v == "sound"   ? "audiofile"
                         : v == "video" || v == "movie" ? "moviefile"
                         : v == "snippet"               ? "snippetfile"
                         : v == "picture"               ? "image"
                                                        : v);
        return "(_kind IS " + n + "?) ";
    }

    static std::string package_condition(t_searchterm_token *t, std::vector<std::string> &values)
    {
        // The word NULL, in capitals, asks for files without a package. The column may be null or
        // empty for these, so both are tested and nothing is bound.
        if (std::strcmp(t->value.text, "NULL") == 0)
            // Negated, no package means one that is neither missing nor empty.
            return negated(t) ? "(_package IS NOT NULL AND _package IS NOT '') "
                              : "(_package IS NULL OR _package IS '') ";
        values.emplace_back(t->value.text);
        return std::string("(_package IS ") + (negated(t) ? "NOT " : "") + "?) ";
    }

    void block(const std::vector<t_searchterm_token *> &terms,
               std::string (*condition)(t_searchterm_token *, std::vector<std::string> &))
    {
        if (terms.empty())
            return;
        // Collected in the order the conditions are written, which is the order of the parameters.
        // Two kinds after a written term give "AND ((_kind IS ?) OR (_kind IS ?) ) ".
        std::vector<std::string> values;
        std::string text = std::string(written ? "AND" : "") + " (";
        for (size_t i = 0; i < terms.size(); ++i)
            text += (i ? "OR " : "") + condition(terms[i], values);
        text += ") ";
        append(text, values);
    }
};

}  // namespace

std::string t_unibrowser_queryinfo::querystring() const
{
    // ORDER BY has to stand before LIMIT in SQL. The values are not part of the result, so the
    // caller must take them from the record as well.
    std::string query = prefix + conditions;
    if (!ordering.empty())
        query += " ORDER BY " + ordering + " ";
    if (limit != 0)
        query += " LIMIT " + std::to_string(limit) + " ";
    return query;
}

void t_unibrowser_queryinfo::passto(t_unibrowser_queryinfo &outer)
{
    // An ordering or limit already set on the outer record is kept. The nested one is cleared in
    // either case, so it is handed over at most once.
    if (!ordering.empty()) {
        if (outer.ordering.empty())
            outer.ordering = ordering;
        ordering.clear();
    }
    if (limit != 0) {
        if (outer.limit == 0)
            outer.limit = limit;
        limit = 0;
    }
    outer.factory = factory;
}

void unibrowser_search_set_collection_condition(unibrowser_collection_condition_fn fn) { s_collection_condition = fn; }

long unibrowser_search_parse_do(t_unibrowser_queryinfo &record, const char *inherited_keyword)
{
    Level level{record};
    const long size = linklist_getsize(record.tokens);
    for (long i = 0; i < size; ++i) {
        auto *t = static_cast<t_searchterm_token *>(linklist_getindex(record.tokens, i));
        if (t->type == SEARCHTERM_TOKENTYPE_GROUP)
            level.group(t);
        else
            level.term(t, inherited_keyword);
    }
    // The held-back terms follow once every other token is written, since the connector of each
    // block depends on whether anything stands before it.
    level.block(level.kinds, Level::kind_condition);
    level.block(level.packages, Level::package_condition);
    if (!level.deferred.empty()) {
        std::vector<std::string> none;
        // The lastadded condition has no parameter, hence the empty list of values.
        level.append((level.written ? " AND " : "") + level.deferred, none);
        record.factory = true;
    }
    // With -1 the record may still have received an ordering, a limit or the factory switch.
    return level.written ? 0 : -1;
}

long unibrowser_search_parse(t_unibrowser_queryinfo &record, const char *inherited_keyword)
{
    // Conditions may already stand in the record; the parenthesis has to open where the new ones
    // begin.
    const size_t start = record.conditions.size();
    if (unibrowser_search_parse_do(record, inherited_keyword) != 0)
        return -1;
    // Enclosed, so that an OR among them cannot reach past the prefix's and the factory condition's AND.
    record.conditions.insert(start, "(");
    record.conditions += ") ";
    // Decided only now, as any term or group may have changed the switch. Groups go through
    // unibrowser_search_parse_do, so this condition is added once and not inside each group.
    if (!record.factory) {
        const unibrowser_factory_condition &factory = unibrowser_search_factory_query();
        record.conditions += "AND" + factory.text;
        record.values.insert(record.values.end(), factory.values.begin(), factory.values.end());
    }
    return 0;
}

const unibrowser_factory_condition &unibrowser_search_factory_query()
{
    // Built on the first call and kept, so a later change of the examples folder is not seen.
    static const unibrowser_factory_condition made = [] {
        unibrowser_factory_condition c;
        // This text is never used as a format, so "%%" reaches the database as two wildcards,
        // which match the same as one.
        c.text = " (_path NOT LIKE 'Q38:/%%' AND _path NOT LIKE './%%'";
        if (const short examples = path_examplesfolder()) {
            const std::string form = vorl::database::vorldb_database_form(examples);
            if (!form.empty()) {
                c.text += " AND _path NOT LIKE ? ESCAPE '\\'";
                // The closing "%" is added after escaping so that it remains a wildcard, while
                // such characters in the folder's name stand for themselves.
                c.values.push_back(vorldb_like_escape(form.c_str()) + "%");
            }
        }
        c.text += ") ";
        return c;
    }();
    return made;
}

// Each piece begins with OR, so the statement must end inside an open parenthesis after a first
// alternative. Without open projects nothing is added.
void unibrowser_search_addprojectstatus(std::string &statement, std::vector<std::string> &values)
{
    auto *projects = static_cast<_linklist *>(gensym("##currently_open_projects##")->thing);
    const long count = projects ? linklist_getsize(projects) : 0;
    for (long i = 0; i < count; ++i) {
        symbol *name = object_attr_getsym(linklist_getindex(projects, i), gensym("name"));
        statement += " OR _status IS ?";
        values.push_back(std::string("project:") + (name ? name->name : ""));
    }
}

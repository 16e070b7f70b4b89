// categoryowner_query.cpp: the query categories, which list the database's files of one kind (the
// code-generation extension's audio and video patchers) grouped by the collections that hold them and
// by package: their groups gathered by the base pass, their tabs, their statement and their rows.
#include "views/filebrowser/categoryowner_query.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

struct t_query_categoryowner {
    object ob;
    long rowheight;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *prefix;
    symbol *kind;
    symbol *cmd;
    symbol *classnamespace;
    char finalized;
    char multiselect;
    std::vector<symbol *> *groups;
    std::vector<std::string> *labels;
    long detailsheight;
    std::unordered_set<symbol *> *seen;
    _dictionary *recentdrags;
    symbol *querykind;
};

// The two classes: their browse command and what differs between them.
struct QueryClass {
    const char *command, *classname, *label, *description, *querykind;
    vorlclass *made;
};

QueryClass s_query_classes[] = {
    {"browsejoxadsp", "joxadsp_categoryowner", "Joxa DSP", "Joxa DSP Files", "joxadsp", nullptr},
    {"browsejoxaplq", "joxaplq_categoryowner", "Joxa Pallox", "Joxa Pallox Files", "joxaplq", nullptr},
};

const char *query_field(long count, char **fields, long i) { return i < count && fields && fields[i] ? fields[i] : ""; }

object *query_categoryowner_new(symbol *command, symbol *classnamespace)
{
    for (const QueryClass &c : s_query_classes) {
        if (!c.made || std::strcmp(command ? command->name : "", c.command) != 0)
            continue;
        auto *x = static_cast<t_query_categoryowner *>(object_alloc(c.made));
        if (!x)
            return nullptr;
        x->rowheight = 22;
        x->label = gensym(c.label);
        x->description = gensym(c.description);
        x->omnistring = x->prefix = _common_symbols->s_empty;
        x->kind = gensym("audiofile");
        x->cmd = command;
        x->classnamespace = classnamespace;
        x->finalized = 0;
        x->multiselect = 1;
        x->groups = new std::vector<symbol *>;
        x->labels = new std::vector<std::string>;
        x->detailsheight = 60;
        x->seen = new std::unordered_set<symbol *>;
        x->recentdrags = nullptr;
        x->querykind = gensym(c.querykind);
        return &x->ob;
    }
    return nullptr;
}

void query_free(t_query_categoryowner *x)
{
    delete x->groups;
    delete x->labels;
    delete x->seen;
}

void query_makedetails(t_query_categoryowner *, _dictionary *result, const char **markup, char *owned)
{
    symbol *filename = nullptr;
    if (owned)
        *owned = 0;
    if (markup)
        *markup = categoryowner_makedetails(
            result && dictionary_getsym(result, gensym("filename"), &filename) == VORL_ERR_NONE && filename
                ? filename->name
                : "",
            "", "");
}

void query_filtertab(t_query_categoryowner *x, _dictionary **tabs)
{
    if (!tabs)
        return;
    std::vector<symbol *> names;
    for (const std::string &label : *x->labels)
        names.push_back(gensym(label.c_str()));
    *tabs = categoryowner_filtertab_symbolarray(nullptr, static_cast<long>(names.size()), names.data());
}

void query_ouc_dictionary(t_query_categoryowner *x, long row, long, _dictionary **selection)
{
    if (!selection)
        return;
    _dictionary *d = dictionary_new();
    if (row < 2 || row - 2 >= static_cast<long>(x->groups->size()))
        dictionary_appendlong(d, gensym("label"), row);
    else
        dictionary_appendsym(d, gensym("category"), (*x->groups)[static_cast<size_t>(row - 2)]);
    *selection = d;
}

void query_basequery(t_query_categoryowner *x, long step, const char **statement)
{
    static std::string s_statement;
    *statement = nullptr;
    if (x->finalized || step != 0)
        return;
    s_statement = "SELECT _filename, _path, _package FROM _things WHERE _status = '' AND _kind IS '" +
                  categoryowner_sqlliteral(x->querykind->name) + "'";
    *statement = s_statement.c_str();
}

void query_baseresult(t_query_categoryowner *x, long, long, long count, char **fields)
{
    categoryowner_memberrecord record{x->groups, gensym(query_field(count, fields, 0)), x->labels,
                                      gensym(query_field(count, fields, 2)), x->seen};
    categoryowner_membertest(categoryowner_setupcollections(), record);
}

void query_finalize(t_query_categoryowner *x, long flag)
{
    if (flag == 0) {
        x->groups->clear();
        x->labels->clear();
        x->seen->clear();
    }
    x->finalized = flag ? 1 : 0;
}

void query_query(t_query_categoryowner *x, symbol *text, _dictionary *, const char **statement)
{
    static std::string s_statement;
    x->recentdrags = categoryowner_getrecentdrags(x->cmd, x->classnamespace);
    s_statement = "SELECT _filename, _name, _package FROM _things WHERE _status = '' AND _kind IS '" +
                  categoryowner_sqlliteral(x->querykind->name) + "'" +
                  categoryowner_textcondition("_filename", text ? text->name : "", false) + " ORDER BY _name";
    *statement = s_statement.c_str();
}

// Whether the collection of the tester table named so holds the file.
bool query_collectionholds(symbol *group, symbol *filename)
{
    for (const categoryowner_collectiontest &entry : categoryowner_setupcollections()) {
        long held = 0;
        if (entry.name == group && entry.test && dictionary_getlong(entry.test, filename, &held) == VORL_ERR_NONE)
            return held != 0;
    }
    return false;
}

void query_filter(t_query_categoryowner *x, long, long count, char **fields, _dictionary *selection,
                  const char **displayname, char *skip, _dictionary **metadata, symbol **kind)
{
    static std::string s_displayname;
    symbol *filename = gensym(query_field(count, fields, 0));
    long recent = 0;
    if (selection && dictionary_getlong(selection, gensym("label"), &recent) == VORL_ERR_NONE && recent &&
        !vorl::views::module_isrecent(x->recentdrags, filename->name)) {
        *skip = 1;
        return;
    }
    symbol *group = nullptr;
    if (selection && dictionary_getsym(selection, gensym("category"), &group) == VORL_ERR_NONE && group &&
        *group->name && std::strcmp(query_field(count, fields, 2), group->name) != 0 &&
        !query_collectionholds(group, filename)) {
        *skip = 1;
        return;
    }
    s_displayname = query_field(count, fields, 1);
    *displayname = s_displayname.c_str();
    *kind = x->querykind;
    *metadata = dictionary_new();
}

void query_close(t_query_categoryowner *) {}

}  // namespace

void query_categoryowner_initclass()
{
    for (QueryClass &q : s_query_classes) {
        if (q.made)
            continue;
        vorlclass *c =
            class_new(q.classname, nullptr, as_method(query_free), sizeof(t_query_categoryowner), nullptr, 0);
        categoryowner_class_setup(
            c,
            {
                {as_method(query_makedetails), "makedetails"},
                {as_method(query_filtertab), "filtertab"},
                {as_method(query_ouc_dictionary), "ouc_dictionary"},
                {as_method(query_basequery), "basequery"},
                {as_method(query_baseresult), "baseresult"},
                {as_method(query_finalize), "finalize"},
                {as_method(query_query), "query"},
                {as_method(query_filter), "filter"},
                {as_method(query_close), "close"},
            },
            {{"rowheight", _common_symbols->s_long, offsetof(t_query_categoryowner, rowheight)},
             {"label", _common_symbols->s_symbol, offsetof(t_query_categoryowner, label)},
             {"description", _common_symbols->s_symbol, offsetof(t_query_categoryowner, description)},
             {"omnistring", _common_symbols->s_symbol, offsetof(t_query_categoryowner, omnistring)},
             {"prefix", _common_symbols->s_symbol, offsetof(t_query_categoryowner, prefix)},
             {"kind", _common_symbols->s_symbol, offsetof(t_query_categoryowner, kind)},
             {"cmd", _common_symbols->s_symbol, offsetof(t_query_categoryowner, cmd)},
             {"classnamespace", _common_symbols->s_symbol, offsetof(t_query_categoryowner, classnamespace)},
             {"multiselect", _common_symbols->s_char, offsetof(t_query_categoryowner, multiselect)},
             {"detailsheight", _common_symbols->s_long, offsetof(t_query_categoryowner, detailsheight)},
             {"querykind", _common_symbols->s_symbol, offsetof(t_query_categoryowner, querykind)}});
        // The defaults that tell the two classes apart, as the inspector shows them.
        for (const auto &[name, value] :
             {std::pair{"label", q.label}, {"description", q.description}, {"querykind", q.querykind}})
            class_attr_addattr_parse(c, name, "default", _common_symbols->s_symbol, 0, quotestring(value));
        class_register(_common_symbols->s_nobox, c);
        q.made = c;
        categoryowner_registercreator(gensym(q.command), query_categoryowner_new);
    }
}

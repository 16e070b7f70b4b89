// unibrowser_search.h: the search language shared by the browser, the chooser and query collections.
// A search text (plain words, keyword:value terms, double-quoted values, parentheses and the
// operators AND, OR and NOT) becomes a tree of tokens, which is normalised (repeated kind: and
// package: terms gathered into one group), rendered back as text, collected by keyword, and translated
// into SQL conditions on the file database's _things rows. Every value the user typed reaches the
// database bound to a parameter of the statement, never written into its text.
#pragma once

#include <string>
#include <vector>

#include "vorl/base.h"
#include "vorl/database.h"
#include "vorl/object.h"
#include "vorl/search.h"

typedef struct _linklist _linklist;
typedef struct _dictionary _dictionary;
typedef struct _string _string;

enum t_searchterm_tokentype : int32_t { SEARCHTERM_TOKENTYPE_GROUP = 0, SEARCHTERM_TOKENTYPE_TERM = 1 };

// The operator that stood before a token.
enum t_searchterm_flags : int32_t {
    SEARCHTERM_FLAGS_NONE = 0,
    SEARCHTERM_FLAGS_NOT = 1,
    SEARCHTERM_FLAGS_AND = 2,
    SEARCHTERM_FLAGS_OR = 4,
};

// One token, an object of the class "searchterm_token" ("nobox"): a term holds its value text, a
// group the list of its children (freeing the token frees them).
struct t_searchterm_token {
    object ob;
    t_searchterm_tokentype type;
    t_searchterm_token *parent;
    char *keyword;  // the text before the colon, or null
    union {
        char *text;           // a term's value, never empty
        _linklist *children;  // a group's tokens
    } value;
    t_searchterm_flags flags;
};

// A term without value makes nothing (null); so does a missing class.
t_searchterm_token *searchterm_token_new(t_searchterm_tokentype type, t_searchterm_token *parent, const char *keyword,
                                         const char *value, t_searchterm_flags flags);
void searchterm_token_free(t_searchterm_token *x);

// What a translation builds: the statement's prefix, the conditions, the ordering and the limit, with
// the values bound to the parameters ("?") of prefix and conditions, in the order they stand.
struct t_unibrowser_queryinfo {
    _linklist *tokens = nullptr;  // not owned
    std::string prefix;
    std::string conditions;
    std::string ordering;  // what follows " ORDER BY ", empty for none
    bool factory = false;  // files of the application's own content may be found
    int32_t limit = 0;     // 0 for none
    std::vector<std::string> values;

    std::string querystring() const;
    // Hands a nested translation's ordering, limit and factory switch to the record it belongs to.
    void passto(t_unibrowser_queryinfo &outer);
};

// Tokens of the text, a new list the caller frees (empty for a null text).
_linklist *unibrowser_search_searchstring_to_tokenlist(const char *text);
// Normalises the list in place, appends its rendering to text and its terms to elements; the outermost
// call passes no parent keyword.
void unibrowser_search_optimize(_linklist *list, _string *text, _dictionary *elements, const char *parent_keyword);
void unibrowser_search_do_optimize(_linklist *list, const char *keyword);
struct _unibrowser_search_optimize_find {
    t_searchterm_tokentype type;
    const char *keyword;  // null: any
};
long unibrowser_search_optimize_find(t_searchterm_token *token, _unibrowser_search_optimize_find *find);
// 0 when the term's value was a date and now reads "YYYY-MM-DD", -1 otherwise.
long unibrowser_search_fixdate(t_searchterm_token *token);

// The shared string helpers: white space off both ends; one leading and one trailing quote (double or
// single) off; the non-empty pieces between the separators (the whole text for an empty separator).
void trim(std::string &s);
void unquote(std::string &s);
std::vector<std::string> split(const std::string &s, const std::string &separator);

// The text for a LIKE pattern written into a statement: "%" and "_" after a backslash, backslashes and
// single quotes doubled.
std::string escape_forlike(const char *text);

// The conditions of the record's tokens: 0 when some were written (then enclosed in parentheses and,
// unless the factory switch is set, followed by "AND" and the factory condition), -1 when none were.
long unibrowser_search_parse(t_unibrowser_queryinfo &record, const char *inherited_keyword);
long unibrowser_search_parse_do(t_unibrowser_queryinfo &record, const char *inherited_keyword);
// The condition that keeps the application's own content out, made once per run, with its value.
struct unibrowser_factory_condition {
    std::string text;
    std::vector<std::string> values;
};
const unibrowser_factory_condition &unibrowser_search_factory_query();
// Appends the status alternatives of the open projects, their names bound.
void unibrowser_search_addprojectstatus(std::string &statement, std::vector<std::string> &values);

// The condition of a collection term: the collections install it (they stand above the search);
// without it a collection term gives nothing. The answer is the condition (empty for none) with its
// values appended; the record receives the collection's ordering and limit.
using unibrowser_collection_condition_fn = std::string (*)(const char *value, t_unibrowser_queryinfo &record,
                                                           std::vector<std::string> &values);
void unibrowser_search_set_collection_condition(unibrowser_collection_condition_fn fn);

// The search's statement as it is run, with its values: 0, or -1 when the text gives no condition.
// The normalised text and the elements come too when asked for.
long unibrowser_search_statement(const char *text, std::string &sql, std::vector<std::string> &values,
                                 std::string *optimized = nullptr, _dictionary **elements = nullptr);
// Stores the result's records as "sqlresult": an owning atom array of one dictionary per record (each
// field's name to its text as a string).
void db_result_to_dictionary(t_db_result *result, _dictionary *d);

// The object of the day: "name" and "description" of one documented object with an example snippet,
// the same all day; nothing when none has one. The query's result code. Others reach it through the
// value of "##unibrowser_search_ootd##".
long unibrowser_search_ootd(_dictionary *d);

// Registers the token class, makes the module's symbols and binds the object of the day; once, at
// start-up. The token class alone is also registered by the first token made.
void unibrowser_search_initclass();
void searchterm_token_register();

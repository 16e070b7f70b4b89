// category_probe.cpp: the category tests' tabs and searches.
#include "category_probe.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "database/browser/categoryowner.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/main_queue.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Each displayresults message adds one entry to answers, so its size is the number of answers so
// far, and search() waits on that number. The members are C++ objects that need construction, so
// the state is made with new in CategorySearch's constructor and deleted in its destructor, while
// the view object holds only the pointer.
struct ProbeState {
    std::vector<std::vector<std::string>> answers;
    CategorySearch::RowText text;
};

struct ProbeView {
    object ob;
    ProbeState *state;
};

// Turns one answer into strings at once, through the test's own text function, so that nothing
// kept in answers points into the results dictionary.
void probeview_displayresults(ProbeView *x, _dictionary *results)
{
    object *list = nullptr;
    std::vector<std::string> rows;
    if (dictionary_getatomarray(results, gensym("results"), &list) == VORL_ERR_NONE && list) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &count, &atoms);
        for (long i = 0; i < count; ++i)
            rows.push_back(x->state->text(static_cast<_dictionary *>(atom_getobj(atoms + i))));
    }
    // An answer without a results array is stored too, as an empty list; search() can then tell
    // "nothing found" from "(no answer)".
    x->state->answers.push_back(rows);
}

}  // namespace

// The owner fills in the dictionary through the pointer passed with the message. If it gives none,
// the list is empty; a tab without a label is written "?", and one without a "subcategories" entry
// is its label alone.
std::vector<std::string> category_tabs(object *owner)
{
    _dictionary *d = nullptr;
    object_method(owner, gensym("filtertab"), &d);
    std::vector<std::string> labels;
    object *array = nullptr;
    if (d && dictionary_getatomarray(d, gensym("tabs"), &array) == VORL_ERR_NONE) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
        for (long i = 0; i < count; ++i) {
            auto *tab = static_cast<_dictionary *>(atom_getobj(atoms + i));
            symbol *label = nullptr;
            dictionary_getsym(tab, gensym("label"), &label);
            std::string text = label ? label->name : "?";
            long n = 0;
            atom *subs = nullptr;
            if (dictionary_getatoms(tab, gensym("subcategories"), &n, &subs) == VORL_ERR_NONE)
                for (long j = 0; j < n; ++j)
                    text += std::string(j ? "," : ":") + atom_getsym(subs + j)->name;
            labels.push_back(text);
        }
    }
    // The labels are copies by now, so the dictionary, which is the caller's to free, can go.
    if (d)
        object_free(d);
    return labels;
}

std::string category_row_namekind(_dictionary *row)
{
    symbol *shown = nullptr, *kind = nullptr;
    dictionary_getsym(row, gensym("displayname"), &shown);
    dictionary_getsym(row, gensym("kind"), &kind);
    return std::string(shown ? shown->name : "?") + "|" + (kind ? kind->name : "?");
}

CategorySearch::CategorySearch(RowText text) : model_(browsermodel_new())
{
    browsermodel_setdebounce(model_, 0);
    // A local static, so the class is registered once however many probes a run of tests makes.
    static vorlclass *view_class = [] {
        vorlclass *c = class_new("categoryprobe_view", nullptr, nullptr, sizeof(ProbeView), nullptr, 0);
        class_addmethod(c, as_method(probeview_displayresults), "displayresults", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    auto *view = static_cast<ProbeView *>(object_alloc(view_class));
    view->state = new ProbeState{{}, std::move(text)};
    view_ = &view->ob;
}

CategorySearch::~CategorySearch()
{
    // The state goes first, because the pointer to it lies inside the view object and can't be
    // read once that is freed.
    delete reinterpret_cast<ProbeView *>(view_)->state;
    object_free(view_);
    object_free(model_);
}

void CategorySearch::base(object *owner) const { browsermodel_basequery(model_, owner); }

// Asks the owner for the selection of the tab (row, subindex), puts it into a query with the text,
// then runs the main queue on this thread until the view has one more answer or the time is up.
std::vector<std::string> CategorySearch::search(object *owner, const char *text, long row, long subindex)
{
    auto *view = reinterpret_cast<ProbeView *>(view_);
    _dictionary *selection = nullptr;
    object_method(owner, gensym("ouc_dictionary"), reinterpret_cast<void *>(row), reinterpret_cast<void *>(subindex),
                  &selection);
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("text"), gensym(text));
    dictionary_appendsym(d, gensym("classnamespace"), gensym("box"));
    // An owner that gives no selection is searched by text and namespace only.
    if (selection)
        dictionary_appenddictionary(d, gensym("extra"), &selection->ob);
    std::vector<std::vector<std::string>> &answers = view->state->answers;
    // Taken before the query starts, so that an answer given during the call itself is counted as
    // well.
    const size_t expected = answers.size() + 1;
    browsermodel_query(model_, view_, owner, d);
    object_free(d);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers.size() < expected && std::chrono::steady_clock::now() < deadline) {
        drain_main_queue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Exactly one new answer is required: two answers to one query also end as "(no answer)".
    if (answers.size() != expected)
        return {"(no answer)"};
    std::vector<std::string> rows = answers.back();
    // Sorts a copy; the order in which the model showed the rows is therefore not tested by this
    // probe.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CategoryDatabaseTest::SetUp()
{
    DatabaseTest::SetUp();
    set_vorldb_interface(&vorl::database::vorldb_interface());
}

// The order matters: owners first, then the probe with its model, then the database they work on,
// and the interface pointer last.
void CategoryDatabaseTest::TearDown()
{
    for (object *owner : owners_)
        object_free(owner);
    owners_.clear();
    probe_.reset();
    vorldb_free();
    set_vorldb_interface(nullptr);
    DatabaseTest::TearDown();
    // The database's fixture ends the file formats; the patcher views of the program's other tests
    // read snippets and patchers by them.
    fileformat_init();
}

// Gives null, and records nothing, when no owner is made for the command. The base pass needs
// probe_, so a test must set the probe before it calls this.
object *CategoryDatabaseTest::make_owner(const char *command)
{
    object *made = categoryowner_create(gensym(command), gensym("box"));
    if (made) {
        owners_.push_back(made);
        if (probe_)
            probe_->base(made);
    }
    return made;
}

}  // namespace vorl::test

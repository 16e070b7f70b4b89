// The modules category's tree in a browser's patcher: made by the category where the filter list would
// be (the objects category's too), filled when it gets a view (the packages with their folders, the remembered selection selected,
// packages opened in an earlier tree opened), its selection narrowing the statement to a package or a
// folder (names kept as values) and asking the browser for a new query, "Recent" keeping only recent
// drags, and "close" taking the tree away.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/objects_categoryowner.h"
#include "views/support/contained_view.h"
#include "views/tree/datatree_component.h"
#include "views/tree/jdatatree.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Rows = std::vector<std::string>;

// Walks depth first, parent before children, and writes one row per item: a dot per level, the
// unique name, " *" if selected, then " open" if open. A selected folder Shapes inside a package
// gives ".Shapes *". Children are collected whether or not the item is open, so a closed package
// still lists its folders.
void modulestree_collect(juce::TreeViewItem *item, int depth, Rows &out)
{
    std::string text = std::string(size_t(depth), '.') + item->getUniqueName().toStdString();
    if (item->isSelected())
        text += " *";
    if (item->isOpen())
        text += " open";
    out.push_back(text);
    for (int i = 0; i < item->getNumSubItems(); ++i)
        modulestree_collect(item->getSubItem(i), depth + 1, out);
}

// The browser stand-in: counts the queries it is asked for.
struct ModulesTreeBrowser {
    // The object header comes first, so that a pointer to the struct and a pointer to ob are the
    // same address; the class is created with the size of the whole struct.
    object ob;
    long queries;
};

// Bound to the message "sendquery" in SetUp. The count is never reset, so a test has to compare it
// with a value read beforehand.
void modulestreebrowser_sendquery(ModulesTreeBrowser *x) { ++x->queries; }

// No boxes at the start: whatever box is found later was put there by a category, and an empty
// patcher after "close" means that its tree is gone.
const char *const kModulesTreePatcher = R"({"patcher": {"rect": [100.0, 100.0, 300.0, 400.0], "boxes": []}})";

// Holds a browser, a patcher and one filled owner for each test. The tests send the owner the
// messages of a browser (layout, query, filter, close) and read the tree through the view it was
// shown in.
class ModulesTree : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jdatatree_initclass();
        modules_categoryowner_initclass();
        // The static local registers the class once per process, although SetUp runs for every
        // test.
        static vorlclass *c = [] {
            vorlclass *k = class_new("modulestreetest_browser", nullptr, nullptr, sizeof(ModulesTreeBrowser), nullptr, 0);
            class_addmethod(k, as_method(modulestreebrowser_sendquery), "sendquery", 0);
            class_register(_common_symbols->s_nobox, k);
            return k;
        }();
        browser = static_cast<ModulesTreeBrowser *>(object_alloc(c));
        patcher = lowload_jpatcher_frombuffer(kModulesTreePatcher, static_cast<long>(std::strlen(kModulesTreePatcher)));
        // A failure here skips the test's body but not TearDown, which therefore has to cope with
        // a null patcher and a null owner.
        ASSERT_NE(patcher, nullptr);
        // The namespace "box" is also the one under which the recent drag is recorded further
        // down; the two have to agree.
        owner = make_owner(gensym("box"));
    }
    void TearDown() override
    {
        // The owners go first, then the patcher and the browser they were given for their layout.
        // second stays null unless a test makes one.
        for (object *o : {owner, second})
            if (o)
                object_free(o);
        if (patcher)
            object_free(patcher);
        object_free(browser);
        BuiltinPatcherRun::TearDown();
    }
    // An owner for the namespace with the packages Alpha (two folders) and "o'k" (one).
    static object *make_owner(symbol *classnamespace)
    {
        // The rows are sent between "finalize" with 0 and "finalize" with 1; the tree is laid out
        // after both. Numbers travel as pointers because the message takes untyped arguments.
        object *made = categoryowner_create(gensym("browser_module"), classnamespace);
        object_method(made, gensym("finalize"), reinterpret_cast<void *>(0L));
        struct Row {
            const char *filename, *path, *package;
        };
        // The last part of the path becomes the folder's row: "p/clippings/Filters" in Alpha shows
        // as ".Filters". The quotes in "Odd's" and "o'k" are there for the statement, where they
        // have to be doubled.
        for (const Row &r : std::initializer_list<Row>{{"a.vorlpat", "p/clippings/Filters", "Alpha"},
                                                       {"b.vorlpat", "p/clippings/Shapes", "Alpha"},
                                                       {"q.vorlpat", "p/clippings/Odd's", "o'k"}}) {
            // The fields live on the stack and are valid for this one call; the 3 passed below is
            // their number.
            char *fields[3] = {const_cast<char *>(r.filename), const_cast<char *>(r.path), const_cast<char *>(r.package)};
            object_method(made, gensym("baseresult"), nullptr, nullptr, reinterpret_cast<void *>(3L), fields);
        }
        object_method(made, gensym("finalize"), reinterpret_cast<void *>(1L));
        return made;
    }
    // The owner's tree in the browser's patcher, shown in the view.
    object *layout_tree(object *who, ContainedView &view)
    {
        t_rect r{5, 60, 145, 300};
        // The owner hands back no tree, so the tree is looked for among the patcher's boxes
        // afterwards.
        object_method(who, gensym("filtertab_layout"), &browser->ob, patcher, nullptr, &r);
        object *tree = nullptr;
        // Goes by the class of the object in each box. With several trees in the patcher the last
        // one found wins, so a test that lays out a second owner closes the first one's tree
        // before.
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))) == gensym("jdtquery"))
                tree = jbox_get_object(reinterpret_cast<t_jbox *>(b));
        // Showing the tree in the view gives the view the component that rows and find read;
        // without it both come back empty.
        if (tree)
            object_method(tree, gensym("newpatcherview"), view.get());
        return tree;
    }
    // Starts at the root's children, at depth 0, so the root itself has no row. A view without a
    // tree component gives no rows, which fails a comparison instead of crashing.
    static Rows rows(const ContainedView &view)
    {
        Rows out;
        auto *c = dynamic_cast<views::DataTreeComponent *>(view.contained());
        if (c && c->getRootItem())
            for (int i = 0; i < c->getRootItem()->getNumSubItems(); ++i)
                modulestree_collect(c->getRootItem()->getSubItem(i), 0, out);
        return out;
    }
    // The item of that name below the root, depth first.
    static _jdatatreeitem *find(const ContainedView &view, const std::string &name)
    {
        // Uses an explicit stack: children are pushed in order and popped from the back, so the
        // last sibling is searched first. With two items of one name the later sibling would be
        // found, hence the distinct names in the test data.
        auto *c = dynamic_cast<views::DataTreeComponent *>(view.contained());
        std::vector<juce::TreeViewItem *> todo;
        if (c && c->getRootItem())
            todo.push_back(c->getRootItem());
        while (!todo.empty()) {
            juce::TreeViewItem *item = todo.back();
            todo.pop_back();
            // An item of the right name that is not a tree data item does not end the search; its
            // children are still looked at.
            if (item->getUniqueName().toStdString() == name)
                if (auto *own = dynamic_cast<views::DataTreeItemComponent *>(item))
                    return static_cast<_jdatatreeitem *>(own->getItem());
            for (int i = 0; i < item->getNumSubItems(); ++i)
                todo.push_back(item->getSubItem(i));
        }
        return nullptr;
    }
    std::string statement(const char *text = "")
    {
        // The answer comes back through a pointer and is copied into the string at once; no answer
        // gives an empty string. It asks owner, so a test of second has to send its own query.
        const char *sql = nullptr;
        object_method(owner, gensym("query"), gensym(text), nullptr, &sql);
        return sql ? sql : "";
    }

    ModulesTreeBrowser *browser = nullptr;
    object *patcher = nullptr;
    object *owner = nullptr;
    // Set by tests that need another owner; keeping it here lets TearDown free it even when the
    // test stops early.
    object *second = nullptr;
};

TEST_F(ModulesTree, TheTreeShowsPackagesAndFoldersAndItsSelectionNarrowsTheStatement)
{
    // The view is a local, so it is gone before TearDown frees the owner and the patcher.
    ContainedView view;
    object *tree = layout_tree(owner, view);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(rows(view), (Rows{"All *", "Recent", "Alpha", ".Filters", ".Shapes", "o'k", ".Odd's"}));
    // With "All" selected there must be no condition on the package anywhere in the statement, so
    // the whole text is searched.
    const std::string everything = statement();
    EXPECT_EQ(everything.find("AND _package"), std::string::npos) << everything;
    // Each text is the end of the statement after selecting the item. A folder also brings its
    // package's condition: "Odd's" lies in "o'k", giving 'o''k' and 'Odd''s%'. The parentheses
    // keep the OR inside the AND. "All" comes last to show that the earlier conditions are
    // dropped: its ending leaves no room for one.
    const struct {
        const char *item, *wanted;
    } cases[] = {
        {"Alpha", " AND _package='Alpha' ORDER BY _name"},
        {"Shapes", " AND _package='Alpha' AND (_path LIKE 'Shapes%' ESCAPE '\\' OR _path LIKE '%Shapes%' ESCAPE '\\') "
                   "ORDER BY _name"},
        {"Odd's", " AND _package='o''k' AND (_path LIKE 'Odd''s%' ESCAPE '\\' OR _path LIKE '%Odd''s%' ESCAPE '\\') "
                  "ORDER BY _name"},
        {"All", "AND _status = '' ORDER BY _name"},
    };
    for (const auto &c : cases) {
        // Read anew for each case, as the counter runs on; exactly one query per selection is
        // expected.
        const long before = browser->queries;
        _jdatatreeitem *item = find(view, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        object_method(&item->ob, gensym("select"));
        EXPECT_EQ(browser->queries, before + 1) << "selecting " << c.item << " asks the browser for a query";
        const std::string sql = statement();
        // Compares as many characters from the end as the wanted text has, so the start of the
        // statement is left open.
        EXPECT_EQ(sql.substr(sql.size() - std::strlen(c.wanted)), c.wanted) << c.item;
    }
}

TEST_F(ModulesTree, RecentKeepsOnlyRecentDragsAndTheRememberedSelectionComesBack)
{
    // One drag is recorded, of b.vorlpat; a.vorlpat has none and must be filtered out under
    // "Recent".
    categoryowner_addrecentdrag(gensym("browser_module"), gensym("box"), gensym("b.vorlpat"), gensym("p/b.vorlpat"),
                                gensym("clipping"));
    {
        // The inner block ends this view before the second one is made.
        ContainedView view;
        layout_tree(owner, view);
        object_method(&find(view, "Recent")->ob, gensym("select"));
        // The text is not looked at; the call makes sure that a query with "Recent" selected comes
        // before the rows are filtered.
        statement();
        const struct {
            const char *filename;
            bool kept;
        } cases[] = {{"a.vorlpat", false}, {"b.vorlpat", true}};
        for (const auto &c : cases) {
            // Both rows have the same kind, folder and package, so the file name alone decides
            // which is kept.
            char *fields[5] = {const_cast<char *>(c.filename), const_cast<char *>("clipping"),
                               const_cast<char *>("p/clippings/Shapes"), const_cast<char *>(""),
                               const_cast<char *>("Alpha")};
            const char *shown = nullptr;
            char skip = 0;
            _dictionary *metadata = nullptr;
            symbol *kind = nullptr;
            object_method(owner, gensym("filter"), nullptr, reinterpret_cast<void *>(5L), fields, nullptr, &shown,
                          &skip, &metadata, &kind);
            // The filter answers through skip: 0 keeps the row, anything else leaves it out.
            EXPECT_EQ(skip == 0, c.kept) << c.filename;
            // A dictionary handed out by the filter belongs to the caller and is freed here.
            if (metadata)
                object_free(metadata);
        }
        // Selected just before closing, so that "Shapes", not "Recent", is the selection to come
        // back.
        object_method(&find(view, "Shapes")->ob, gensym("select"));
        statement();
        object_method(owner, gensym("close"));
        EXPECT_EQ(jpatcher_get_firstobject(patcher), nullptr) << "close takes the tree away";
    }
    ContainedView again;
    // The same owner lays out again after "close": closing removes the tree but leaves the owner
    // usable.
    layout_tree(owner, again);
    EXPECT_EQ(rows(again), (Rows{"All", "Recent", "Alpha", ".Filters", ".Shapes *", "o'k", ".Odd's"}))
        << "a new tree shows the remembered selection";
}

TEST_F(ModulesTree, APackageOpenedInOneTreeIsOpenInLaterOnes)
{
    ContainedView view;
    object *tree = layout_tree(owner, view);
    // The messages go straight to the tree with the item and 1 for open or 0 for closed. "o'k" is
    // opened and closed again, so Alpha alone may be open later.
    object_method(tree, gensym("onopenclose"), find(view, "Alpha"), reinterpret_cast<void *>(1L));
    object_method(tree, gensym("onopenclose"), find(view, "o'k"), reinterpret_cast<void *>(1L));
    object_method(tree, gensym("onopenclose"), find(view, "o'k"), reinterpret_cast<void *>(0L));
    // A different owner with another namespace shows that the opened packages are not kept per
    // owner or per namespace.
    second = make_owner(gensym("other"));
    // Takes the first tree out of the patcher, so that the search in layout_tree finds the second
    // owner's.
    object_method(owner, gensym("close"));
    ContainedView later;
    layout_tree(second, later);
    EXPECT_EQ(rows(later), (Rows{"All *", "Recent", "Alpha open", ".Filters", ".Shapes", "o'k", ".Odd's"}));
}

// The objects category shows the same tree: its packages with their tags, a tag narrowing the list.
TEST_F(ModulesTree, TheObjectsTreeShowsPackagesWithTheirTagsAndATagNarrowsTheList)
{
    objects_categoryowner_initclass();
    // make_owner does not fit here, because the objects category takes its rows in two steps of
    // one field each.
    second = categoryowner_create(gensym("browser_objects"), gensym("box"));
    ASSERT_NE(second, nullptr);
    object_method(second, gensym("finalize"), reinterpret_cast<void *>(0L));
    // Step 0 names a package, step 1 gives a package followed by its tags, separated by commas.
    // "Alpha filters,shapes" becomes the rows ".Filters" and ".Shapes", with a capital first
    // letter.
    for (const auto &[step, text] : {std::pair{0L, "Alpha"}, {1L, "Alpha filters,shapes"}}) {
        const char *statement = nullptr;
        object_method(second, gensym("basequery"), reinterpret_cast<void *>(step), &statement);
        ASSERT_NE(statement, nullptr);
        char *fields[1] = {const_cast<char *>(text)};
        object_method(second, gensym("baseresult"), reinterpret_cast<void *>(step), nullptr, reinterpret_cast<void *>(1L),
                      fields);
    }
    object_method(second, gensym("finalize"), reinterpret_cast<void *>(1L));
    ContainedView view;
    layout_tree(second, view);
    EXPECT_EQ(rows(view), (Rows{"All *", "Recent", "Alpha", ".Filters", ".Shapes"}));
    object_method(&find(view, "Shapes")->ob, gensym("select"));
    const char *sql = nullptr;
    object_method(second, gensym("query"), gensym(""), nullptr, &sql);
    ASSERT_NE(sql, nullptr);
    EXPECT_NE(std::string(sql).find(" AND _package='Alpha'"), std::string::npos) << sql;
    // With "Shapes" selected, the row tagged "Alpha shapes" stays and the row tagged "filters" is
    // skipped: the tag is tested row by row in the filter, in addition to the package in the
    // statement.
    const struct {
        const char *tags;
        bool kept;
    } cases[] = {{"Alpha shapes", true}, {"filters", false}};
    for (const auto &c : cases) {
        char *fields[2] = {const_cast<char *>("thing"), const_cast<char *>(c.tags)};
        const char *shown = nullptr;
        char skip = 0;
        _dictionary *metadata = nullptr;
        symbol *kind = nullptr;
        object_method(second, gensym("filter"), nullptr, reinterpret_cast<void *>(2L), fields, nullptr, &shown, &skip,
                      &metadata, &kind);
        EXPECT_EQ(skip == 0, c.kept) << c.tags;
    }
    object_method(second, gensym("close"));
    EXPECT_EQ(jpatcher_get_firstobject(patcher), nullptr) << "close takes the tree away";
}

}  // namespace
}  // namespace vorl::test

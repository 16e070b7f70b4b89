// category_probe.h: what the category tests ask of an owner: its tabs as text, and the rows a search of
// the browser model shows for a tab, each row written by the test's own function.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/browser/browsermodel.h"
#include "database/support/database_fixture.h"
#include "vorl/object.h"

typedef struct _dictionary _dictionary;

namespace vorl::test {

// The owner's tabs' labels, each with its subcategories after a colon ("Alpha:All,Filters").
std::vector<std::string> category_tabs(object *owner);

// A browser model without a quiet time and a view that keeps the rows of every answer.
class CategorySearch {
public:
    using RowText = std::function<std::string(_dictionary *row)>;
    explicit CategorySearch(RowText text);
    ~CategorySearch();
    CategorySearch(const CategorySearch &) = delete;
    CategorySearch &operator=(const CategorySearch &) = delete;
    t_browsermodel *model() const { return model_; }
    // The base pass of the owner.
    void base(object *owner) const;
    // The rows (sorted) a search of the text shows in the owner's tab (row, sub-index); "(no answer)"
    // when none came within 10 seconds.
    std::vector<std::string> search(object *owner, const char *text, long row = 0, long subindex = 0);

private:
    t_browsermodel *model_;
    object *view_;
};

class CategorySearch;

// The fixture of the categories tested over a real file database: the database reached through the
// application's interface, the probe (made by the test once its database is up, with its rows' writer)
// and the owners the test made, freed before the database goes.
class CategoryDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new owner of the command for "box", freed at the end; its base pass is run.
    object *make_owner(const char *command);

    std::unique_ptr<CategorySearch> probe_;
    std::vector<object *> owners_;
};

// The row's display name and kind as "name|kind".
std::string category_row_namekind(_dictionary *row);

}  // namespace vorl::test

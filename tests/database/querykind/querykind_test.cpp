// The query-by-kind object: the names and second fields of its query's records as symbols, nothing when
// the query fails or finds no record, only the names when no second slot is given, and its label.
#include "database/querykind/querykind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/support/database_fixture.h"
#include "vorl/database.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Its statement is the object's first value; a second value of 1 makes the query fail.
long run_statement(t_querykind *x, t_db_result **result, symbol ***, symbol ***, long, long)
{
    if (x->value2 == 1)
        return -1;
    t_database *db = nullptr;
    if (db_open(gensym("querykind_test"), nullptr, &db) != 0)
        return -1;
    const long rc = db_query_direct(db, result, reinterpret_cast<const char *>(x->value1));
    db_close(&db);
    return rc;
}

class QueryKind : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        querykind_initclass();
    }
    static std::vector<std::string> texts(symbol **symbols, long count)
    {
        std::vector<std::string> out;
        for (long i = 0; i < count && symbols; ++i)
            out.emplace_back(symbols[i]->name);
        return out;
    }
};

TEST_F(QueryKind, AnswersTheNamesAndTheSecondFieldOfItsRecords)
{
    const char *sql = "SELECT 'metro', 'object' UNION ALL SELECT 'drum.wav', NULL";
    t_querykind *x = querykind_new(run_statement, gensym("Objects"), reinterpret_cast<long>(sql), 0);
    long count = -1;
    symbol **names = nullptr, **second = nullptr;
    querykind_execute(x, &count, &names, &second, 0, 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(texts(names, count), (std::vector<std::string>{"metro", "drum.wav"}));
    EXPECT_EQ(texts(second, count), (std::vector<std::string>{"object", ""}));
    sysmem_freeptr(names);
    sysmem_freeptr(second);
    // Without a second slot only the names come.
    names = nullptr;
    querykind_execute(x, &count, &names, nullptr, 0, 0);
    EXPECT_EQ(texts(names, count), (std::vector<std::string>{"metro", "drum.wav"}));
    sysmem_freeptr(names);
    symbol *label = nullptr;
    EXPECT_EQ(querykind_getlabel(x, &label), gensym("Objects"));
    EXPECT_EQ(label, gensym("Objects"));
    object_free(x);
}

TEST_F(QueryKind, AFailingQueryOrOneWithoutRecordsGivesNothing)
{
    const char *none = "SELECT 'a', 'b' WHERE 0";
    const char *broken = "SELECT FROM";
    struct Case {
        const char *sql;
        long fails;
    } cases[] = {{none, 0}, {none, 1}, {broken, 0}};
    for (const Case &c : cases) {
        t_querykind *x = querykind_new(run_statement, gensym("k"), reinterpret_cast<long>(c.sql), c.fails);
        long count = -1;
        symbol **names = reinterpret_cast<symbol **>(1), **second = reinterpret_cast<symbol **>(1);
        querykind_execute(x, &count, &names, &second, 0, 0);
        EXPECT_EQ(count, 0) << c.sql;
        EXPECT_EQ(names, nullptr) << c.sql;
        EXPECT_EQ(second, nullptr) << c.sql;
        object_free(x);
    }
}

}  // namespace
}  // namespace vorl::test

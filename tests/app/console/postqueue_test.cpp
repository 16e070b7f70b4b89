// postqueue_test.cpp: the bounded hand-over of rows from posting threads to the reader.
#include <gtest/gtest.h>

#include "app/console/postqueue.h"

namespace {

std::vector<PostrowPtr> rows_of(std::initializer_list<const char *> texts)
{
    std::vector<PostrowPtr> rows;
    for (const char *text : texts)
        rows.push_back(postrow_new(nullptr, nullptr, 0, 7, text));
    return rows;
}

std::vector<std::string> texts_of(const std::vector<PostrowPtr> &rows)
{
    std::vector<std::string> texts;
    for (const auto &row : rows)
        texts.push_back(row ? std::string(row->text()) : "<none>");
    return texts;
}

using Texts = std::vector<std::string>;

// With capacity 5, four of the six rows are moved out and leave null pointers behind, while "e"
// and "f" stay with the caller. The true result reports that not everything fitted.
TEST(Postqueue, CapacityNHoldsNMinusOne)
{
    Postqueue queue(5);
    auto rows = rows_of({"a", "b", "c", "d", "e", "f"});
    EXPECT_TRUE(queue.enqueue(rows));
    EXPECT_EQ(texts_of(rows), (Texts{"<none>", "<none>", "<none>", "<none>", "e", "f"}));  // kept by the caller
    EXPECT_EQ(queue.ready(), 4);
    EXPECT_EQ(texts_of(queue.dequeue(10)), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(queue.ready(), 0);
}

// Three in, two out and three more in leaves four waiting, just the limit for capacity 5, so the
// second enqueue also returns false. Asking for 0 rows takes none, and asking for more than are
// waiting returns what there is.
TEST(Postqueue, ReadsInSlicesAndWrapsAround)
{
    Postqueue queue(5);
    auto first = rows_of({"1", "2", "3"});
    EXPECT_FALSE(queue.enqueue(first));
    EXPECT_EQ(texts_of(queue.dequeue(2)), (Texts{"1", "2"}));
    auto second = rows_of({"4", "5", "6"});  // runs past the end of the buffer
    EXPECT_FALSE(queue.enqueue(second));
    EXPECT_EQ(texts_of(queue.dequeue(0)), Texts{});
    EXPECT_EQ(texts_of(queue.dequeue(3)), (Texts{"3", "4", "5"}));
    EXPECT_EQ(texts_of(queue.dequeue(3)), (Texts{"6"}));
    EXPECT_TRUE(queue.dequeue(3).empty());
}

// Changing the capacity empties the queue, and the two waiting rows are lost. The new limit
// follows the same rule: capacity 3 takes "x" and "y" and refuses "z".
TEST(Postqueue, NewCapacityDiscardsWaitingRows)
{
    Postqueue queue;
    EXPECT_EQ(queue.capacity(), 10000);
    auto rows = rows_of({"lost", "also lost"});
    queue.enqueue(rows);
    queue.set_capacity(3);
    EXPECT_EQ(queue.capacity(), 3);
    EXPECT_EQ(queue.ready(), 0);
    auto more = rows_of({"x", "y", "z"});
    EXPECT_TRUE(queue.enqueue(more));
    EXPECT_EQ(texts_of(queue.dequeue(5)), (Texts{"x", "y"}));
}

}  // namespace

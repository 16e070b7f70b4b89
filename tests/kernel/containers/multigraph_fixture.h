// multigraph_fixture.h: what the graph tests share: a graph whose nodes are named by letters (their data,
// not owned), lookups by name, and the names of a list of nodes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "kernel/containers/multigraph_internal.h"
#include "kernel/object/object_test_support.h"

namespace vorl::test {

class GraphTest : public testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        graph = multigraph_new(nullptr, 0);
    }
    void TearDown() override { object_free(graph); }

    // A node of two inlets and two outlets, added to the graph.
    multinode *add(const std::string &name)
    {
        multinode *n = multinode_new(2, 2, const_cast<char *>(names_.emplace(name, name).first->second.c_str()), 2);
        multigraph_add(graph, n);
        nodes_[name] = n;
        return n;
    }
    multinode *node(const std::string &name) { return nodes_.at(name); }
    long connect(const std::string &from, const std::string &to, long outlet = 0, long inlet = 0)
    {
        return multigraph_connect(graph, node(from), outlet, node(to), inlet, nullptr, 2);
    }
    // Nodes "n0" to "n<count - 1>", each fed through up to `inputs` edges from random earlier nodes.
    void random_graph(int count, int inputs, unsigned seed)
    {
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i) {
            add("n" + std::to_string(i));
            for (int k = 0; k < inputs && i > 0; ++k)
                connect("n" + std::to_string(random() % static_cast<unsigned>(i)), "n" + std::to_string(i),
                        static_cast<long>(random() % 2), static_cast<long>(random() % 2));
        }
    }
    static std::string name_of(multinode *n) { return static_cast<const char *>(n->data); }
    static std::vector<std::string> names(_linklist *list)
    {
        std::vector<std::string> out;
        for (linklistelem *e = list ? list->head : nullptr; e; e = e->next)
            out.push_back(name_of(static_cast<multinode *>(e->obj)));
        return out;
    }

    multigraph *graph = nullptr;

private:
    std::map<std::string, std::string> names_;
    std::map<std::string, multinode *> nodes_;
};

}  // namespace vorl::test

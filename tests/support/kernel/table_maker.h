// table_maker.h: a stand-in for the table maker of the objects layer, to which the loaders of table
// text and of older table files hand the values they read, as a handle of 64-bit integers. While it
// lives it is the recording double's table maker: it keeps the values of each table asked for, frees
// the handle (which a table would have taken) and answers a new object of its own, freed at its end.
#pragma once

#include <cstdint>
#include <vector>

#include "support/kernel/core_double.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::test {

class TableMaker {
public:
    TableMaker()
    {
        core_double().set_table_maker([this](char **h, long count) {
            const auto *values = h ? reinterpret_cast<const int64_t *>(*h) : nullptr;
            tables_.emplace_back(values, values ? values + count : values);
            if (h)
                sysmem_freehandle(h);
            made_.push_back(reinterpret_cast<object *>(linklist_new()));
            return made_.back();
        });
    }
    ~TableMaker()
    {
        core_double().set_table_maker(nullptr);
        for (object *x : made_)
            object_free(x);
    }
    TableMaker(const TableMaker &) = delete;
    TableMaker &operator=(const TableMaker &) = delete;

    // The values of each table asked for, in order, and the objects answered.
    const std::vector<std::vector<int64_t>> &tables() const { return tables_; }
    const std::vector<object *> &made() const { return made_; }

private:
    std::vector<std::vector<int64_t>> tables_;
    std::vector<object *> made_;
};

}  // namespace vorl::test

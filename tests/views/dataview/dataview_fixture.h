// dataview_fixture.h: a dataview with a test client, recording views made on demand, and small helpers
// to fill and read its rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_client.h"
#include "kernel/core/init.h"
#include "recording_view.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Each test starts with a dataview that has a client but no view: SetUp makes four patcher views
// and attaches none, so whatever a view hears begins with the test's own attach(). A test may free
// dv and put another in its place, but must leave a live dataview there, because TearDown frees
// whatever dv holds.
class DataViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        jdataview_initclass();
        clear_cell_client();
        client = make_cell_client();
        dv = jdataview_new();
        ASSERT_NE(dv, nullptr);
        jdataview_setclient(dv, client);
        for (object *&each : patcherviews)
            each = make_patcher_view();
    }
    void TearDown() override
    {
        // The dataview goes first, while the client and the patcher views it may still be attached
        // to exist.
        object_free(dv);
        object_free(client);
        for (object *each : patcherviews)
            object_free(each);
        clear_cell_client();
    }
    // A recording view for the patcher view of that number (0 to 3).
    RecordingView &attach(size_t n = 0)
    {
        jdataview_patchervis(dv, patcherviews[n], nullptr);
        // Relies on the call above having added a view at the back; if it added none, this would
        // hand out an older one.
        return *views.made.back();
    }
    static std::vector<long> numbers(const std::vector<void *> &rows)
    {
        // Rows here are small numbers dressed as pointers, so the cast gives the number back:
        // row(3) reads as 3.
        std::vector<long> out;
        for (void *r : rows)
            out.push_back(reinterpret_cast<long>(r));
        return out;
    }
    std::vector<long> rows_of(t_jdv_section *section)
    {
        std::vector<long> out;
        for (long i = 0; i < jdataview_section_getnumrows(dv, section); ++i)
            out.push_back(reinterpret_cast<long>(jdataview_id2row(dv, section, i)));
        return out;
    }
    std::vector<long> first_rows() { return rows_of(jdataview_getnthsection(dv, 0)); }
    // The rows of a handed-out array, which is freed.
    static std::vector<long> taken(void **rows)
    {
        std::vector<long> out;
        // The array ends at its first null entry, and a null array reads as no rows.
        for (void **r = rows; r && *r; ++r)
            out.push_back(reinterpret_cast<long>(*r));
        sysmem_freeptr(rows);
        return out;
    }
    void add_rows(std::vector<long> numbers_, t_jdv_section *section = nullptr)
    {
        // A null section sends the rows through jdataview_addrow, which puts them in the first
        // section.
        for (long n : numbers_)
            section ? jdataview_addrowtosection(dv, section, row(n)) : jdataview_addrow(dv, row(n));
    }

    RecordingViews views;
    object *client = nullptr;
    object *patcherviews[4] = {};
    t_jdataview *dv = nullptr;
};

}  // namespace vorl::test

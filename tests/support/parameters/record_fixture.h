// record_fixture.h: the fixture of the parameter-record tests: the parameter system started, and each
// test with a fresh owner and its record.
#pragma once

#include <gtest/gtest.h>

#include "parameters/record/param_object.h"
#include "support/parameters/param_owner.h"
#include "support/parameters/parameter_start.h"
#include "vorl/object.h"

namespace vorl::test {

class RecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { start_parameters(); }
    void SetUp() override
    {
        owner = param_owner_new();
        record = param_object_new(&owner->ob);
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override
    {
        object_free(record);
        object_free(owner);
    }

    ParamOwner *owner = nullptr;
    _param_object *record = nullptr;
};

}  // namespace vorl::test

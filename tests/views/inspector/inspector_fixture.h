// inspector_fixture.h: what the inspector's tests share: a patcher of inspected boxes (a box class with
// attributes of every kind the table treats apart, and object boxes holding objects with attributes of
// their own), an inspector made from a box dictionary naming them, and readers of its rows and cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/inspector/jinspector.h"

namespace vorl::test {

// The box class "inspector.testbox": "level" (long, label "Level", category "Behavior", basic), "_x"
// (long, label "Secret", category "#Zeta"), "locked" (read-only "onoff", category "#Alpha"), "count"
// (read-only long), "bgcolor" (colour) and the box's own attributes; in the box namespace.
void inspector_classes_up();

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A box of the test class in the inspected patcher.
    object *testbox(double x = 20);
    // An object box holding an object of the class of that name ("inspector.two": "speed" and "depth";
    // "inspector.three": three attributes marked Basic).
    object *objectbox(const char *classname);
    // An inspector of the objects, made in a patcher of its own, with the attribute text added to its box
    // dictionary ("@boxtarget 1" is given unless the text says otherwise).
    t_jinspector *inspect(const std::vector<object *> &objects, const char *attributes = "");
    // The inspector's patcher (and the inspector with it) freed and a new one made for the next.
    void renew_holder();
    t_attreditor *row(const char *name) const;
    // The rows of every section shown, as "section: name name ...", in section order.
    std::vector<std::string> shown() const;
    std::string text(const char *column, const char *name) const;
    std::string value(object *o, const char *name) const;
    long undo_count() const;
    std::string newest_undo() const;

    object *patcher = nullptr;    // the inspected boxes
    object *holder = nullptr;     // the inspector's own
    t_jinspector *inspector = nullptr;
};

}  // namespace vorl::test

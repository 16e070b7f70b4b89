// chooser_fixture.h: chooser boxes in a shown patcher view, with a probe on each of their six outlets
// that records what leaves them ("<outlet>: <message> <atoms>"), messages sent as text, and the items
// read back.
#pragma once

#include <string>
#include <vector>

#include "views/chooser/chooser.h"
#include "views/support/canvas_fixture.h"

namespace vorl::test {

class ChooserBoxes : public Canvas {
protected:
    void SetUp() override;
    void TearDown() override;
    // A chooser made from the attribute text that follows "@vorlclass chooser".
    t_chooser *make(const std::string &attributes = "");
    // A message given as text whose first word is the selector ("append a b", "int 2").
    static void send(t_chooser *x, const std::string &message);
    // What left the outlets since the last call, which clears it.
    std::vector<std::string> heard();
    static std::vector<std::string> texts(t_chooser *x);
    // The rows of the widget and the rows it shows selected, as item indices.
    static long rows(t_chooser *x);
    static std::vector<long> selected(t_chooser *x);
    // Runs the main queue, as the main loop would.
    static void settle();

private:
    std::vector<object *> probes_;
    std::vector<std::string> heard_;
};

}  // namespace vorl::test

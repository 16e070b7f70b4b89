// box_probe.h: a built-in box object made from its box text through the class factory, as an object
// box makes it, with a probe on every outlet that records what leaves it, in order ("<outlet>: <message>
// <atoms>", floats written with a decimal point so that 2 and 2. differ).
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/kernel/atoms_text.h"
#include "vorl/object.h"

namespace vorl::test {

// Brings up the patcher classes and the built-in classes, once per process.
void builtin_classes_up();

class BoxProbe {
public:
    // The object the text makes ("/ 4." makes a "/" with the argument 4.), or none.
    explicit BoxProbe(const char *text);
    ~BoxProbe();
    BoxProbe(const BoxProbe &) = delete;
    BoxProbe &operator=(const BoxProbe &) = delete;

    object *get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Messages to an inlet (0 is the object itself): a number, or a message given as text whose first
    // word is the selector ("list 1 2 3", "symbol foo", "bang").
    void send(long n, long inlet = 0);
    void send(double f, long inlet = 0);
    void send(const char *message, long inlet = 0);

    // What left the outlets since the last call, which clears it.
    std::vector<std::string> heard();

private:
    object *object_ = nullptr;
    std::vector<object *> probes_;
    std::vector<std::string> heard_;
};

// A table case: the box text, messages to its inlets written as text ("int 7", "float 0.5", "bang"),
// and what is expected to leave its outlets.
struct BoxStep {
    long inlet;
    std::string message;
};

struct BoxCase {
    const char *name;
    const char *text;
    std::vector<BoxStep> steps;
    std::vector<std::string> out;
};

void PrintTo(const BoxCase &c, std::ostream *os);

// Makes the case's box, sends its steps and answers what was heard ({"no object"} when the text made
// none).
std::vector<std::string> run_box_case(const BoxCase &c);

// The help text an object gives for inlet (m 1) or outlet (m 2) number a; empty when it gives none.
std::string assist_text(object *x, long m, long a);

// The name under which the box made from the text finds its help page ("helpname"); empty when none.
std::string help_name(const char *text);

// A box made from its text, and the help text it must give for inlet (m 1) or outlet (m 2) number a.
struct AssistCase {
    const char *box;
    long m;
    long a;
    const char *text;
};
// Makes each case's box and expects its help text: a test failure names each case that differs.
void expect_assist_texts(std::initializer_list<AssistCase> cases);

}  // namespace vorl::test

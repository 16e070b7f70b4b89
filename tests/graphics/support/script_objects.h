// script_objects.h: what the tests of the drawing object, its companions and the Image share: objects
// made by class name as a script host makes them, messages written as text, and answers read back from
// the returned atom.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/context/jsurface.h"
#include "graphics/mgraphics/mgraphics.h"
#include "graphics/sketchimage/sketch_image.h"
#include "vorl/atom.h"

namespace vorl::test {

// Atoms of a line of text: integers, floats (with a point, or "nan"/"inf") and symbols.
std::vector<atom> atoms(const std::string &text);

class ScriptObjects : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object of the "nobox" class with the atoms of the text, freed after the test.
    object *make(const char *class_name, const std::string &args = "");
    // Sends the message with the atoms of the text, then with extra atoms; the method's answer.
    long send(object *x, const char *selector, const std::string &args = "", std::vector<atom> extra = {});
    // The last returned atom; a returned object is freed after the test.
    const atom &answer() const { return answer_; }
    // The floats of the last answer's "atomarray".
    std::vector<double> floats() const;
    // An Image's pixel as bytes blue, green, red, alpha.
    static std::vector<int> bytes_at(object *image, long x, long y);
    static void set_bytes(object *image, long x, long y, std::vector<int> bgra);

private:
    std::vector<object *> made_;
    atom answer_{};
};

inline atom object_atom(object *o)
{
    atom a;
    atom_setobj(&a, o);
    return a;
}

}  // namespace vorl::test

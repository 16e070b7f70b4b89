// test_boxes.h: classes of objects that the patcher's tests put in object boxes where any object with
// inlets and outlets will do, so that they need none of the built-in classes: "fan" (one inlet, an
// outlet per argument, at least one, each passing on what the inlet gets, right to left), "io.a",
// "io.b" and "io.c" (two inlets and one outlet that passes on what either inlet gets; they differ only
// in their names) and "poster" (one inlet, no outlet: it posts each message it gets as one console
// line under its class name, the message's atoms after the label its first argument gives: "poster
// left" posts "left: bang", "left: 1 2", "left: foo 1").
#pragma once

namespace vorl::test {

// Registers the classes in the box namespace, once per process.
void test_boxes_up();

}  // namespace vorl::test

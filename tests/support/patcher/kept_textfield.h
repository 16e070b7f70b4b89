// kept_textfield.h: a stand-in for the application's box text field, for tests that type into boxes
// without the views: it knows its box and keeps a copy of the text it is given ("settext", "getptr").
#pragma once

namespace vorl::test {

// Puts the text field under its name, "textfield" in "nobox", for the running test; boxes made from then
// on get one.
void kept_textfield_up();

}  // namespace vorl::test

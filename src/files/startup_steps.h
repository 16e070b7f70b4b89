// startup_steps.h: the file layer's steps in the kernel's start, contributed by name: the
// application's name and file, the JSON reader and writer classes, the file formats, the path table
// and the file object class.
#pragma once

namespace vorl::files {

void contribute_startup_steps();

}  // namespace vorl::files

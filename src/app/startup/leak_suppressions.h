// leak_suppressions.h: what the leak checker is told about the programs that run the whole
// application (the executable and the test host that drives it through its menus). Included once by
// each program's main file, since the checker finds the answer by its name in the program.
#pragma once

// Under the leak checker, fontconfig's start-up keeps one block it never frees; it is not ours, and
// without this a checked build of the application would end every run with a failure status.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

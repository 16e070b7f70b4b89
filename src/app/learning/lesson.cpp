// lesson.cpp: the lesson viewer's stand-in, named after the real entry so that callers stay unchanged
// when the viewer comes.
#include "app/learning/lesson.h"

long lesson_open(const char *, short, long) { return 0; }

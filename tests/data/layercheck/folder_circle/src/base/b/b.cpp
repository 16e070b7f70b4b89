// b.cpp: the second folder of the circle.
#include "base/b/b.h"
#include "base/c/c.h"

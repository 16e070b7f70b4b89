// d.cpp: a folder that includes the circle but lies outside it.
#include "base/a/a.h"

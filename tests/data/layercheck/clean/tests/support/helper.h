// helper.h: test support, which belongs to no layer, including a public header.
#pragma once

#include "base/text/text.h"

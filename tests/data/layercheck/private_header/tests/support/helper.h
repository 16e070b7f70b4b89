// helper.h: test support including a layer's private header.
#pragma once

#include "base/text/text_internal.h"

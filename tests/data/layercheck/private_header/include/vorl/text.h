// text.h: an exported header including a layer's private header.
#pragma once

#include "base/text/text_internal.h"

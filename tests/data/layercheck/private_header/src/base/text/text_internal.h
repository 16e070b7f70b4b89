// text_internal.h: a header private to the lower layer.
#pragma once

// base.h: a header directly under the lower fixture layer.
#pragma once

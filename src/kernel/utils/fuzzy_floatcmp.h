// fuzzy_floatcmp.h: the comparison's built-in self-test, which the global object runs on its
// "runfuzzyfloatcmptests" message.
#pragma once

// Posts the reference values, one line per comparison made and the totals; 1 when every case passed.
long fuzzy_floatcmp_runtests();

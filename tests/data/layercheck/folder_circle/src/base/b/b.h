// b.h: the second folder's header.
#pragma once

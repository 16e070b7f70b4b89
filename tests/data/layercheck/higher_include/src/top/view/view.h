// view.h: the upper layer's public header.
#pragma once

// loadbang_object.h: the "loadbang" box class, which outputs bang when its patcher is load-banged
// (unless the keyboard inhibits that load), when banged and when double-clicked.
#pragma once

// Registers the class "loadbang" in "box", once.
void loadbang_initclass();

// snippet_exists.h: what the file database knows of snippets: whether an object has an example snippet.
#pragma once

// Whether the database knows a present snippet file named the class name followed by " Example".
bool snippet_exists_forobjectname(const char *name);

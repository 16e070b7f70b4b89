// categoryowner_query.h: the browser categories that list files by query and collection: the two query
// categories of the code-generation extension's patcher files ("browsejoxadsp", "browsejoxaplq"),
// grouped by collection and package, and the collections category ("browsecollections"), one tab per
// collection listing what it holds. Main thread only.
#pragma once

// The classes and their creators; once each.
void query_categoryowner_initclass();
void collections_categoryowner_initclass();

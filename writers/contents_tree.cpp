// The JavaScript contents tree of plain HTML.
//
// First form: the contents-tree file holds no script yet.
#include "writers/contents_tree.h"

void WriteJsContentsFrameset(Core&) {}

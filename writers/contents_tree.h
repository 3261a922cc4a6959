// The JavaScript contents tree of plain HTML.
#pragma once

struct Core;

// The script and frameset of the contents-tree file, into `OutFile` between
// its head and its closing "</HTML>".
void WriteJsContentsFrameset(Core& c);

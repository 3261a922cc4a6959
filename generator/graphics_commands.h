// Graphics and embedded markup commands of the output pass: ".BM" places a
// graphic as a paragraph, ".BT" lets a character of the running text stand
// for a graphic, BD and GD set the bitmap directory of IPF and RTF, ".HF"
// copies an HTML file into the page, ".HTML" opens a raw HTML section, and
// lines beginning ".:" or ".<" carry one line of IPF or HTML markup.  Each
// works on `CommandArgument` as the dot-command interpreter leaves it.
#pragma once

#include <string_view>

struct Core;

// ".BM": an alignment word or a graphic as a paragraph of its own.
void HandlePictureCommand(Core& c);
// ".BT": binds argument character 3 to the graphic named after it, or makes
// it an ordinary character again.  A run has 100 slots; a binding beyond them
// is reported and leaves the character ordinary.
void HandleTextGraphicCommand(Core& c);
// BD and GD: the bitmap directory; `isBd` lets BD begin the line mode.
void HandleBitmapDirCommand(Core& c, bool isBd);
// ".HF" (HTML targets only): the named HTML file into the page.
void HandleIncludeCommand(Core& c);
// The file's bytes, except the end-of-file character, after "<br>" into
// `OutFile`.  A file outside the project's directories and the graphic path
// is refused like a missing one, with an error of its own.
void IncludeHtmlFile(Core& c, std::string_view name);
// ".HTML": the raw HTML section that the main loop copies.
void BeginRawHtmlSection(Core& c);
// A line ".:" (IPF targets only) and a line ".<" (HTML targets only).
void WriteIpfMarkupLine(Core& c);
void WriteHtmlMarkupLine(Core& c);

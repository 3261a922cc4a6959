// The graphics files of a run: references, copies into the target and the
// check for missing files.
#pragma once

#include <string>
#include <string_view>

struct Core;

// Brings one referenced graphics file into the target (the target directory
// for HTML, else the current directory): an address ("ftp://", "http://")
// goes to the external links; otherwise, when the project searches graphic
// files, `name` gets the letter case of the settings and loses its directory,
// and the file is copied from the first graphic directory that holds it when
// the target lacks it or is older.  The caller writes the changed `name`.
void UpdateGraphicsFile(Core& c, std::string& name);
// Takes a background image named in a tag string into the target.
void ScanBackgroundAttribute(Core& c, std::string_view tags);
// After the result of a run: reports graphics files found nowhere and sets
// `GraphicsMissing`.
void CheckGraphicsFiles(Core& c);

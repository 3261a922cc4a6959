// The program's own documentation as the jobs see it: where its two
// projects lie beside the program, where the build of the documentation job
// puts them and their pages, and which condition words the documentation
// wizard's choice gives.
//
// The documentation comes as two projects of the source format, one per
// language, in the folder "docs" beside the program ("docs/English" with
// "Htmldocu.qlp", "docs/German" with "Htmldoku.qlp").  The build of the
// program compiles both in full into "help/English" and "help/German"
// beside the program.  The documentation job builds the chapters that the
// author chose; since the program's folder need not be writable, it copies
// the language's project into the user's data folder
// ($XDG_DATA_HOME/quillo/English, or .../German) and compiles it there, so
// that the pages land in ".../English/Docu" and ".../German/Doku".  In every
// folder the page of a topic is the topic's name with ".html".  The compiler
// writes the names of the pages and of their folder in lower case
// ("docu/p_mainwindow.html"): look a page up with `platform::ResolveInputPath`,
// which finds it without regard to letter case.
//
// No window code: the headless driver and the tests use it as the program
// does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io_status.h"

struct WizardAnswer;

// "German" or "English": the language folder of the documentation.
std::string DocumentationLanguageFolder(bool german);
// "Htmldoku.qlp" or "Htmldocu.qlp": the documentation project.
std::string DocumentationProjectName(bool german);
// "Doku" or "Docu": the folder of the pages, which the project's main
// source ("Doku.txt", "Docu.txt") gives.
std::string DocumentationPagesFolder(bool german);

// `programDir` + "/docs/English" (German: "/docs/German"): the project that
// comes with the program.
std::string DocumentationSourceDir(std::string_view programDir, bool german);
// `programDir` + "/help/English" (German: "/help/German"): the complete
// documentation that the build of the program compiled.
std::string ShippedHelpDir(std::string_view programDir, bool german);

// `platform::UserDataDir()` + "/English" (German: "/German"): where the
// documentation job copies the project and compiles it.
std::string DocumentationBuildDir(bool german);
// `DocumentationBuildDir(german)` + "/Docu" (German: "/Doku"): the pages the
// documentation job built.
std::string BuiltHelpDir(bool german);

// The condition words of the wizard's choice, each with its "#", in the
// order in which the job gives them: "#OS2" always; "#HTMLDOC",
// "#WINHELPDOC", "#MSHTMLHELPDOC", "#IPFDOC" for the ticked formats 1 to 4;
// "#OS2EXEDOC" when program help (5) and IBM help (4) are ticked;
// "#WINEXEDOC" when program help is ticked with Winhelp (2) or HTML Help
// (3).  Nothing when the wizard was cancelled.
std::vector<std::string> DocumentationConditionWords(const WizardAnswer& answer);

// Copies every file below `from` (subfolders included) into `to`, creating
// the folders that are missing; a file of the same name in `to` is
// replaced.  Files of `to` that `from` lacks stay.  The first failure ends
// the copy: its status is returned and `failedName` names the file or folder
// (empty on success).  A `from` that is no folder fails with ENOENT.
platform::IoStatus CopyDocumentationProject(std::string_view from, std::string_view to, std::string& failedName);

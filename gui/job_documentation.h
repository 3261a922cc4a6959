// The documentation job's own steps: which condition words the
// documentation wizard's choice gives, and the copy of the language's
// documentation project into the user's data folder, where the job compiles
// it.  Where the projects and their pages lie is in
// external/own_documentation.h.
//
// No window code: the headless driver and the tests use it as the program
// does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io_status.h"

struct WizardAnswer;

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

// Job 11: the comparison of a project's HTML directory with an older state
// of it, and the upload script that publishes the difference.
//
// In ftp mode the older state is the mirror directory "<html>_uploaded",
// which the upload script keeps at the state of the last upload; in compare
// mode it is a directory the user chose.  The files to delete (in the old
// directory only) and the new or changed ones (in the HTML directory, not in
// the old one or with other content) are listed in the messages; in ftp
// mode the two scripts of external/upload_script.h are written beside the
// HTML directory.  Runs in the processing thread and reports through the
// reporter; it never connects to a server and does not look at the user
// break.
#pragma once

#include <string_view>

#include "core/short_string.h"

struct Core;

// The ftp mode of job 11.
enum UploadFtpModeValue : Byte {
  kUploadCompareOnly = 0,
  kUploadWriteScript = 1,
};

// Compares `htmlDir` with `compareDir` and, with `ftpMode`
// `kUploadWriteScript`, writes the upload script for the project's upload
// settings (`ProjectSettings.ServerName` ...).  Settings or names that the
// script cannot carry safely are refused with an error line and nothing is
// written; a script that cannot be written ends the job with code 12.
void WriteUploadBatch(Core& c, std::string_view compareDir, std::string_view htmlDir, Byte ftpMode);

// True when the two pages differ in more than the generator's version marks
// (the generator meta tag, the comment of a help page, the line of the
// contents tree script, of any version "d.dd"): those are taken out of both
// before the bytes are compared.
bool PagesDiffer(std::string_view oldBytes, std::string_view newBytes);

/*
 * Puts a Core into its starting state and derives the program directory; InitCoreUnit settles
 * which path set ProgramPaths points to, its own when GuiPresent is zero, before
 * SetDefaultProgramPaths runs.
 */
#include "core/startup.h"

#include "core/code_pages.h"
#include "core/core_state.h"
#include "platform/paths.h"

void InitCoreUnit(Core& c) {
  if (!c.GuiPresent) c.ProgramPaths = &c.OwnProgramPaths;
  c.IniSettings.Language = 0;
  c.IniSettings.PascalSyntax = 0;
  BuildCaseTable(c);
  c.VowelTable.fill(0);
  for (char vowel : std::string_view("aeiouy")) c.VowelTable[Code(vowel)] = 1;
  InitCodepageTable(c);
  SetDefaultProgramPaths(c);
  c.UserCancel = 0;
  c.AnalyseOnly = 0;
  c.SilentIniErrors = 0;
  c.SourceLoaded = 0;
  c.ProjectPathGiven.fill(0);
}

std::string ProgramDir(const Core& c) { return platform::DirectoryPart(c.ProgramFileName); }

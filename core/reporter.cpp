/*
 * Chooses between German and English text, turns compiler errors into entries for the reporter's
 * own display, and ends a job by throwing, with a few byte-wise text helpers beside them.
 */
#include "core/reporter.h"

#include "core/core_state.h"

void tReporter::ErrorAtLine(std::string_view german, std::string_view english, Byte kind) {
  Core& c = core_;
  if (kind == kWarning && (c.Quiet || c.IniSettings.WordStarFormat)) return;
  const bool suppressed = kind == kErrorRepeating && c.LastErrorLine + 6 > c.LineNumber;
  if (!suppressed) {
    ErrorEntry entry;
    entry.JoinedLine = c.LineNumber - c.ErrorLineOffset;
    const SourceLocation where = MapJoinedLine(c, entry.JoinedLine);
    entry.FileName = where.FileName;
    entry.FileLine = where.Line;
    entry.Text = std::string(Msg(c, german, english));
    const std::string number = std::to_string(entry.FileLine);
    if (c.SourceFileList.size() > 1)
      entry.Display = entry.FileName + std::string(Msg(c, " Zeile ", " line ")) + number + ": " + entry.Text;
    else
      entry.Display = std::string(Msg(c, "Zeile ", "line ")) + number + ": " + entry.Text;
    AddError(entry);
  }
  // A dropped error still counts as an error; a warning that returned above does not.
  c.NoErrorSoFar = 0;
  ShowErrorColour();
  c.LastErrorLine = c.LineNumber;
}

void tReporter::JobFinished(std::int32_t code) {
  EndJob(code);
  throw JobStop{code};
}

void tReporter::FinishJob(std::int32_t) { JobFinished(kJobNormalEnd); }

std::string_view Msg(const Core& c, std::string_view german, std::string_view english) {
  return c.IniSettings.Language == 1 ? german : english;
}

void Report(Core& c, std::string_view german, std::string_view english, bool toErrors) {
  c.Reporter->WriteLine(Msg(c, german, english), toErrors);
}

std::string UpperCaseStr(std::string_view text) {
  std::string result(text);
  for (char& ch : result)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return result;
}

std::string TranslateString(const Core& c, std::string_view text) {
  std::string result(text);
  for (char& ch : result) ch = c.ToggleMarkerTable[Code(ch)];
  return result;
}

// Clearing first drops the markers of an earlier string, so a rebuild is complete.
void BuildMarkerSet(Core& c) {
  c.MarkerSet.fill(0);
  for (char ch : c.MarkerString) c.MarkerSet[Code(ch)] = 1;
}

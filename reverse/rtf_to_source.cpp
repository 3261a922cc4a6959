/*
 * Converts one RTF file into a source text by reading it twice. The analysis pass gathers titles,
 * graphics and used characters and fills the popup text; the writing pass puts a header first and
 * then the converted text into Output[0]. One RtfConversion object carries the findings from the
 * first pass to the second, so the order of the passes is fixed. Files are written only after the
 * check that no input would be overwritten, and hints for the user come last.
 */
#include "reverse/rtf_to_source.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/core_state.h"
#include "platform/paths.h"
#include "reverse/import_files.h"
#include "reverse/rtf_conversion.h"

namespace {

// The name of the popup topics' file: "QLPOPUP.TXT" beside the converted
// source.
std::string PopupFileName(const std::string& target) {
  return platform::JoinPath(platform::DirectoryPart(target), "QLPOPUP.TXT");
}

std::string RtfFileNamePart(const std::string& path) { return Cut(platform::FileNamePart(path), 199); }

// The name of the RTF file without its directory and extension.
std::string DocumentName(const std::string& rtfName) {
  std::string name = RtfFileNamePart(rtfName);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes, so "manual.v2.rtf" gives "manual.v2"; a name such as ".rtf" is
  // kept, as nothing would be left of it.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// Relies on the analysis pass for the graphics and on ReadCntFile for the title, so RunPass calls
// it only in the writing pass and after that file was read.
void WriteHeader(RtfConversion& s, const std::string& rtfName) {
  RtfWrite(s, 0, ".TI\r\n");
  std::string title = RtfTranslate(s, s.HelpTitle, false);
  // An empty title line would not compile: a document is called by its
  // file's name.
  if (title.empty()) title = s.HelpMode() ? "title of hypertext" : DocumentName(rtfName);
  RtfWrite(s, 0, title + "\r\n");
  WriteFootnoteChars(s);
  WriteBmcGraphics(s);
}

// What the text still holds open at its end: the toggles and a table.
void CloseOpenText(RtfConversion& s) {
  // The toggles have to close before the table's end command, or their characters would end up
  // behind it.
  CloseShownToggles(s);
  if (!s.InTable) return;
  if (s.PendingChar != '\r') EmitLineEnd(s);
  EmitCommandText(s, ".TA");
  EmitLineEnd(s);
  s.InTable = false;
}

void ReportEnd(RtfConversion& s) {
  Core& c = s.c;
  if (s.HeadingNotFoundReported) {
    Report(c, "Durchsuchen Sie den erzeugten Text bitte nach .?", "Please search .? in the generated text.", false);
    // The literal is split after the hexadecimal escape because the following "b" is a hexadecimal
    // digit too and would be read as part of it.
    Report(c,
           "Die \x9A" "berschriften in der CNT-Datei m\x81ssen exakt mit denen in der RTF-Datei identisch sein, "
           "damit die Gliederungsebene richtig erkannt wird.",
           "The headings in the CNT file and in the RTF file have to be exactly identical to get the correct "
           "heading level.",
           false);
  }
  // EmitFootnoteChar does not mark its characters as used, so a hit here means that the document's
  // own text contains them.
  if (s.PopupFileOpen && (s.UsedChars[Code(s.FootnoteBegin)] || s.UsedChars[Code(s.FootnoteEnd)])) {
    const std::string chars = std::string("\"") + s.FootnoteBegin + "\" und \"" + s.FootnoteEnd + "\"";
    const std::string charsEnglish = std::string("\"") + s.FootnoteBegin + "\" and \"" + s.FootnoteEnd + "\"";
    Report(c, "Es hat einen Konflikt bgzl. Fu\xE1noten gegeben.", "There was a conflict with footnotes.", false);
    Report(c, "Die Fu\xE1noten-Anfangs- und Ende-Zeichen " + chars + " sind schon verwendet.",
           "The footnote begin and end character  " + charsEnglish + " are already used.", false);
  }
  if (s.TablesSeen) {
    Report(c,
           "Der Text enth\x84lt Tabellen, die nur rudiment\x84r konvertiert wurden.\r\n"
           "Tipp: Kopieren Sie aus der Windows-Hilfe per Zwischenablage die Tabellen in\r\n"
           "den Qmark-Quelltext zwischen die zwei .TA Befehle.",
           "This text contains tables. There's only a rudimentary conversion available.\r\n"
           "Hint: Copy the table from the Windows help file to the clipboard into the Qmark\r\n"
           "source file between the two .TA commands.",
           false);
  }
  // A help file without any title gets only the advice to try the other mode; the hint about
  // missing headings would be misleading there.
  if (s.HelpMode() && !s.TitleSeen) {
    Report(c, "Das ist keine korrekte RTF-Hilfedatei.", "This is not a correct RTF help format", false);
    Report(c, "Versuchen Sie es bitte auch einmal mit dem Parameter /RTFTEXT",
           "Also try the /RTFTEXT parameter please", false);
  } else if (!s.HeadingSeen) {
    Report(c, "Dieser Text enth\x84lt keine \x9A" "berschriften. Diese sind aber bei Quillmark Pflicht.",
           "The text has no headings, but they are obligated in Quillmark.", false);
    Report(c, "F\x81gen Sie deshalb bitte Quillmark Kapitel\x81" "berschrifts-Befehle von Hand ein!",
           "Please insert heading commands manually!", false);
  }
}

void RunPass(RtfConversion& s, const std::string& rtfName, const std::string& fsRtf, const std::string& cntName) {
  Core& c = s.c;
  if (fsRtf.empty() || !s.Input.Open(fsRtf)) {
    Report(c, "RTF-Datei nicht gefunden.", "RTF file not found.", true);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  // Cleared in both passes, so the title in the header can only come from ReadCntFile; if it stays
  // empty, WriteHeader uses its substitute.
  s.HelpTitle.clear();
  if (s.PassNumber == 1) {
    s.TitleCursor = 0;
    ReadCntFile(s, cntName);
    s.Output[0].clear();
    Report(c, "Schreiben des Pen&Plate/Quillmark Quelltextes...", "Writing Pen&Plate/Quillmark source...", false);
    WriteHeader(s, rtfName);
  } else {
    const std::string line = RtfFileNamePart(rtfName) + " --> " + RtfFileNamePart(c.ImportTargetName);
    c.Reporter->WriteLine(line, false);
    Report(c, "Analysieren des RTF Quelltextes...", "Analyzing the RTF source text...", false);
  }
  ResetPassState(s);
  // Help text is held back from the start of each pass. ResetPassState does not touch Buffering or
  // TopicBuffer, so both are set here before reading begins.
  s.Buffering = s.HelpMode();
  s.TopicBuffer.clear();
  RunCharacterLoop(s);
  s.Input.Close();
}

}  // namespace

void ConvertRtfFile(Core& c) {
  c.NoErrorSoFar = 1;
  Report(c, "R\x81" "ckw\x84rts-Konvertierung RTF nach Pen&Plate/Quillmark",
         "reverse conversion mode RTF to Pen&Plate/Quillmark", false);
  c.MarkerString = c.IniSettings.Toggles;
  // Builds on MarkerString, so it has to follow the assignment; WritePending decides by this set
  // which characters to double.
  BuildMarkerSet(c);

  RtfConversion s(c);
  s.PlainMode = c.PlainRtfImport != 0;
  const std::string rtfName = c.RtfFileName;
  const std::string fsRtf = FindImportInput(rtfName);
  const std::string cntName = ChangeFileExt(rtfName, "CNT");
  const std::string target = c.ImportTargetName;
  const std::string popupName = PopupFileName(target);

  s.PassNumber = 0;
  RunPass(s, rtfName, fsRtf, cntName);
  const std::string fsCnt = FindImportInput(cntName);
  // Checked before the first file is written. The popup file is tested against the target as well,
  // since both may have the same name.
  RefuseOverwritingInput(c, target, {fsRtf, fsCnt});
  if (s.PopupFileOpen) {
    RefuseOverwritingInput(c, popupName, {fsRtf, fsCnt, platform::ToFsPath(target)});
    WriteImportedFile(c, popupName, s.Output[1]);
  }

  s.PassNumber = 1;
  // The source is about as long as the RTF file, mostly shorter.
  s.Output[0].reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, platform::FileSize(fsRtf))));
  RunPass(s, rtfName, fsRtf, cntName);
  CloseOpenText(s);
  // Pushes out the last waiting character; without it the written file would lack its end.
  EmitChar(s, 0);
  WriteImportedFile(c, target, s.Output[0]);
  ReportEnd(s);
}

#include "parser/panel_ids.h"

#include <optional>
#include <string>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "generator/generate.h"
#include "generator/heading_tree.h"
#include "generator/html_pages.h"
#include "generator/run_state.h"
#include "parser/scanner.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The highest number of a resource of the program that calls the help.
constexpr std::uint64_t kHighestResourceId = 65535;

bool IsBlankOrTab(char ch) { return ch == ' ' || ch == '\t'; }

void Line(tOutputFile& f, std::string_view text) {
  f.Write(text);
  f.Write(kCrLf);
}

// --- reading another project's constants -------------------------------------

void ReadPanelIdLine(Core& c, std::string_view line, std::string_view fileName) {
  const bool defineLine = line.substr(0, 7) == "#define";
  const bool equalsLine = !defineLine && line.find('=') != std::string_view::npos;
  if (!defineLine && !equalsLine) return;
  while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.remove_suffix(1);
  std::size_t digits = line.size();
  while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9') --digits;
  std::uint16_t value = 0;
  for (char ch : line.substr(digits)) value = static_cast<std::uint16_t>(value * 10 + (ch - '0'));

  PanelIdEntry entry;
  entry.Value = value;
  if (defineLine) {
    const std::string_view rest = line.size() > 8 ? line.substr(8) : std::string_view();
    const std::size_t end = rest.find_first_of(" \t");
    if (end == std::string_view::npos) {
      const std::string name(fileName);
      c.Reporter->ErrorAtLine("b^.Fehler beim Einlesen von " + name, "error reading " + name,
                              kErrorAlways);
      return;
    }
    entry.Name.assign(rest.substr(0, end));
  } else {
    std::size_t begin = 0;
    while (begin < line.size() && IsBlankOrTab(line[begin])) ++begin;
    std::size_t end = begin;
    while (end < line.size() && !IsBlankOrTab(line[end]) && line[end] != '=') ++end;
    entry.Name.assign(line.substr(begin, end - begin));
  }
  entry.Name = Cut(entry.Name, 255);
  c.PanelIdList.push_back(std::move(entry));
}

// --- file names from the settings -------------------------------------------

// "*.EXT": the main source with the extension EXT; no "*": the value itself,
// relative to the project's folder.  Any other "*" stops the job (21), and so
// does a name that would lead out of the project's folder (an absolute name,
// a drive, "..", or an extension with a folder in it): the settings file
// comes with a project and must not choose where the run writes.
std::string FileNameFromSetting(Core& c, const std::string& setting, std::string_view german,
                                std::string_view english) {
  if (setting.compare(0, 2, "*.") == 0) {
    const std::string extension = setting.substr(2);
    if (extension.find_first_of("/\\") == std::string::npos && platform::IsSafeRelativeName(extension))
      return ChangeFileExt(c.MainSourceName, extension);
  } else if (setting.find('*') == std::string::npos) {
    if (platform::IsSafeRelativeName(setting)) return setting;
  } else {
    c.Reporter->ErrorAtLine(german, english, kErrorAlways);
    c.Reporter->JobFinished(kJobBadHelpFileName);
  }
  c.Reporter->ErrorAtLine(std::string(german) + " (au\xE1" "erhalb des Projektverzeichnisses)",
                          std::string(english) + " (outside the project's folder)", kErrorAlways);
  c.Reporter->JobFinished(kJobBadHelpFileName);
}

// Creates one of the programmers' files: never over an input of the run,
// and a file that cannot be created stops the job (12).
void CreateHelpIdFile(Core& c, tOutputFile& f, const std::string& name) {
  CheckNotRunInput(c, platform::ToFsPath(name), name);
  CreateOutputChecked(c, f, name);
}

// --- the help table ---------------------------------------------------------

// The text of the heading's line for a comment of the table: cut as for
// short texts; a "*/" in it would end the comment early and is split.
std::string HeadingComment(Core& c, const HeadingNode& node) {
  tOutputFile text;
  text.CreateInMemory();
  CopySourceTextAt(c, text, node.TextPos, true, SourceTextForm::Source, false);
  std::string result = text.Contents();
  for (std::size_t at = result.find("*/"); at != std::string::npos; at = result.find("*/", at + 2))
    result.insert(at + 1, " ");
  return result;
}

// The number and comment after an item or sub-item of the table.
std::string PanelAndComment(Core& c, const HeadingNode* node) {
  if (node == nullptr) return "1  /* no explicit link in Quillmark source file */";
  return std::to_string(node->Number) + "  /* " + HeadingComment(c, *node) + "*/";
}

}  // namespace

void ResetHelpIdFiles(Core& c) {
  c.PanelIdList.clear();
  c.HelpTableList.clear();
  c.LastMainId.clear();
  c.PanelIdFilePath.clear();
  c.PanelIdFileWritten = 0;
}

void LoadPanelIdFile(Core& c, std::string_view fileName) {
  c.PanelIdList.clear();
  std::string bytes;
  const std::optional<std::string> path = platform::ResolveInputPath(fileName);
  if (!path || !platform::ReadTextFile(*path, bytes)) {
    const std::string name(fileName);
    if (IsSpecialInputFile(name))
      ReportSpecialInputFile(c, "Datei", "file", name);
    else
      c.Reporter->ErrorAtLine("Datei " + name + " nicht gefunden", "file " + name + " not found",
                              kErrorAlways);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  // The run's own files must not replace what it has read.
  if (c.Run != nullptr) AddRunInputFile(c, *path);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadPanelIdLine(c, line, fileName);
    pos = end + 1;
  }
}

const PanelIdEntry* FindPanelId(const Core& c, std::string_view name) {
  for (const PanelIdEntry& entry : c.PanelIdList)
    if (entry.Name == name) return &entry;
  return nullptr;
}

void WritePanelIdEntry(Core& c, std::string_view argument) {
  // Inside an ".EX" or ".URL" section the link pass has taken the ".ID".
  if (!c.LocalMode || c.Run == nullptr) return;
  const TargetFlagsRecord& t = c.TargetFlags;
  const bool pascal = c.IniSettings.PascalSyntax != 0;
  const std::size_t blank = argument.find(' ');
  const std::string name(argument.substr(0, blank));
  std::string number;
  if (blank != std::string_view::npos) number = Cut(argument.substr(blank + 1), 199);

  // Without a panel-identifier file name in the settings the ".ID" only
  // names its chapter: no file is written.
  if (c.IniSettings.PanelIdFileName.find_first_not_of(' ') == std::string::npos) return;
  tOutputFile& f = *c.Run->PanelIdFile;
  if (!c.PanelIdFileWritten) {
    const std::string path =
        FileNameFromSetting(c, c.IniSettings.PanelIdFileName, "falscher Panel-ID-Dateiname in Ini-Datei",
                            "wrong Panel ID filename in Ini file");
    SetCut(c.PanelIdFilePath, path, 255);
    CreateHelpIdFile(c, f, c.PanelIdFilePath);
    c.PanelIdFileWritten = 1;
    if (pascal) {
      Line(f, "{     Help Panel ID's created by Quillmark     }");
      Line(f, "");
      Line(f, "const");
    } else {
      Line(f, "/*****Help Panel ID's created by Quillmark*****/");
      Line(f, "");
    }
  }

  std::string value;
  if (t.TargetHtmlHelp) {
    // The page as it was written: its own name in the letter case of the
    // settings, or its number when it kept one.
    const std::string named = c.NamedPageName;
    const std::string page = HtmlFileName(c, c.CurrentPage, 0, 0);
    c.NamedPageName = named;
    const std::string address = c.ChmName + "::/" + page;
    value = pascal ? "'" + address + "'" : "\"" + address + "\"";
  } else {
    std::uint32_t panel = c.HeadingCounter;
    std::size_t start = 0;
    while (start < number.size() && number[start] == ' ') ++start;
    const std::string_view digits = std::string_view(number).substr(start);
    if (t.TargetRtf && !digits.empty()) {
      // A decimal number of at most nine digits; anything else keeps the
      // heading's number.
      bool valid = digits.size() <= 9;
      std::uint32_t parsed = 0;
      for (char ch : digits) {
        if (ch < '0' || ch > '9') valid = false;
        if (valid) parsed = parsed * 10 + static_cast<std::uint32_t>(ch - '0');
      }
      if (valid)
        panel = parsed;
      else
        c.Reporter->ErrorAtLine("Falsche Verwendung von .ID. Richtig ist: .ID WORT ZAHL",
                                "Wrong usage of .ID command. Correct is: .ID WORD NUMBER",
                                kErrorAlways);
    }
    value = std::to_string(panel);
  }
  if (pascal)
    Line(f, "  " + name + " = " + value + ";");
  else
    Line(f, "#define " + name + "\t    " + value);
  CheckOutputWritten(c, f);
}

void HandleHelpTableCommand(Core& c, std::string_view argument) {
  std::string spaced;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    spaced += argument[i];
    if (argument[i] == ',' && (i + 1 >= argument.size() || argument[i + 1] != ' ')) spaced += ' ';
  }
  SplitWords(c, spaced);
  const std::string first = c.WordArray[0];
  const std::string second = c.WordArray[1];
  if (first.empty()) {
    c.Reporter->ErrorAtLine("Parameter hinter RC-Befehl fehlt", "parameter behind RC wanted",
                            kErrorAlways);
    return;
  }
  std::string mainId;
  if (first == ",") {
    mainId = c.LastMainId;
    if (mainId.empty())
      c.Reporter->ErrorAtLine("RC , -Befehl: bislang noch keine Main ID definiert",
                              "RC , -command: no Main ID defined yet", kErrorAlways);
  } else {
    mainId = first;
    if (!mainId.empty() && mainId.back() == ',') mainId.pop_back();
    SetCut(c.LastMainId, mainId, 50);
  }
  HelpTableItem* item = nullptr;
  for (HelpTableItem& listed : c.HelpTableList)
    if (listed.MainId == mainId) {
      item = &listed;
      break;
    }
  if (item == nullptr) {
    c.HelpTableList.emplace_back();
    item = &c.HelpTableList.back();
    item->MainId = mainId;
  }
  HeadingNode* heading = c.Run != nullptr ? c.Run->CurrentHeading : nullptr;
  if (!second.empty())
    item->SubItems.push_back(HelpSubItem{heading, second});
  else
    item->Heading = heading;
}

void WriteHelpTable(Core& c) {
  const bool pascal = c.IniSettings.PascalSyntax != 0;
  const std::string name =
      FileNameFromSetting(c, c.IniSettings.HelptableFileName, "falscher Helptable-Dateiname in Ini-Datei",
                          "wrong helptable filename in Ini file");
  Report(c, "Schreiben des Helptables in die Datei " + name + " ...",
         "Writing Helptable in file " + name + " ...", false);
  // The panel identifiers of this run are not to be written over either.
  if (c.PanelIdFileWritten && platform::SameFile(platform::ToFsPath(name), platform::ToFsPath(c.PanelIdFilePath))) {
    Report(c,
           "Helptable-Datei " + name + " w\x81rde die Panel-ID-Datei \x81" "berschreiben. Programmabbruch.",
           "Helptable file " + name + " would overwrite the Panel ID file. Program stopped.", true);
    c.Reporter->JobFinished(kJobCannotCreateOutput);
  }
  // The sub-tables are resources of the program: their numbers have 16 bits.
  const std::uint64_t highest = std::uint64_t{c.IniSettings.HelpSubtableStartId} + c.HelpTableList.size();
  if (highest > kHighestResourceId) {
    Report(c,
           "Zu viele Eintr\x84ge im Helptable: die Nummer " + std::to_string(highest) +
               " seiner letzten Subtable \x81" "bersteigt 65535. Programmabbruch.",
           "Too many entries in the help table: the number " + std::to_string(highest) +
               " of its last subtable exceeds 65535. Program stopped.",
           true);
    c.Reporter->JobFinished(kJobSourceError);
  }
  tOutputFile& f = c.OutFile;
  CreateHelpIdFile(c, f, name);
  Line(f, "/*****HelpTable created by Quillmark*****/");
  Line(f, "");

  const std::size_t count = c.HelpTableList.size();
  auto subtableNumber = [&](std::size_t n) {
    return std::to_string(static_cast<std::uint32_t>(c.IniSettings.HelpSubtableStartId) + n);
  };
  if (pascal) Line(f, "CONST");
  for (std::size_t n = 1; n <= count; ++n) {
    const std::string& mainId = c.HelpTableList[n - 1].MainId;
    if (pascal)
      Line(f, "  SUBTABLE_" + mainId + " = " + subtableNumber(n));
    else
      Line(f, "#define SUBTABLE_" + mainId + " " + subtableNumber(n));
  }
  if (pascal) Line(f, "END");
  Line(f, "");

  if (pascal) {
    Line(f, "HELPTABLE 1000");
    Line(f, "BEGIN");
  } else {
    Line(f, "HELPTABLE HELP_TABLE {");
  }
  for (const HelpTableItem& item : c.HelpTableList) {
    Line(f, "  HELPITEM " + item.MainId + ", SUBTABLE_" + item.MainId + ", " +
                PanelAndComment(c, item.Heading));
    if (item.Heading == nullptr)
      Report(c,
             ".RC " + item.MainId + " ohne Subitem fehlt, es wird zum ersten Kapitel verbunden.",
             ".RC " + item.MainId + " without subitem missing, it will be linked to the first Panel",
             true);
  }
  Line(f, pascal ? "END" : "}");
  Line(f, "");

  for (const HelpTableItem& item : c.HelpTableList) {
    if (pascal) {
      Line(f, "HELPSUBTABLE SUBTABLE_" + item.MainId);
      Line(f, "BEGIN");
    } else {
      Line(f, "HELPSUBTABLE SUBTABLE_" + item.MainId + " {");
    }
    for (const HelpSubItem& sub : item.SubItems)
      Line(f, "  HELPSUBITEM " + sub.SubId + ", " + PanelAndComment(c, sub.Heading));
    Line(f, pascal ? "END" : "}");
    Line(f, "");
  }
  CloseOutputChecked(c, f);
}

void FinishHelpIdFiles(Core& c) {
  const TargetFlagsRecord& t = c.TargetFlags;
  const bool panelTarget = t.TargetIpf || t.TargetRtf || t.TargetHtmlHelp;
  if (panelTarget && c.PanelIdFileWritten && c.Run != nullptr) {
    Report(c, "Schreiben der Panel ID's in die Datei " + c.PanelIdFilePath + " ...",
           "Writing Panel ID's in file " + c.PanelIdFilePath + " ...", false);
    CloseOutputChecked(c, *c.Run->PanelIdFile);
  }
  // Without a help-table file name in the settings no help table is written.
  if (t.TargetIpf && !c.HelpTableList.empty() &&
      c.IniSettings.HelptableFileName.find_first_not_of(' ') != std::string::npos)
    WriteHelpTable(c);
}

// The project report page of an HTML run: links to the generated files,
// statistics, graphics, counter overrides and external links.
#include "writers/report_page.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/settings_record.h"
#include "core/char_writers.h"
#include "generator/generate.h"
#include "generator/graphics_files.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"

namespace {

// Writes the report page of an HTML run from counters, lists and settings that the run has left in
// the shared state, so it belongs after generation. WriteProjectReport puts the sections out in a
// fixed order into OutFile and closes it at the end. Nearly all wording goes through
// WriteLangText, which picks the language and converts the German text, while names and figures
// take the plain-text path. The run's duration comes from a start mark that must be set
// beforehand.
constexpr std::int64_t kHundredthsPerDay = 24LL * 360000;

void LineEnd(Core& c) { c.OutFile.Write("\r\n"); }

// Colours are opened and closed by separate calls, so each path that begins one must also end it;
// the warnings keep red open across several lines.
void BeginGreenText(Core& c) { c.OutFile.Write("<font color=green>"); }
void BeginRedText(Core& c) { c.OutFile.Write("<font color=red>"); }
void EndColouredText(Core& c) { c.OutFile.Write("</font>"); }
void WriteBreakLine(Core& c) { c.OutFile.Write("<br>\r\n"); }

// A name or number shown on the page as it stands.
void WritePlain(Core& c, std::string_view text) { c.OutFile.Write(HtmlPlainText(text)); }

// For a complete value in one piece. Where a translated unit belongs inside the colour, as with
// the compile time, the begin and end calls are used directly.
void WriteGreen(Core& c, std::string_view text) {
  BeginGreenText(c);
  WritePlain(c, text);
  EndColouredText(c);
}

// "<h2>", the heading, "</h2>", a line end and an empty line.
void WriteSectionHeading(Core& c, std::string_view german, std::string_view english) {
  c.OutFile.Write("<h2>");
  WriteLangText(c, german, english);
  c.OutFile.Write("</h2>\r\n\r\n");
}

// A link to a file of the target directory, relative to the page, with its
// path as the text.
void WriteFileLink(Core& c, std::string_view fileName) {
  // The page lies beside the target directory, so the directory's name leads the path. The path is
  // escaped twice in different ways: once as an attribute, once as visible text.
  const std::string path = c.SourceBareStem + "/" + std::string(fileName);
  c.OutFile.Write("<a href=\"" + HtmlAttributeText(path) + "\">" + HtmlPlainText(path) +
                  "</a><br>\r\n");
}

// numerator / denominator, rounded half up, without decimals or with one.
std::string Quotient(std::int64_t numerator, std::int64_t denominator, bool oneDecimal) {
  // The sign is taken off first, because integer division cuts towards zero and the rounding term
  // below suits positive values only. The denominator must be positive.
  const bool negative = numerator < 0;
  const std::int64_t scale = oneDecimal ? 10 : 1;
  const std::int64_t n = (negative ? -numerator : numerator) * scale;
  // Adding half the denominator before dividing, with both sides doubled to stay in integers. 1536
  // / 1024 gives (3072 + 1024) / 2048 = 2; with one decimal the numerator is 15360 and the result
  // 15, shown as 1.5.
  const std::int64_t rounded = (2 * n + denominator) / (2 * denominator);
  // The minus sign is dropped when the value rounds to zero, so -100 / 1024 shows 0 and not -0.
  std::string text = negative && rounded != 0 ? "-" : "";
  if (!oneDecimal) return text + std::to_string(rounded);
  return text + std::to_string(rounded / 10) + "." + std::to_string(rounded % 10);
}

std::int64_t HundredthsOfDay(std::int64_t hour, std::int64_t minute, std::int64_t second,
                             std::int64_t hundredth) {
  // An hour has 360000 hundredths and a minute 6000; the sum is the time since midnight, in the
  // unit of kHundredthsPerDay.
  return hour * 360000 + minute * 6000 + second * 100 + hundredth;
}

platform::WallTime ReportTimeNow(const Core& c) {
  // A clock set in the state takes precedence over the system's, which makes the printed times
  // controllable; MonotonicNow does the same for durations.
  return c.ReportClock ? c.ReportClock() : platform::LocalTimeNow();
}

std::chrono::steady_clock::time_point MonotonicNow(const Core& c) {
  return c.MonotonicClock ? c.MonotonicClock() : std::chrono::steady_clock::now();
}

// The date the page is written and the start time of the run.
std::string DateAndStartTime(Core& c) {
  const platform::WallTime now = ReportTimeNow(c);
  // For 5 March 2024, language 1 gives 05.03.2024 and any other value 03-05-2024.
  const std::string date =
      c.IniSettings.Language == 1
          ? TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + std::to_string(now.year)
          : TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + std::to_string(now.year);
  return date + " " + TwoDigits(c.StartHour) + ":" + TwoDigits(c.StartMinute) + " ";
}

void WriteFootnoteNotes(Core& c) {
  const bool htmlHelp = c.TargetFlags.TargetHtmlHelp != 0;
  const bool scriptFootnotes = c.IniSettings.ScriptFootnotes != 0;
  // Only two of the four combinations need a note: script footnotes in plain HTML bring a warning,
  // and HTML Help without them brings a hint. In the other two the setting suits the target and
  // nothing is written.
  if (!htmlHelp && scriptFootnotes) {
    BeginRedText(c);
    // The German literals are split after an escape such as \x94 when the next letter is a
    // hexadecimal digit; without the split the compiler would read that letter as part of the
    // escape.
    WriteLangText(c, "Diese HTML-Dateien eignen sich nicht zur Ver\x94" "ffentlichung im Web, ",
                  "These HTML pages shouldn't be published in the Web, ");
    WriteLangText(c,
                  "weil die Einstellung \"footnotes = activex\" nur von Microsoft Produkten "
                  "gelesen werden kann.",
                  "because the setting \"footnotes = activex\" can only be used together with "
                  "Microsoft products.");
    EndColouredText(c);
    WriteBreakLine(c);
    WriteBreakLine(c);
  } else if (htmlHelp && !scriptFootnotes) {
    WriteLangText(c,
                  "Tip: Microsoft HTML-Help verf\x81gt \x81" "ber Popup-Fu\xE1noten, die Sie \x81"
                  "ber \"footnotes = activex\" erstellen k\x94nnen.",
                  "Hint: Microsoft HTML-Help offers popup footnotes which you can create with "
                  "\"footnotes = activex\".");
    WriteBreakLine(c);
    WriteBreakLine(c);
  }
}

void WriteGeneratedFileLinks(Core& c) {
  // An HTML Help run lists its project file in place of the frameset, contents and index pages.
  // The link to the first page follows for both targets.
  if (c.TargetFlags.TargetHtmlHelp) {
    // The project file of this run, written after the page, under the name
    // its writer gives it.
    WriteLangText(c, "HTML-Help Projektdatei: ", "HTML-Help Project File: ");
    WriteFileLink(c, ApplyFileNameCase(c, ExtractFileName(ChangeFileExt(c.MainSourceName, "HHP"))));
  } else {
    if (c.FramesUsed) {
      WriteLangText(c, "Homeframe (Start-Rahmen): ", "Homeframe: ");
      WriteFileLink(c, ApplyFileNameCase(c, c.HtmlPrefix + "INDXF" + c.HtmlExtension));
    }
    // The same settings that ask for a contents list are tested here, so that no link is offered
    // when the contents are switched off or have no levels.
    if (c.IniSettings.CreateContents && c.IniSettings.ContentLevel > 0) {
      WriteLangText(c, "Inhaltsverzeichnis: ", "Contents file: ");
      WriteFileLink(c, ApplyFileNameCase(c, c.HtmlPrefix + ExtractFileName(ContentsFileName(c))));
    }
    if (c.IndexPageWanted) {
      WriteLangText(c, "Stichwortverzeichnis: ", "Index file: ");
      WriteFileLink(c, ApplyFileNameCase(c, c.HtmlPrefix + ExtractFileName(IndexFileName(c))));
    }
  }
  WriteLangText(c, "Erste Seite: ", "First page: ");
  WriteFileLink(c, HtmlFileName(c, 0, 0, 0));
  LineEnd(c);
}

void WriteTechnicalReview(Core& c) {
  WriteSectionHeading(c, "Technische Angaben", "Technical review");

  WriteLangText(c, "HTML-Dateien ", "HTML files ");
  // A file pattern to be read, not followed, hence the backslash here and the forward slash in the
  // links.
  WriteGreen(c, c.SourceBareStem + "\\" + ApplyFileNameCase(c, "*" + c.HtmlExtension));
  WriteLangText(c, " erstellt am ", " created at ");
  WriteGreen(c, DateAndStartTime(c));
  WriteBreakLine(c);

  WriteLangText(c, "Quelltext-Datei(en): ", "Source file(s): ");
  std::string sources;
  for (const SourceFileNode& file : c.SourceFileList) {
    if (!sources.empty()) sources += ", ";
    sources += file.FileName;
  }
  WriteGreen(c, sources);
  WriteBreakLine(c);

  WriteLangText(c, "Ini-Datei: ", "Ini file: ");
  WriteGreen(c, c.ProjectSettings.IniFileName);
  WriteBreakLine(c);

  WriteLangText(c, "L\x84nge der Quelltext-Datei(en): ", "Length of of source file(s): ");
  WriteGreen(c, Quotient(static_cast<std::int64_t>(c.SourceBuffer.Size()), 1024, false) + " kB");
  WriteBreakLine(c);

  WriteLangText(c, "Anzahl der erzeugten HTML-Dateien: ", "Number of generated HTML files: ");
  WriteGreen(c, std::to_string(c.HtmlFileCount));
  WriteBreakLine(c);

  WriteLangText(c, "Gesamtl\x84nge der erzeugten HTML-Dateien: ", "Size of all generated HTML files: ");
  WriteGreen(c, Quotient(c.HtmlBytesTotal, 1024, false) + " kB");
  WriteBreakLine(c);

  WriteLangText(c, "Kompilierzeit: ", "Compile time: ");
  BeginGreenText(c);
  // The duration is in hundredths, so dividing by 100 gives seconds: 1234 is shown as 12.3.
  c.OutFile.Write(Quotient(RunDurationHundredths(c), 100, true));
  WriteLangText(c, " sek ", " sec ");
  EndColouredText(c);
  WriteBreakLine(c);

  WriteLangText(c, "Automatisch gezogene Links (ohne Buttons und \x9A" "berschriften): ",
                "Automatically generated links (without buttons and headings): ");
  WriteBreakLine(c);
  WriteLangText(c, "- Intern: ", "- internal: ");
  WriteGreen(c, std::to_string(c.InternalLinkCount));
  WriteBreakLine(c);
  WriteLangText(c, "- Extern: ", "- external: ");
  WriteGreen(c, std::to_string(c.ExternalLinkCount));
  WriteBreakLine(c);
}

void WriteCounterOverrides(Core& c) {
  if (c.CounterOverrideList.empty()) return;
  LineEnd(c);
  WriteSectionHeading(c, "Numerierung", "Enumeration");
  for (const CounterOverride& entry : c.CounterOverrideList) {
    const bool pages = entry.Kind == kPageNumberOverride;
    // Requested is the number the source sets, Expected the one it is compared with. Requested 10
    // against Expected 12 gives a red line, exceeding by 2; Requested 15 gives room for 3 more.
    // Equal numbers are not an overrun and report room for 0.
    const bool exceeding = entry.Requested < entry.Expected;
    if (exceeding) BeginRedText(c);
    WriteLangText(c, "Bei ", "At ");
    c.OutFile.Write((pages ? ".NR" : ".HD") + std::to_string(entry.Requested) + " ");
    WriteLangText(c, "(Zeile ", "(line ");
    c.OutFile.Write(std::to_string(entry.Line) + ") ");
    if (exceeding) {
      WriteLangText(c, "\x9A" "berschreitung um ", "exceeding by ");
      // Both values are widened before the subtraction, so that the difference of two large
      // numbers cannot overflow.
      c.OutFile.Write(std::to_string(std::int64_t{entry.Expected} - std::int64_t{entry.Requested}));
    } else {
      WriteLangText(c, "Platz f\x81r weitere ", "room for additional ");
      c.OutFile.Write(std::to_string(std::int64_t{entry.Requested} - std::int64_t{entry.Expected}));
    }
    c.OutFile.Write(" ");
    if (pages)
      WriteLangText(c, "Dateien", "files");
    else
      WriteLangText(c, "\x9A" "berschriften", "headings");
    if (exceeding) EndColouredText(c);
    WriteBreakLine(c);
  }
}

void WriteExternalLinks(Core& c) {
  if (c.ExternalLinkCount <= 0) return;
  LineEnd(c);
  WriteSectionHeading(c, "Verwendete Externe Links", "Used external links");
  WriteLangText(c, "Hier k\x94nnen Sie die externen Links \x81" "berpr\x81" "fen.",
                "Here you can test the exteral links.");
  WriteBreakLine(c);
  WriteBreakLine(c);
  WriteExternalLinkList(c);
}

}  // namespace

// Call this once at the start of a run. RunDurationHundredths then measures on the monotonic
// clock, which a change of the system time does not disturb.
void MarkRunStart(Core& c) { c.RunStartMonotonic = MonotonicNow(c); }

std::int64_t RunDurationHundredths(Core& c) {
  if (c.RunStartMonotonic) {
    const auto elapsed = MonotonicNow(c) - *c.RunStartMonotonic;
    // Whole milliseconds divided by 10; a remainder below one hundredth is dropped.
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10;
  }
  // Only the times of day: a run that passed midnight counts a day more.
  const platform::WallTime now = ReportTimeNow(c);
  std::int64_t duration = HundredthsOfDay(now.hour, now.minute, now.second, 0) -
                          HundredthsOfDay(c.StartHour, c.StartMinute, c.StartSecond, c.StartHundredth);
  if (duration < 0) duration += kHundredthsPerDay;
  return duration;
}

void WriteLangText(Core& c, std::string_view german, std::string_view english) {
  tOutputFile& out = c.OutFile;
  // Language 1 is German and every other value gives English. The English text is passed on
  // without conversion.
  if (c.IniSettings.Language != 1) {
    WriteLiteralText(c, out, english);
  } else if (!c.IniSettings.IsoCodepage) {
    WriteLiteralText(c, out, german);
  } else {
    // The German texts are stored in code page 850. With IsoCodepage set, each byte is mapped
    // through the table and written as a single character, so a new German text must also be
    // stored in code page 850.
    for (char ch : german)
      WriteSpecialChar(c, out, static_cast<char>(c.Cp850ToIsoTable[Code(ch)]));
  }
}

std::string TwoDigits(int number) {
  // 7 becomes 07 and 12 stays 12. Nothing is cut, so longer and negative numbers come out in full.
  const std::string digits = std::to_string(number);
  return number >= 0 && number < 10 ? "0" + digits : digits;
}

void WriteGraphicsReport(Core& c) {
  tOutputFile& out = c.OutFile;
  // This case must be tested ahead of the plain switched-off case, because here the search is
  // still set and only the bitmap directory rules it out. Both cases return early, so neither the
  // count nor the list of files appears.
  if (c.ProjectSettings.SearchGraphicFiles && c.BitmapDirUsed) {
    BeginRedText(c);
    WriteLangText(c,
                  "Die automatische Kontrolle von Grafik-Dateien (Ini- oder QLP-Datei \"graphic "
                  "path\") wurde abgeschaltet, da die Verwendung zusammen mit .BD Bitmap Directory "
                  "nicht m\x94glich ist. Es liegen daher keine Daten vor.",
                  "Control graphics files (ini or qlp file \"graphic path\") was disabled, because "
                  "the usage of .BD Bitmap Directory is not possible with this setting. There is "
                  "no graphic files data available.");
    EndColouredText(c);
    WriteBreakLine(c);
    return;
  }
  if (!c.ProjectSettings.SearchGraphicFiles) {
    WriteLangText(c,
                  "Die automatische Kontrolle von Grafik-Dateien (Ini- oder QLP-Datei \"graphic "
                  "path\") ist ausgeschaltet. Es liegen daher keine Daten vor.",
                  "Control graphics files (ini or qlp file \"graphic path\") is disabled. There is "
                  "no graphic files data available.");
    WriteBreakLine(c);
    return;
  }

  bool missing = false;
  for (const GraphicsFile& file : c.GraphicsFileList) {
    if (file.Exists) continue;
    // The first missing file brings the introduction: either the note that no directories are
    // given or the list of those searched. Later ones add only their own line.
    if (!missing) {
      missing = true;
      if (c.GraphicDirList.empty()) {
        BeginRedText(c);
        WriteLangText(c,
                      "Es sind unter \"graphic path\" keine Verzeichnisse angegeben, deshalb "
                      "konnten die Grafik-Dateien nicht gefunden werden.",
                      "There are no \"graphic path\" entries, so graphics files coudln't be found.");
        EndColouredText(c);
        WriteBreakLine(c);
        WriteBreakLine(c);
      } else {
        WriteLangText(c, "Es wurden folgende Verzeichnisse nach Grafikdateien durchsucht:",
                      "The graphic files were searched in the following directories:");
        WriteBreakLine(c);
        for (const std::string& dir : c.GraphicDirList) {
          WriteGreen(c, dir);
          WriteBreakLine(c);
        }
        WriteBreakLine(c);
      }
      // Red stays open from here over the lines of all missing files and is closed after the loop,
      // in the branch that runs only when missing is set.
      BeginRedText(c);
      WriteLangText(c, "Warnung:", "Warning:");
      WriteBreakLine(c);
    }
    WriteLangText(c, "Grafik-Datei ", "graphics file ");
    WritePlain(c, file.Name);
    WriteLangText(c, " ist noch nicht vorhanden.", " missing.");
    WriteBreakLine(c);
  }
  if (!missing) {
    WriteLangText(c, "Alle erforderlichen Grafiken befinden sich im Zielverzeichnis.",
                  "All necessary graphics files are available in the target directory.");
    WriteBreakLine(c);
  } else {
    EndColouredText(c);
    WriteBreakLine(c);
  }

  WriteLangText(c, "Anzahl der verwendeten Grafik-Dateien: ", "Number of used graphic files: ");
  WriteGreen(c, std::to_string(c.GraphicsUsedCount));
  WriteBreakLine(c);
  WriteBreakLine(c);

  if (c.GraphicsFileList.empty()) return;
  WriteLangText(c, "Liste verwendeter Grafik-Dateien (Download-Zeit bei 7 kB/sec)",
                "List of used graphic files (download time at 7 kB/sec)");
  WriteBreakLine(c);
  // By descending size; of equal sizes the earlier file first.
  std::vector<std::size_t> order(c.GraphicsFileList.size());
  // Indexes are sorted instead of the files, so GraphicsFileList keeps its own order. With sizes
  // 10, 30, 30 the order becomes 1, 2, 0.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return c.GraphicsFileList[a].Size > c.GraphicsFileList[b].Size;
  });
  for (std::size_t i : order) {
    GraphicsFile& file = c.GraphicsFileList[i];
    // Writing the report changes the list: each file is marked as listed, whether it exists or
    // not.
    file.Listed = 1;
    if (file.Exists) {
      // The link is relative to the page, which lies beside the target directory.
      const std::string path = c.SourceBareStem + "/" + file.Name;
      // The time is the size divided by 7 times 1024 bytes per second. A file of 20480 bytes shows
      // 20.0 kB (2.9 sec).
      out.Write("<a href=\"" + HtmlAttributeText(path) + "\">" + HtmlPlainText(file.Name) + "</a> " +
                Quotient(file.Size, 1024, true) + " kB (" + Quotient(file.Size, 1024 * 7, true) +
                " sec)");
    } else {
      WritePlain(c, file.Name);
    }
    WriteBreakLine(c);
  }
  WriteBreakLine(c);
}

void WriteProjectReport(Core& c) {
  tOutputFile& out = c.OutFile;
  // Cleared so that a value left from the pages written earlier has no effect on the first text of
  // this one.
  c.SkipBlankAfterMarkup = 0;

  out.Write("<HTML><BODY>\r\n<title>");
  WriteLangText(c, "Projekt ", "Project ");
  WritePlain(c, c.SourceBareStem);
  out.Write("</title>\r\n");

  out.Write("<h1>");
  out.Write(c.TargetFlags.TargetHtmlHelp ? "MS HTML-Help" : "HTML");
  WriteLangText(c, " Projekt ", " Project ");
  WriteGreen(c, c.SourceBareStem);
  out.Write("</h1>\r\n");
  WriteBreakLine(c);
  WriteBreakLine(c);

  WriteFootnoteNotes(c);

  LineEnd(c);
  WriteSectionHeading(c, "Links zum erzeugten HTML-Text", "Links to generated HTML text");
  WriteGeneratedFileLinks(c);

  WriteTechnicalReview(c);

  LineEnd(c);
  WriteSectionHeading(c, "Grafiken", "Graphics");
  WriteGraphicsReport(c);

  WriteCounterOverrides(c);
  WriteExternalLinks(c);

  out.Write("</BODY></HTML>");
  // OutFile must be open when this function is entered and is closed here, so nothing can be added
  // to the page afterwards.
  CloseOutputChecked(c, out);
}

// The settings-file writer, the test whether the settings changed, and the
// texts of the notebook pages that the file's comment lines repeat.
//
// The file is grouped by the pages of the project settings notebook: for
// pages 1 to 11 two comment lines (the page's tab caption and hint) and one
// line per key of `IniKeyTable` on that page, in table order; the keys of
// the project file's page follow in a closing section.  Values are written
// as the record holds them, without character conversion, in the form that
// `ReadIniFile` reads back; optional keys with an empty value are left out.
// The file goes through a temporary file beside it, so a failed write leaves
// the old file whole.  No window code: the notebook calls it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/project_writer.h"

struct Core;

// One page of the project settings notebook: its tab caption (the same in
// both languages), its hint in English and in German (code page 850), and
// the page of the program's documentation with its help panel number.
struct NotebookPageText {
  std::string_view Caption;
  std::string_view EnglishHint;
  std::string_view GermanHint;
  std::string_view HelpPage;
  int HelpPanel;
};

inline constexpr int kNotebookPageCount = 12;

inline constexpr std::array<NotebookPageText, kNotebookPageCount> kNotebookPages = {{
    {"Main", "Settings saved in the QLP (QuillMark Project) file",
     "In der QLP (Quillmark-Projekt)-Datei gespeicherte Einstellungen", "P_proj_main", 144},
    {"General", "Languages, Beep", "Sprachen, Tonsignal", "P_proj_general", 146},
    {"Format", "Source Format Settings", "Einstellungen bzgl. Quelltext-Format", "P_proj_format", 147},
    {"Spec. Chars", "characters with specific functionality", "Zeichen mit besonderer Bedeutung", "P_proj_spec", 148},
    {"Font Chars", "Font Characters activated by .SFX (select font X)",
     "Mit .SNX (Schrift Normal X) ausw\x84hlbare Schriften", "P_proj_font", 149},
    {"Link", "Link Specific Settings", "Einstellungen bzgl. Querverweise (engl. Links)", "P_proj_link", 150},
    {"html-0", "basic HTML settings, preselection of HTML designs",
     "grundlegende HTML-Einstellungen, vorgefertigte HTML-Designs", "P_proj_html_0", 151},
    {"html-1", "HTML specific settings: Navigation, Heading Levels, Contents Tree",
     "HTML-spezifische Einst.: Navigation, \x9A" "berschrifts-Ebenen, Baumansicht", "P_proj_html_1", 152},
    {"html-2", "HTML specific settings - Filenames, Frames", "HTML-spezifische Einst.: Dateinamen, Frames (Rahmen)",
     "P_proj_html_2", 153},
    {"Winhelp", "Winhelp Specific Settings", "Winhelp-spezifische Einstellungen", "P_proj_winhelp", 154},
    {"RTF text ", "Rich text format specifc settings", "Rich-text-format-spezifische Einstellungen", "P_proj_rtftext",
     155},
    {"Helpfile", "Helpfile specific settings: Connection EXE to HLP file",
     "Einstellungen bzgl. Hilfedateien: Verbindung zwischen EXE- und HLP-Datei", "P_proj_help", 156},
}};

// The hint of page `page` in `language` (0 English, 1 German).
std::string_view NotebookPageHint(int page, int language);

// The bytes of the settings file for `IniSettings`, `IniTarget` and
// `IniPreFileName` (CR LF lines).  The page comment lines carry the page
// hints in `hintLanguage`, the language the notebook shows (converted to
// ISO 8859-1 for a file of that code page); the other texts are in the
// message language.  An empty `IniTarget` is written as the project's target
// (HTML when it has none), so that the file reads back without an error.
std::string SettingsFileText(const Core& c, int hintLanguage);

// Writes the settings file `ProjectSettings.IniFileName` (an existing file of
// that name in another letter case is the one replaced).  Reports "Writing
// ini file" with the name to the messages first.  After a write the compare
// copy is the record; after a failure the settings still count as modified.
FileWriteResult WriteSettingsFile(Core& c, int hintLanguage);
// The text of the error dialog of a failed write, in the message language.
std::string SettingsWriteErrorText(const Core& c, const platform::IoStatus& status);

// True when a project is loaded and `IniSettings` differs from the compare
// copy in any field.
bool IniSettingsModified(const Core& c);

// What a notebook field may hold so that the reader gives it back: at most
// `IniValueCapacity(key)` characters (the setting's own capacity, the
// reader's value length and the 255 characters of a line; for a text with a
// font letter the room of " (Font X)" is kept), and a value that
// `IniValueReadsBack` accepts: no CR, LF or code 26, no blank in front, no
// "//" that would start a comment.
std::size_t IniValueCapacity(int key);
bool IniValueReadsBack(int key, std::string_view value);
// A toggle or index character: anything but an empty place (code 0), LF,
// form feed, CR and code 26, which end or break a line of the file.
bool ToggleCharAllowed(char ch);

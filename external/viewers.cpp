/*
 * Decides which file to show and with which program, then starts that program. ViewOutput gets
 * both from ChooseView, closes the viewers of earlier views, and goes on only if the file exists,
 * a viewer is set and the user's agreement does not stand against it. A started viewer is added to
 * programs.Viewers, where the next view finds it to close.
 */
#include "external/viewers.h"

#include <algorithm>
#include <vector>

#include "core/core_state.h"
#include "external/program_entries.h"
#include "external/second_compiler.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// How long a view waits for the viewers of earlier views to end.
constexpr int kCloseViewersMs = 500;

constexpr std::string_view kAnchor = "#hd";

// The file without its "#hd" anchor.
std::string_view FileWithoutAnchor(std::string_view file) { return file.substr(0, file.find(kAnchor)); }

// A file name as the path of a file: address.
std::string PercentEncoded(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : path) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~';
    // Everything else is written as its byte in hex: a blank becomes "%20", and "#" becomes "%23",
    // which keeps it from being read as the start of an anchor.
    if (keep) {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// The first page of a plain HTML target, beside the source.
std::string FirstHtmlPage(const Core& c) {
  const IniSettingsRecord& ini = c.IniSettings;
  // The setting is one more than the number of letters: 4 gives "htm", 5 or more gives "html". At
  // 0 the subtraction would wrap around, so that case takes all four letters.
  const std::size_t length = ini.ExtensionLength >= 1 ? std::min<std::size_t>(4, ini.ExtensionLength - 1u) : 4;
  const std::string extension = std::string(ini.OtherLettersUpper ? "HTML" : "html").substr(0, length);
  return AbsoluteFileName(ChangeFileExt(platform::FileNamePart(c.MainSourceName), extension));
}

}  // namespace

ViewChoice ChooseView(const Core& c, std::string_view name) {
  const TargetFlagsRecord& t = c.TargetFlags;
  const auto& paths = c.ProgramPaths->Paths;
  ViewChoice view;
  // A given name comes before any target flag and is shown in the HTML browser.
  if (!name.empty() || (t.TargetHtml && !t.TargetHtmlHelp)) {
    view.File = name.empty() ? FirstHtmlPage(c) : std::string(name);
    view.Viewer = c.ProgramSettings.HtmlBrowser;
    return view;
  }
  if (t.TargetRtfText) {
    view.File = AbsoluteFileName(ChangeFileExt(c.MainSourceName, "RTF"));
    // Without the opener on the path the viewer stays empty, and ViewOutput reports that there is
    // none.
    if (platform::FindProgramOnPath(kDesktopOpener)) view.Viewer = std::string(kDesktopOpener);
    return view;
  }
  view.File = CompiledOutputName(c);
  if (t.TargetIpf)
    view.Entry = kIpfViewer;
  else if (t.TargetHtmlHelp)
    view.Entry = kHtmlHelpViewer;
  else if (t.TargetWinHelp3)
    view.Entry = kWinHelp3Viewer;
  else if (t.TargetWinHelp4)
    view.Entry = kWinHelp4Viewer;
  // Entry is still negative when no target above matched; using it as an index would then read
  // outside the table.
  if (view.Entry >= 0) view.Viewer = paths[static_cast<std::size_t>(view.Entry)];
  return view;
}

std::string ViewerArgument(std::string_view file) {
  const std::size_t anchor = file.find(kAnchor);
  const std::string path = AbsoluteFileName(file.substr(0, anchor));
  if (anchor == std::string_view::npos) return path;
  return "file://" + PercentEncoded(path) + std::string(file.substr(anchor));
}

void ViewOutput(Core& c, ExternalPrograms& programs, const ExternalCalls& calls, std::string_view name) {
  const ViewChoice view = ChooseView(c, name);
  {
    // The lock covers the name only and is released before CloseAll, which may wait for viewers to
    // end.
    std::lock_guard<std::mutex> lock(programs.Mutex);
    programs.CompiledName = view.File;
  }
  programs.Viewers.CloseAll(kCloseViewersMs);

  // The anchor is no part of the name on disk, so it is removed for this test.
  if (!platform::FileExists(AbsoluteFileName(FileWithoutAnchor(view.File)))) {
    Report(c, view.File + " nicht gefunden.", view.File + " not found.", true);
    ShowExternalError(c, calls, std::string(Msg(c, "Der Hypertext wurde bislang noch nicht erzeugt!",
                                                   "Hypertext not created yet!")));
    return;
  }
  if (view.Viewer.empty()) {
    Report(c, "F\x81r " + view.File + " ist kein Betrachter eingestellt (Ansicht - Programmeinstellungen - \"View\")",
           "There is no viewer for " + view.File + " (View - Program settings - \"View\")", true);
    return;
  }
  const ProgramCommand command = SplitProgramEntry(view.Viewer);
  if (const std::optional<std::string> full = ProgramFullPath(command.Program)) {
    if (!MayRunProgram(c, view.Entry, *full, programs.Agreements, calls.AskYesNo)) {
      ReportProgramRefused(c, *full);
      return;
    }
  }
  c.Reporter->WriteLine(std::string(Msg(c, "Starte ", "Starting ")) + view.Viewer + " " + view.File, false);
  std::vector<std::string> argv = {ProgramStartName(command.Program)};
  argv.insert(argv.end(), command.Options.begin(), command.Options.end());
  // The file goes last, behind the program's own options, and as one element, so blanks in its
  // name do not split it.
  argv.push_back(ViewerArgument(view.File));
  platform::StartOptions options;
  options.ownProcessGroup = true;
  options.nullInput = true;
  const platform::ProgramHandle viewer = platform::StartProgramWith(argv, options);
  if (!viewer.Started()) {
    ReportProgramNotStarted(c, command.Program, viewer.startError);
    return;
  }
  programs.Viewers.Add(viewer);
}

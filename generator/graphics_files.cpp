// The graphics files of a run.
//
// Minimal form: the graphics list, the copies into the target and the
// missing-file check live here too.
#include "generator/graphics_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/core_state.h"
#include "core/file_names.h"
#include "parser/link_emitter.h"
#include "platform/paths.h"

namespace {

bool BeginsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

// Minimal form: the copy of a file that is missing or older in the target.
void UpdateGraphicsFile(Core& c, std::string& name) {
  if (BeginsWith(name, "ftp://") || BeginsWith(name, "http://")) {
    AddExternalLink(c, name);
    return;
  }
  if (!c.ProjectSettings.SearchGraphicFiles || c.BitmapDirUsed) return;
  name = platform::FileNamePart(ApplyFileNameCase(c, name));
  if (name.empty()) return;
  namespace fs = std::filesystem;
  const std::string target = platform::ToFsPath(
      c.TargetFlags.TargetHtml ? platform::JoinPath(c.SourceStem, name) : name);
  std::optional<std::string> source;
  for (const std::string& dir : c.GraphicDirList) {
    source = platform::ResolveInputPath(platform::JoinPath(dir, name));
    if (source && platform::FileExists(*source)) break;
    source.reset();
  }
  if (!source) return;
  std::error_code ec;
  const bool exists = platform::FileExists(target);
  if (exists) {
    const auto targetTime = fs::last_write_time(target, ec);
    const auto sourceTime = fs::last_write_time(*source, ec);
    if (ec || sourceTime <= targetTime) return;
    Report(c, "Aktualisieren der Grafikdatei " + name, "updating graphics file " + name, false);
  }
  fs::copy_file(*source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    Report(c, "Ausgabedatei " + target + " kann nicht angelegt werden. Programmabbruch.",
           "error while creating target file " + target + ". Program stopped.", true);
    c.Reporter->JobFinished(kJobCannotCreateOutput);
  }
  fs::last_write_time(target, fs::last_write_time(*source, ec), ec);
}

void ScanBackgroundAttribute(Core&, std::string_view) {}

void CheckGraphicsFiles(Core&) {}

#include "generator/graphics_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "generator/generate.h"
#include "generator/html_pages.h"
#include "parser/link_emitter.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

namespace fs = std::filesystem;

bool BeginsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool GraphicsSearched(const Core& c) { return c.ProjectSettings.SearchGraphicFiles != 0; }

// The graphic directory's file `name` when it can be read.  A FIFO or device
// there is reported and passed over (it would block the copy).
std::optional<std::string> FindInGraphicDirs(Core& c, const std::string& name) {
  for (const std::string& dir : c.GraphicDirList) {
    const std::optional<std::string> found = platform::ResolveInputPath(platform::JoinPath(dir, name));
    if (!found || !platform::FileExists(*found)) continue;
    if (!platform::IsRegularFile(*found)) {
      ReportSpecialInputFile(c, "Grafik-Datei", "graphics file", *found);
      continue;
    }
    if (::access(found->c_str(), R_OK) == 0) return found;
  }
  return std::nullopt;
}

std::int32_t SizeOf(const std::string& fsName) {
  const std::int64_t size = platform::FileSize(fsName);
  if (size < 0) return -1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// Copies `source` whole into `target` with the source's time stamp.  The
// copy is an output file: built beside the target and renamed over it when
// complete, so a link at the target's name is replaced, never written
// through.  The status of the first failure.
platform::IoStatus CopyWithTimeStamp(const std::string& source, const std::string& target) {
  struct stat st;
  if (::stat(source.c_str(), &st) != 0) return platform::IoStatus{errno};
  std::string bytes;
  if (const platform::IoStatus read = platform::ReadWholeFile(source, bytes); !read.ok()) return read;
  platform::OutputFile copy;
  copy.Create(target);
  copy.Write(bytes);
  if (const platform::IoStatus written = copy.Close(); !written.ok()) return written;
  // The renamed copy takes the time stamp (a link put there since is not
  // followed).
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return platform::IoStatus{errno};
  return platform::Success();
}

// Whether `file` lies in `root` or below it (both canonical).
bool LiesIn(const fs::path& file, const fs::path& root) {
  const fs::path relative = file.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void ResetGraphicsFiles(Core& c) {
  c.GraphicsFileList.clear();
  c.GraphicsTable.assign(1, std::string());
  c.GraphicsIndex.fill(0);
}

void UpdateGraphicsFile(Core& c, std::string& name) {
  if (BeginsWith(name, "ftp://") || BeginsWith(name, "http://") || BeginsWith(name, "https://")) {
    AddExternalLink(c, name);
    return;
  }
  if (!GraphicsSearched(c) || c.BitmapDirUsed) return;
  name = ApplyFileNameCase(c, name);
  for (const GraphicsFile& listed : c.GraphicsFileList)
    if (listed.Name == name) return;
  ++c.GraphicsUsedCount;
  name = Cut(platform::FileNamePart(name), 255);

  GraphicsFile record;
  record.Name = name;
  // A bare name that is no plain file name ("", ".", "..", a drive) is
  // looked up nowhere: it is listed as missing.
  if (!platform::IsSafeRelativeName(name)) {
    c.GraphicsFileList.push_back(std::move(record));
    return;
  }
  const bool html = c.TargetFlags.TargetHtml != 0;
  const std::string shownTarget = html ? c.SourceStem + "\\" + name : name;
  const std::string target = platform::ToFsPath(html ? platform::JoinPath(c.SourceStem, name) : name);

  bool upToDate = false;
  // Only a plain file of the target's own counts as a copy made before; a
  // link put there is replaced by the copy, never written through.
  if (platform::IsRegularFile(target) && !platform::IsSymbolicLink(target) && ::access(target.c_str(), R_OK) == 0) {
    std::error_code ec;
    const fs::file_time_type targetTime = fs::last_write_time(target, ec);
    record.Size = SizeOf(target);
    upToDate = true;
    if (const std::optional<std::string> source = FindInGraphicDirs(c, name)) {
      const fs::file_time_type sourceTime = fs::last_write_time(*source, ec);
      if (!ec && sourceTime > targetTime && !platform::SameFile(*source, target)) {
        Report(c, "Aktualisieren der Grafikdatei " + name, "updating graphics file " + name, false);
        upToDate = false;
      }
    }
  }
  if (!upToDate) {
    record.Size = -1;
    if (const std::optional<std::string> source = FindInGraphicDirs(c, name)) {
      CheckNotRunInput(c, target, shownTarget);
      if (const platform::IoStatus copied = CopyWithTimeStamp(*source, target); !copied.ok())
        StopCreateFailure(c, target, copied.error);
      upToDate = true;
      record.Size = SizeOf(*source);
    }
  }
  record.Exists = upToDate ? 1 : 0;
  if (!upToDate) record.Size = -1;
  c.GraphicsFileList.push_back(std::move(record));
}

std::int32_t GraphicsFileSizeKb(Core& c, std::string_view name) {
  if (!GraphicsSearched(c)) return -1;
  const std::string cased = ApplyFileNameCase(c, name);
  for (const GraphicsFile& listed : c.GraphicsFileList) {
    if (listed.Name != cased) continue;
    // A missing file has no size (its -1 would round to 0 kB).
    if (listed.Size < 0) return -1;
    return static_cast<std::int32_t>(std::lround(listed.Size / 1000.0));
  }
  return -1;
}

void ScanBackgroundAttribute(Core& c, std::string_view tags) {
  const std::string lower = LowerCaseStr(c, tags);
  const std::size_t word = lower.find("background");
  if (word == std::string::npos) return;
  // The name follows `background="`.
  const std::size_t start = word + 12;
  if (start >= lower.size()) return;
  const std::size_t end = lower.find('"', start);
  std::string name = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (name.empty()) return;
  UpdateGraphicsFile(c, name);
}

void CheckGraphicsFiles(Core& c) {
  c.GraphicsMissing = 0;
  if (!GraphicsSearched(c)) return;
  for (const GraphicsFile& listed : c.GraphicsFileList) {
    if (listed.Exists) continue;
    if (!c.GraphicsMissing) Report(c, "Warnung:", "Warning:", true);
    c.GraphicsMissing = 1;
    Report(c, "Grafik-Datei " + listed.Name + " ist noch nicht vorhanden.",
           "graphics file " + listed.Name + " missing.", true);
  }
}

ProjectInput FindProjectInput(const Core& c, std::string_view name) {
  ProjectInput result;
  const std::optional<std::string> found = platform::ResolveInputPath(name);
  if (!found || !platform::FileExists(*found)) return result;
  std::error_code ec;
  const fs::path file = fs::canonical(*found, ec);
  if (ec) return result;
  std::vector<std::string> roots{"."};
  for (const SourceFileNode& source : c.SourceFileList)
    roots.push_back(platform::DirectoryPart(source.FileName));
  if (!c.ProjectFileName.empty()) roots.push_back(platform::DirectoryPart(c.ProjectFileName));
  for (const std::string& dir : c.GraphicDirList) roots.push_back(dir);
  for (const std::string& root : roots) {
    const std::optional<std::string> dir = platform::ResolveInputPath(root.empty() ? "." : root);
    if (!dir) continue;
    const fs::path canonicalRoot = fs::canonical(*dir, ec);
    if (ec) continue;
    if (LiesIn(file, canonicalRoot)) {
      result.Result = ProjectInputLookup::Found;
      result.Path = *found;
      return result;
    }
  }
  result.Result = ProjectInputLookup::Outside;
  return result;
}

/*
 * Picks the condition words for the documentation build and copies the documentation project into
 * the folder where it is compiled. BuildHelpJob copies first, then opens the copied project, and
 * asks for the words once the wizard has been answered. A failed copy is not undone, so files
 * already written stay in the target.
 */
#include "gui/job_documentation.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "gui/jobs.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_files.h"

namespace fs = std::filesystem;

std::vector<std::string> DocumentationConditionWords(const WizardAnswer& answer) {
  if (!answer.Ok) return {};
  const auto& box = answer.CheckBox;
  std::vector<std::string> words = {"#OS2"};
  if (box[1]) words.emplace_back("#HTMLDOC");
  if (box[2]) words.emplace_back("#WINHELPDOC");
  if (box[3]) words.emplace_back("#MSHTMLHELPDOC");
  if (box[4]) words.emplace_back("#IPFDOC");
  // Program help adds a word only beside a matching format: boxes 2 and 5 give #OS2, #WINHELPDOC
  // and #WINEXEDOC, but box 5 by itself leaves just #OS2.
  if (box[5] && box[4]) words.emplace_back("#OS2EXEDOC");
  if (box[5] && (box[2] || box[3])) words.emplace_back("#WINEXEDOC");
  return words;
}

platform::IoStatus CopyDocumentationProject(std::string_view from, std::string_view to, std::string& failedName) {
  failedName.clear();
  const fs::path source(platform::ToFsPath(from));
  const fs::path target(platform::ToFsPath(to));
  std::error_code error;
  if (!fs::is_directory(source, error)) {
    failedName = source.string();
    return platform::IoStatus{ENOENT};
  }
  auto fail = [&](const fs::path& name, int code) {
    failedName = name.string();
    return platform::IoStatus{code};
  };
  if (platform::IoStatus made = platform::MakeDirectories(target.string()); !made.ok()) return fail(target, made.error);
  fs::recursive_directory_iterator walk(source, error);
  if (error) return fail(source, error.value());
  // A failed step of the walk leaves the iterator at its end and the error set.
  for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
    // With source `a` and target `t`, `a/b/c.txt` goes to `t/b/c.txt`. The walk yields a folder
    // before its contents, so the folder exists when its files are written.
    const fs::path copy = target / walk->path().lexically_relative(source);
    const fs::file_status status = walk->status(error);
    if (error) return fail(walk->path(), error.value());
    if (fs::is_directory(status)) {
      if (platform::IoStatus made = platform::MakeDirectories(copy.string()); !made.ok()) return fail(copy, made.error);
      continue;
    }
    if (!fs::is_regular_file(status)) continue;
    std::string bytes;
    if (platform::IoStatus read = platform::ReadWholeFile(walk->path().string(), bytes); !read.ok())
      return fail(walk->path(), read.error);
    platform::ReplaceOptions options;
    options.sync = false;
    if (platform::IoStatus written = platform::ReplaceFile(copy.string(), bytes, options); !written.ok())
      return fail(copy, written.error);
  }
  // The loop also ends when a step fails; this check keeps a half-finished walk from counting as
  // success.
  if (error) return fail(source, error.value());
  return platform::Success();
}

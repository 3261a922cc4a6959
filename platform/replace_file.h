// Files replaced whole, so that a failed write never costs the old content.
//
// The new bytes go to a temporary file created exclusively in the target's
// own folder; only when every write and the close succeeded is it renamed
// over the target name.  On any failure the temporary file is removed, the
// old file stays as it was, and the status names the system's reason.  Every
// file a user edits or configures (projects, settings, sources, the program
// data file, dictionaries) is written this way.  Names may use "\" or "/".
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/io_status.h"

namespace platform {

struct ReplaceOptions {
  // A symbolic link at the name: true replaces the file it points to (a
  // user's linked source stays linked); false replaces the link itself, so
  // that nothing outside the target's folder is written.
  bool followLinks = true;
  // The data reaches the disk before the rename (fsync); outputs that are
  // made again at the next run may leave it to the system.
  bool sync = true;
  // The permission bits of the file written, from the moment its temporary
  // file is created (0600 for a file only its owner may read); -1: an
  // existing file keeps its bits and a new one gets 0666 less the umask.
  int mode = -1;
};

// Writes `bytes` to the file `path` through a temporary file beside it.  The
// file gets the permission bits of `options.mode`; without one an existing
// file keeps its bits and a new one gets 0666 less the umask.  A name that
// exists but is no regular file (a folder, a FIFO, a device) is refused with
// EISDIR or EINVAL and left alone.
IoStatus ReplaceFile(std::string_view path, std::string_view bytes, const ReplaceOptions& options = {});

// The pieces of `ReplaceFile` for writers that stream their output.
//
// `CreateTemporaryBeside` creates (O_EXCL, mode `mode` less the umask) a new
// file with an unused name in the folder of the file-system name `fsTarget`
// and returns its descriptor in `fd` and its name in `tempName`.  The name
// begins with the target's name, cut where a long one would make it too long
// for the folder; a link planted under it is never followed.
IoStatus CreateTemporaryBeside(const std::string& fsTarget, int& fd, std::string& tempName, int mode = 0666);
// Whether what stands at the file-system name `fsTarget` may be replaced by a
// new file renamed over it: nothing, a plain file or a symbolic link (the
// link itself, never what it points to).  A folder gives EISDIR, a FIFO, a
// device or a socket `kNotRegularFile`.  `entry`, when given, gets what
// lstat() says of the name (its mode is 0 when nothing is there).
IoStatus CheckReplaceableName(const std::string& fsTarget, struct stat* entry = nullptr);
// Begins a new output file that is to take the name `fsTarget` when
// complete, without a detour where nothing is to be kept: when nothing
// stands at the name, the file is created there at once, exclusively (a name
// that appears in the meantime is not touched), and `tempName` is `fsTarget`
// itself; when something stands there that may be replaced
// (`CheckReplaceableName`), a temporary file beside it as
// `CreateTemporaryBeside` makes one.  Either way `CommitTemporary` puts the
// file in place and `DiscardTemporary` removes it, so that a failure leaves
// the name as it was.  `entry`, when given, gets what lstat() says of what
// stands at the name (its mode is 0 where nothing stood).
IoStatus CreateOutputFile(const std::string& fsTarget, int& fd, std::string& tempName,
                          struct stat* entry = nullptr);
// Renames the finished temporary file over `fsTarget` (nothing to do when it
// already has that name); on failure it is removed.  `fsTarget` must not name
// a folder.
IoStatus CommitTemporary(const std::string& tempName, const std::string& fsTarget);
// Removes an unfinished temporary file (errors are ignored).
void DiscardTemporary(const std::string& tempName);

}  // namespace platform

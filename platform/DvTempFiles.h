// Temporary files of the run and the one way an output file is put in place.
//
// Every temporary file made here is registered: when the run is interrupted
// (SIGINT, SIGTERM) the registered files are removed before the process ends,
// so neither a hidden partial output nor a scratch file is left behind.
//
// An output is written under a temporary name beside its target and put in
// place when complete, so a failed run never leaves a half-written file under
// the requested name. Putting in place follows these rules:
// - a symbolic link is followed: its target is written, the link stays;
// - an existing regular file keeps its permission bits; a new one gets the
//   usual ones (0666 less the umask);
// - an existing FIFO or character device (/dev/stdout, /dev/null) is written
//   into directly, never replaced;
// - any other existing entry (a folder, a socket, a block device) is refused.
#pragma once

#include <string>
#include <string_view>

namespace dv {
// What an output path names, symbolic links followed.
enum class OutputKind {
  kMissing,  // nothing there yet: a new file is made
  kRegular,  // a regular file: replaced
  kStream,   // a FIFO or character device: written into
  kRefused   // a folder, socket, block device or an unresolvable link
};
OutputKind outputKind(const std::string& path);

// The path a symbolic link finally names (relative links read from their own
// folder); the path itself when it is no link. Gives up after 40 links.
std::string followLinks(const std::string& path);

// A new empty file "dv2023-XXXXXX<suffix>" in the temporary folder (TMPDIR,
// else /tmp), mode 0600, registered. Empty on failure; `error` tells why.
std::string makeTemporaryFile(const std::string& suffix, std::string* error = nullptr);

// A new empty hidden file ".<name>.XXXXXX" in the folder of the file that
// `target` finally names (links followed), mode 0600, registered; for a FIFO or
// device target, a "dv2023-XXXXXX" file in the temporary folder. Empty on
// failure; `error` tells why.
std::string makeTemporaryBeside(const std::string& target, std::string* error = nullptr);
// The same, open for reading and writing: the descriptor, or -1 on failure.
int openTemporaryBeside(const std::string& target, std::string& temporary, std::string* error = nullptr);

// Puts the finished temporary file in place of `target` by the rules above.
// The temporary file is gone afterwards, whether it succeeded or not.
bool putTemporaryInPlace(const std::string& temporary, const std::string& target, std::string* error = nullptr);

// Writes `bytes` as the whole new content of `target` (beside, then in place).
bool writeFileReplacing(const std::string& target, std::string_view bytes, std::string* error = nullptr);

// Writes `bytes` as the whole content of an existing file (a temporary file),
// dropping what it held.
bool writeFileContent(const std::string& path, std::string_view bytes);

// Removes a temporary file and its registration.
void removeTemporaryFile(const std::string& path);

// The registry of the run's temporary files. Paths longer than 4095 bytes or
// beyond the registry's 64 entries are not registered (they are still removed
// by their owner when the run ends normally).
void registerTemporaryFile(const std::string& path);
void unregisterTemporaryFile(const std::string& path);
bool isTemporaryFileRegistered(const std::string& path);
// Removes every registered file (async-signal-safe: what the interrupt
// handler runs before the process ends).
void removeRegisteredTemporaryFiles();
// Installs the handler of SIGINT and SIGTERM that removes the registered files
// and then ends the process by the signal's default action. A signal that the
// process was started ignoring stays ignored.
void removeTemporaryFilesOnInterrupt();
}  // namespace dv

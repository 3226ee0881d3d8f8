// Process and file services of the host system: the temporary folder, the
// user's names, new GUIDs, the environment, file times and sizes, and clocks.
// Texts are UTF-8 (paths, names, values).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dv {
// The temporary folder: TMPDIR when set and non-empty, else "/tmp". Empty when
// that folder does not exist. The text ends in "/" when it is not empty.
std::string temporaryFolder();

// The full path of the running program (from /proc/self/exe); empty when the
// system does not tell it.
std::string programPath();

// The id of this process.
uint32_t processId();

// The account name of the effective user; empty when it cannot be found.
std::string accountUserName();

// The display (full) name of the effective user, from the user database's
// comment field up to its first comma; empty when there is none.
std::string displayUserName();

// A new random GUID (version 4) in its natural parts. False when the system
// delivers no random bytes.
struct GuidParts {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};
bool newGuid(GuidParts& guid);

// Environment variables.
std::optional<std::string> environmentValue(const std::string& name);
bool setEnvironmentValue(const std::string& name, const std::string& value);

// File information. Times are seconds since 1970-01-01 UTC.
enum AccessCheck : int { kAccessExists = 0, kAccessWrite = 2, kAccessRead = 4, kAccessReadWrite = 6 };
// True when the path names an existing file (not a folder) that allows the access.
bool canAccessFile(const std::string& path, int accessCheck);
// Creation time (birth time where the file system records it, else the
// modification time); -1 when the file cannot be examined.
int64_t fileCreationTime(const std::string& path);
int64_t fileModificationTime(const std::string& path);
// Size in bytes; -1 when the file cannot be examined.
int64_t fileSize(const std::string& path);
bool isFolder(const std::string& path);
// True when the path names an existing entry of any kind (links followed);
// otherwise false, with the system's error number in `errorNumber` when given.
bool pathExists(const std::string& path, int* errorNumber = nullptr);
bool isRegularFile(const std::string& path);
// True when something other than a regular file stands at the path itself (a
// symbolic link, also a dangling one, a FIFO, a device, a folder, a socket);
// links are not followed. False when nothing is there.
bool isNonRegularEntry(const std::string& path);
// True when both paths name one existing file (two spellings, a link).
bool isSameFile(const std::string& a, const std::string& b);
// True when the entry exists, carries a write permission bit (also for the
// superuser, who could write regardless) and the process may write it.
bool isWritableEntry(const std::string& path);
// True when new files can be made in the folder.
bool canCreateFilesIn(const std::string& folder);
// Makes one folder (permissions `mode` less the umask); false when it could not
// be made (also when it exists).
bool makeFolder(const std::string& path, unsigned mode = 0777);
// The names in a folder ("." and ".." left out), in the order the system
// gives them; empty when the folder cannot be read.
std::vector<std::string> folderEntries(const std::string& folder);
// The current working folder; empty when unknown.
std::string currentFolder();

// Clocks.
// Milliseconds of the monotonic clock (for elapsed times only).
uint64_t monotonicMilliseconds();
// Calendar time broken down, as the local time zone or UTC gives it.
struct CalendarTime {
  int year = 0;
  int month = 0;      // 1..12
  int dayOfWeek = 0;  // 0 = Sunday
  int day = 0;        // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};
CalendarTime currentLocalTime();
CalendarTime currentUniversalTime();
// Seconds since 1970-01-01 UTC of the wall clock.
int64_t currentUnixTime();
// Minutes to add to local time to get UTC at the given moment (UTC - local).
int32_t timeZoneBiasMinutes(int64_t unixTime);
}  // namespace dv

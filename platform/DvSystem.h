// Process and file services of the host system: the temporary folder, the
// user's names, new GUIDs, the environment, file times and sizes, and clocks.
// Texts are UTF-8 (paths, names, values).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dv {
// The temporary folder: TMPDIR when set and non-empty, else "/tmp". Empty when
// that folder does not exist. The text ends in "/" when it is not empty.
std::string temporaryFolder();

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

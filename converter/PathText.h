#pragma once
// Paths as text: the one rule for separators and the one splitter every part of the
// converter uses. A separator is "/" or "\"; a "\" that begins one of the drawing's
// character escapes ("\U+" or "\M+", either letter case) is no separator, so that
// "caf\U+00E9.dwg" stays one name. The file system gets paths with every "\" turned
// into "/" (FileSystemPath).

#include <string>
#include <string_view>

#include "sdk/runtime/base/OdString.h"

// Whether the character at index is a separator under the rule above.
bool IsPathSeparatorAt(std::u16string_view path, size_t index);
bool IsPathSeparatorAt(std::string_view path, size_t index);
// Index of the last (first) separator; -1 when there is none.
int LastPathSeparator(std::u16string_view path);
int LastPathSeparator(std::string_view path);
int LastPathSeparator(const OdString& path);
int FirstPathSeparator(std::u16string_view path);

// The folder (up to and including the last separator), the file name without its
// extension, and the extension (after the name's last ".", without it). False, with an
// empty extension, when the name has no ".".
bool SplitPath(std::u16string_view path, std::u16string& folder, std::u16string& stem, std::u16string& extension);
bool SplitPath(std::string_view path, std::string& folder, std::string& stem, std::string& extension);
bool SplitPath(const OdString& path, OdString& folder, OdString& stem, OdString& extension);

// The file name's extension with its "." (empty when the name has none), and the same
// with ASCII letters in lower case.
std::string DottedExtension(std::string_view path);
std::string LowerCaseExtension(std::string_view path);
// The file name's extension without its "." and without a closing double quote; empty
// when it has six or more characters.
OdString GetFileExtension(const OdString& path);
// The extension when it has at most 4 characters (a closing double quote removed),
// otherwise empty; a path without "." of at most 4 characters is returned whole.
OdString FileExtension(const OdString& path);
// The file name without folder and extension; empty when the path has no "." or an
// extension longer than 4 characters. A separator at the very start stays.
OdString FileStem(const OdString& path);

// A path as the file system wants it: every "\" becomes "/".
std::string FileSystemPath(const std::string& utf8Path);
std::string FileSystemPath(const OdString& path);

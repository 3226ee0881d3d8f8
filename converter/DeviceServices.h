#pragma once
// Services the output devices share: program-wide flags and lists that the
// conversion engine and the entity walker fill, console printers, text escapes and
// small file helpers. Wide text is UTF-16 (char16_t), narrow text is UTF-8.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "converter/DeviceState.h"

namespace devsvc {

using WString = std::u16string;

// Attribute store lookups (handle texts and tags compared ignoring case).
bool FindAttributeValue(const std::string& handle, const WString& tag, std::string& value, int32_t& flag);
bool CountAttributes(const std::string& handle, int32_t& count);
bool FindAttributeList(const std::string& handle, AttributeRecord& record);

// ---- console printers ---------------------------------------------------------------
void PrintTrace(const std::string& text);  // debug mode only
void ReportErrorOnce(const std::string& message);
void PrintLabelledOnce(const std::string& label, const WString& value);
void PrintLabelledText(const std::string& value, const std::string& label);
void PrintNumberMessage(const std::string& message, double value);
void PrintLabelledDebug(const std::string& label, const WString& value);
void PrintLabelledTextDebug(const std::string& value, const std::string& label);
void PrintLabelledNumberDebug(const std::string& label, double value);
void PrintLine(const std::string& text);
// The two console lines of an output file that cannot be opened.
void ReportOutputOpenError();

// ---- text -------------------------------------------------------------------------
std::string ToNarrow(const WString& text);  // UTF-8
WString ToWide(const std::string& text);    // from UTF-8 (invalid bytes as U+FFFD)
std::string EscapeUnicode(bool allowLatin1, const WString& text, const std::string& prefix, const std::string& suffix);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
bool EqualsIgnoreCaseW(const WString& a, const WString& b);
void SplitList(const std::string& text, std::vector<std::string>& out);
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
WString LowerW(WString text);
WString UpperW(WString text);
std::string LowerCaseExtension(const std::string& text);
std::string FileExtension(const std::string& path);
int ReplaceAll(std::string& text, const std::string& from, const std::string& to);
int ReplaceAllW(WString& text, const WString& from, const WString& to);
std::string TrimBlanks(const std::string& text);
WString TrimW(const WString& text);
int32_t LastPathSeparator(const WString& path);
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Number formatted with the runtime's conventions: exponents have at least three digits.
std::string FormatNumber(double value, bool fixed, int precision);

// ---- output escaping ---------------------------------------------------------------
std::string XmlEscape(const std::string& text);   // text content and attribute values
std::string JsonEscape(const std::string& text);  // inside a JSON string
std::string JsEscape(const std::string& text);    // inside a JavaScript string
// A name as JSON string content inside XML text: JSON escapes first (non-ASCII as
// \uXXXX), then XML escapes.
std::string JsonInXml(const WString& name);
std::string JsonInXml(const std::string& narrow);
// Text content of an SVG text element: markup characters escaped, the drawing's valid
// Unicode escapes and every character outside ASCII as character references (surrogate
// pairs as one), control characters and invalid code points as "_". The simple writer
// restores escaped backslashes and parentheses ("\\\\" as "\\", "\\(" as "("); the full
// writer keeps escaped backslashes doubled and escapes every "(" as "\\(".
std::string SvgTextContent(const WString& text, bool simpleWriter);
// Characters outside [A-Za-z0-9_-] become "_XX_" (hex of the byte), so that the result
// is a valid XML id part and CSS identifier part.
std::string IdToken(const std::string& text);
// Makes a comment payload safe: no "--" and no trailing "-".
std::string CommentSafe(const std::string& text);
// Link targets written into documents: http, https, mailto and relative ones only.
bool IsSafeLink(const std::string& address);
bool IsRelativeLink(const std::string& address);
// A single path component made from drawing content.
std::string SanitizeFileComponent(const std::string& name);

// ---- files ----------------------------------------------------------------------------
bool FileExists(const std::string& path, bool print = false);
bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon);
std::string Base64Encode(const std::string& bytes);  // lines of 72 characters, each with LF
// Loads an image file of any supported format and re-encodes it as PNG; false when the
// file does not decode as an image.
bool ReencodeAsPng(const std::string& path, std::string& pngBytes);
// Rewrites an image file flipped vertically, in the format its extension names (by a
// temporary file renamed into place); false when it cannot be loaded or saved.
bool FlipImageVertically(const std::string& path);
// Writes a file by a temporary name beside the target and puts it in place.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// Folder where the program keeps its report files (per-user state folder when the
// program folder is not writable).
std::string ReportDirectory();

}  // namespace devsvc

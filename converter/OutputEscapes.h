#pragma once
// Escapes of the text that the output writers put into documents and file names:
// XML text and attributes, JSON and JavaScript strings, SVG text content, XML ids and
// CSS identifiers, comments, links, and path components made from drawing content.

#include <string>

namespace devsvc {

using WString = std::u16string;

// Characters below 32 and above 127 (above 255 with allowLatin1) as prefix + four hex
// digits + suffix; with the prefix "&#x" the drawing's "\U+XXXX" escapes also become
// character references.
std::string EscapeUnicode(bool allowLatin1, const WString& text, const std::string& prefix, const std::string& suffix);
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

}  // namespace devsvc

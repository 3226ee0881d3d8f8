#pragma once
// The document stream of the SVG writers and the memory file that holds a whole
// document until it is complete.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A narrow text stream with the number format state of a C++ output stream: general
// notation with six significant digits until fixed notation or another precision is
// set. Numbers are written with the runtime's formatter (three-digit exponents).
class DocStream {
public:
  DocStream& operator<<(const std::string& text) {
    buffer_ += text;
    return *this;
  }
  DocStream& operator<<(const char* text) {
    buffer_ += text;
    return *this;
  }
  DocStream& operator<<(char c) {
    buffer_ += c;
    return *this;
  }
  DocStream& operator<<(int value) {
    buffer_ += std::to_string(value);
    return *this;
  }
  DocStream& operator<<(long long value) {
    buffer_ += std::to_string(value);
    return *this;
  }
  DocStream& operator<<(size_t value) {
    buffer_ += std::to_string(value);
    return *this;
  }
  DocStream& operator<<(double value) {
    buffer_ += Number(value);
    return *this;
  }
  // A number as the stream's current format writes it; non-finite values as 0 so that
  // no document ever holds inf or NaN.
  std::string Number(double value) const;

  void SetFixed(bool fixed) { fixed_ = fixed; }
  bool Fixed() const { return fixed_; }
  void SetPrecision(int precision) { precision_ = precision; }
  int Precision() const { return precision_; }
  void ResetFormat() {
    fixed_ = false;
    precision_ = 6;
  }

  const std::string& Text() const { return buffer_; }
  std::string& Buffer() { return buffer_; }
  void Clear() { buffer_.clear(); }

private:
  std::string buffer_;
  bool fixed_ = false;
  int precision_ = 6;
};

// Second base of DRAWSVG: keeps the document in memory; Close writes it in one piece
// (gzip-compressed for a ".svgz" name) by a temporary name that is renamed into place.
class SMEMORYFILE {
public:
  SMEMORYFILE() = default;
  virtual ~SMEMORYFILE() = default;

  int Open(const std::u16string& path);
  // Writes the document; false when the file could not be written.
  bool Close();
  bool WriteCompressed();
  bool IsOpen() const { return open_; }
  const std::string& FileName() const { return fileName_; }
  std::string BufferedText() const { return document_.Text(); }
  DocStream& Document() { return document_; }

protected:
  DocStream document_;
  std::string fileName_;
  bool open_ = false;
};

// Gzip-compresses a file into another, in chunks; false on any failure.
bool GzipFile(const std::string& source, const std::string& target);
// Compresses text into a gzip file written atomically; false on any failure.
bool WriteGzipFile(const std::string& path, const std::string& text);

// The "multiPages" JSON record of the viewer metadata (the text of a <text> element,
// which it closes): the page count, the current page (from 1) and every page's file
// and page name.
void WritePageListJson(DocStream& o, const std::vector<std::pair<std::u16string, std::u16string>>& pages,
                       int32_t currentPage);

// The body of the "drawingCoordinates" JSON record of the viewer metadata, up to its
// closing brace: the drawing's corners (world), the marked extents in the document and
// the frame height.
void WriteDrawingCoordinatesJson(DocStream& o, const double world[4], const double marked[4], int32_t frameHeight);

// The end of a view document's viewer metadata: building and floor records, the page
// list, and the opening of the main drawing group.
void WriteMetadataTail(DocStream& o, const std::string& suffix, const std::string& building, const std::string& floor,
                       const std::vector<std::pair<std::u16string, std::u16string>>& pages, int32_t currentPage);

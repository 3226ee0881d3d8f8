// A small PDF document layer over qpdf: the operations the converter asks of its
// PDF library to put raster images on pages. Coordinates are PDF points; with the
// top-left origin (setOrigin(1)) y grows downwards from the top of the page, as the
// converter's placements are written, otherwise upwards from the bottom.
#pragma once

#include <memory>
#include <string>

namespace dv {
class PdfDocument {
public:
  PdfDocument();  // a new document with one empty page of 612 x 792 points
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Size of the current page in points; values that are not positive and finite
  // are refused (false).
  bool setPageDimensions(double width, double height);
  double pageWidth() const;
  double pageHeight() const;

  // 0: origin at the bottom left, y upwards; 1: origin at the top left, y downwards.
  void setOrigin(int origin);

  // Decodes the image file (any format FreeImage reads) and adds it to the
  // document; the result is the new image's id (from 1), 0 when it cannot be
  // read. The added image becomes the selected one.
  int addImageFromFile(const std::string& path);

  // Draws the selected image in the rectangle whose left and top (top-left
  // origin) or left and bottom (bottom-left origin) corner is (x, y).
  bool drawImage(double x, double y, double width, double height);

  // A stroked line of width 1 point.
  bool drawLine(double x1, double y1, double x2, double y2);

  // Writes the document under a temporary name beside the target and renames it
  // into place; false (no file under the target name) on any failure.
  bool saveToFile(const std::string& path);

  // The text of the last failure.
  const std::string& lastError() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
}  // namespace dv

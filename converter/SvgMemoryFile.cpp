#include "converter/SvgMemoryFile.h"

#include "platform/DvFile.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "platform/DvCaseFold.h"

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

std::string DocStream::Number(double value) const {
  if (!std::isfinite(value)) value = 0.0;
  return FormatNumber(value, fixed_, precision_);
}

int SMEMORYFILE::Open(const std::u16string& path) {
  std::string name = ToUtf8(path);
  // The file itself is created when the document is complete; its folder must
  // already take new files, so that a document that cannot be written is refused now.
  if (!name.empty()) {
    size_t sep = name.rfind('/');
    std::string folder = sep == std::string::npos ? std::string(".") : name.substr(0, sep == 0 ? 1 : sep);
    if (!dv::canCreateFilesIn(folder)) return 1;
  }
  document_.Clear();
  document_.ResetFormat();
  fileName_ = name;
  open_ = true;
  return 0;
}

bool SMEMORYFILE::Close() {
  if (!open_) return true;
  bool ok = true;
  if (!fileName_.empty()) {
    if (dv::equalsIgnoreCaseUtf8(DottedExtension(fileName_), ".svgz"))
      ok = WriteCompressed();
    else
      ok = dv::writeFileReplacing(fileName_, document_.Text());
    fileName_.clear();
  }
  document_.Clear();
  document_.ResetFormat();
  open_ = false;
  return ok;
}

bool SMEMORYFILE::WriteCompressed() {
  return WriteGzipFile(fileName_, document_.Text());
}

// Writes the bytes through a gzip stream into the (temporary) file in chunks,
// checking every result.
static bool GzipToTemp(const std::string& temp, const char* data, size_t size) {
  gzFile gz = gzopen(temp.c_str(), "wb");
  if (!gz) return false;
  bool ok = true;
  const size_t chunk = 64 * 1024;
  size_t done = 0;
  while (ok && done < size) {
    unsigned n = static_cast<unsigned>(std::min(chunk, size - done));
    if (gzwrite(gz, data + done, n) != static_cast<int>(n)) ok = false;
    done += n;
  }
  if (gzclose(gz) != Z_OK) ok = false;
  return ok;
}

static bool GzipInPlace(const std::string& target, const char* data, size_t size) {
  std::string temp = dv::makeTemporaryBeside(target);
  if (temp.empty()) return false;
  if (GzipToTemp(temp, data, size)) return dv::putTemporaryInPlace(temp, target);
  dv::removeTemporaryFile(temp);
  return false;
}

bool WriteGzipFile(const std::string& path, const std::string& text) {
  return GzipInPlace(path, text.data(), text.size());
}

bool GzipFile(const std::string& source, const std::string& target) {
  dv::MappedFile in;
  if (!in.open(source)) return false;
  return GzipInPlace(target, reinterpret_cast<const char*>(in.data()), static_cast<size_t>(in.size()));
}

void WritePageListJson(DocStream& o, const std::vector<std::pair<std::u16string, std::u16string>>& pages,
                       int32_t currentPage) {
  o << "{ \"multiPages\": " << static_cast<int>(pages.size()) << ", \n";
  o << "                   \"currentPage\":" << currentPage << ",\n";
  o << "                   \"pages\" : [\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    o << "                        { \"fileName\":\"" << devsvc::JsonInXml(pages[i].second) << "\", \"pageName\":\""
      << devsvc::JsonInXml(pages[i].first) << "\"}";
    if (i + 1 < pages.size()) o << ",";
    o << "\n";
  }
  o << "                   ]\n}\n</text>\n";
}

void WriteDrawingCoordinatesJson(DocStream& o, const double world[4], const double marked[4], int32_t frameHeight) {
  o << "{ \"DWG\": \n";
  o << "    { \"lowerLeft\": { \"x\": " << world[0] << ", \"y\" : " << world[1] << "}, \n";
  o << "      \"upperRight\": { \"x\": " << world[2] << ", \"y\" : " << world[3] << "} \n";
  o << "    },\n";
  o << " \"SVG\": \n";
  o << "    { \"lowerLeft\": { \"x\": " << marked[0] << ", \"y\" : " << marked[3] << "}, \n";
  o << "      \"upperRight\": { \"x\": " << marked[2] << ", \"y\" : " << marked[1] << "} \n";
  o << "    },\n";
  o << " \"Drawing Height\": " << frameHeight << "\n";
}

void WriteMetadataTail(DocStream& o, const std::string& suffix, const std::string& building, const std::string& floor,
                       const std::vector<std::pair<std::u16string, std::u16string>>& pages, int32_t currentPage) {
  o << "<text id=\"planvue_vqBuilding" << suffix << "\">" << devsvc::XmlEscape(building) << "</text>\n";
  o << "<text id=\"planvue_vqFloor" << suffix << "\">" << devsvc::XmlEscape(floor) << "</text>\n";
  o << "<text id=\"planvue_multiPages" << suffix << "\">\n";
  WritePageListJson(o, pages, currentPage);
  o << "</metadata>\n<g id=\"vz_main_drawing\">\n";
}

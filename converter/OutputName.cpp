// Output file name derived from the input file, the output folder and the format.
#include "converter/FrontEnd.h"
#include "platform/DvSystem.h"
#include "converter/FrontEndText.h"

const char* FormatExtension(int code) {
  static const struct {
    int code;
    const char* ext;
  } table[] = {{1000, ".dwf"}, {1001, ".svf"}, {1004, ".ai"},  {1005, ".eps"}, {1006, ".ps"},  {1007, ".pdf"},
               {1008, ".plt"}, {1009, ".hp2"}, {1010, ".igs"}, {1011, ".cdl"}, {1012, ".cgm"}, {1013, ".dwg"},
               {1014, ".dxf"}, {1016, ".svg"}, {1017, ".svg"}, {1018, ".svg"}, {1020, ".txt"}, {1022, ".swf"},
               {1023, ".js"},  {2000, ".jpg"}, {2001, ".png"}, {2002, ".gif"}, {2003, ".tif"}, {2004, ".wmf"},
               {2005, ".psd"}, {2006, ".tga"}, {2007, ".eps"}, {2008, ".sun"}, {2009, ".wpg"}, {2010, ".pct"},
               {2011, ".gem"}, {2012, ".mac"}, {2013, ".pcx"}, {2017, ".pdf"}, {2018, ".png"}, {2100, ".awd"},
               {2101, ".cal"}, {2102, ".g4"},  {2103, ".tif"}, {2105, ".fax"}, {2106, ".ica"}, {2107, ".ica"},
               {2108, ".wfx"}};
  for (const auto& e : table)
    if (e.code == code) return e.ext;
  return "";
}

void DeriveOutputFileName(int formatCode, const OdString& inputPath, OdString& outputPath,
                          const OdString& /*inputDirectory*/, const OdString& outputDirectory, bool createFolder) {
  std::u16string in = U16(inputPath), folder = U16(outputDirectory), out;
  if (folder.empty()) {
    out = in;
  } else {
    int sep = FindLastSeparatorU16(in);
    std::u16string fileName = sep >= 0 ? in.substr(static_cast<size_t>(sep + 1)) : in;
    out = folder + fileName;
    if (createFolder) {
      std::string dir = FileSystemPath(Utf16ToUtf8(folder));
      while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      if (!dv::pathExists(dir)) dv::makeFolder(dir);
    }
  }
  // The extension's "." is looked for in the file name only, never in a folder name.
  int sep = FindLastSeparatorU16(out);
  size_t nameStart = static_cast<size_t>(sep + 1);
  size_t dot = out.rfind(u'.');
  if (dot != std::u16string::npos && dot > nameStart && dot > 0) out.resize(dot);
  out += AsciiU16(FormatExtension(formatCode));
  outputPath = OdStr(out);
}

// The option table printed by the "?" option, and the release history.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "converter/FrontEnd.h"
#include "converter/FrontEndText.h"

namespace {

struct HelpRow {
  const char* name;
  const char* marker;
  const char* help;
};

const char* const R = "*R ";
const char* const N = "   ";

const HelpRow kOptionTable[] = {
    {"", N, "Input/Output Parameters"},
    {"I", N, "Input File"},
    {"O", N, "Output File"},
    {"ID", N, "Input Directory"},
    {"OD", N, "Output Directory"},
    {"SUB", N, "Process SubDirectories  (0:No (Default)  1:Yes)"},
    {"XPATH", N, "Path to check for External References"},
    {"LOG", N, "Creates a log file and defines the name"},
    {"FONTPATH", N, "Path to check for SHX and TTF Font Files"},
    {"XP", N, "Alias for XPATH"},
    {"LT", N, "Layer Table File Name"},
    {"LAYERS_OFF", N, "Turn a given layer(s) off, all others on"},
    {"LAYER_OFF", N, "Alias for LAYERS_OFF"},
    {"LOFF", N, "Alias for LAYERS_OFF"},
    {"PARTIAL_OFF", N, "Turn a given layer off"},
    {"PART_OFF", N, "Alias for PARTIAL_OFF"},
    {"PARTOFF", N, "Alias for PARTIAL_OFF"},
    {"LAYERS_ON", N, "Turn a given layer(s) on, all others off"},
    {"LAYER_ON", N, "Alias for LAYERS_ON"},
    {"LON", N, "Alias for LAYERS_ON"},
    {"PARTIAL_ON", N, "Turn a given layer on"},
    {"PART_ON", N, "Alias for PARTIAL_ON"},
    {"PARTON", N, "Alias for PARTIAL_ON"},
    {"CW", N, "Color Width Table File Name"},
    {"LANG", N, "Default Language for Unicode Text"},
    {"", N, "Color Parameters"},
    {"B", N, "Background  (0:Black   255:White - Default    254:Grey)"},
    {"BW", N, "Force to Black & White "},
    {"BAC", N, "Alias for Background  (-B)"},
    {"BGD", N, "Alias for Background  (-B)"},
    {"BLACK", N, "Alias for Background  (-B=0)"},
    {"WHITE", N, "Alias for Background  (-B=255)"},
    {"GREY", N, "Alias for Background  (-B=254)"},
    {"MONO", N, "Alias for Force to Black & White (-BW)"},
    {"GREYSCALE", N, "Greyscale Output"},
    {"", N, "Output Encoding Parameters"},
    {"EN", N, "Encoding (1:Text  2:Binary  3:Compressed)"},
    {"ASC[II]", N, "Alias for Text Encoding (-EN=1)"},
    {"TEX[T]", N, "Alias for Text Encoding (-EN=1)"},
    {"BIN[ARY]", N, "Alias for Binary Encoding (-EN=2)"},
    {"COM[PRESSED]", N, "Alias for Compressed Encoding (-EN=3)"},
    {"MA", N, "Include Margin    (0:No   1:Yes - Default)"},
    {" ", N, "For raster output, margin value is pixel width"},
    {"PREC", N, "Number of Decimals of Precision (1:Default)"},
    {"LOW", N, "Alias for Number of Decimals of Precision (-PP=0)"},
    {"MEDIUM", N, "Alias for Number of Decimals of Precision (-PP=1)"},
    {"HIGH", N, "Alias for Number of Decimals of Precision (-PP=2)"},
    {"DRAWSZ", N, "Drawing Size Mode (0: ANSI   1: DIN  2: PTS)"},
    {"ANSI", N, "Alias for Drawing Size Mode (-DRAWSZ=0)"},
    {"DIN", N, "Alias for Drawing Size Mode (-DRAWSZ=1)"},
    {"PTS", N, "Alias for Drawing Size Mode (-DRAWSZ=2)"},
    {"LIST", N, "List Views"},
    {"A", N, "DIN Paper Size (0 to 5)"},
    {"U[S]", N, "ANSI Paper Size (A to E)"},
    {"U[S]A", N, "Alias for ANSI A Paper Size (-US=A)"},
    {"U[S]B", N, "Alias for ANSI B Paper Size (-US=B)"},
    {"U[S]C", N, "Alias for ANSI C Paper Size (-US=C)"},
    {"U[S]D", N, "Alias for ANSI D Paper Size (-US=D)"},
    {"U[S]E", N, "Alias for ANSI E Paper Size (-US=E)"},
    {"A0", N, "Alias for DIN A0 Paper Size (-A=0)"},
    {"A1", N, "Alias for DIN A1 Paper Size (-A=1)"},
    {"A2", N, "Alias for DIN A2 Paper Size (-A=2)"},
    {"A3", N, "Alias for DIN A3 Paper Size (-A=3)"},
    {"A4", N, "Alias for DIN A4 Paper Size (-A=4)"},
    {"A5", N, "Alias for DIN A5 Paper Size (-A=5)"},
    {"", N, "Output Format Parameters"},
    {"F", N, "Output Format"},
    {"F=?", N, "List Output Formats"},
    {"CADKEY", N, "Alias for CADKEY Output (-F=CADKEY)"},
    {"CGM", N, "Alias for CGM Output (-F=CGM)"},
    {"DXF", N, "Alias for DXF Output (-F=DXF)"},
    {"DXFB", N, "Alias for Binary DXF Output (-F=DXFB)"},
    {"DWF", N, "Alias for DWF Output (-F=DWF)"},
    {"DWG", N, "Alias for DWG Output (-F=DWG)"},
    {"EPS", N, "Alias for EPS Output (-F=EPS)"},
    {"HPGL", N, "Alias for HPGL Output (-F=HPGL)"},
    {"PLT", N, "Alias for HPGL Output (-F=HPGL)"},
    {"PGL", N, "Alias for HPGL Output (-F=HPGL)"},
    {"HPP", N, "Alias for HPGL Output (-F=HPGL)"},
    {"HPGL2", N, "Alias for HPGL/2 Output (-F=HPGL2)"},
    {"HP2", N, "Alias for HPGL/2 Output (-F=HPGL2)"},
    {"HGL", N, "Alias for HPGL/2 Output (-F=HPGL2)"},
    {"IGES", N, "Alias for IGES Output (-F=IGES)"},
    {"IGS", N, "Alias for IGES Output (-F=IGES)"},
    {"JS", N, "Alias for Javascript Output (-F=JS)"},
    {"PDF", N, "Alias for PDF Output (-F=PDF)"},
    {"PS", N, "Alias for PostScript Output (-F=PS)"},
    {"SVF", N, "Alias for SVF Output (-F=SVF)"},
    {"SVG", N, "Alias for SVG Output (-F=SVG)"},
    {"TXT", N, "Alias for Text Output (-F=TXT)"},
    {"TEXT", N, "Alias for Text Output (-F=TXT)"},
    {"WMF", N, "Alias for WMF Output (-F=WMF)"},
    {"JPG", R, "Alias for JPEG Output (-F=JPG)"},
    {"JPEG", R, "Alias for JPEG Output (-F=JPG)"},
    {"JPG0", R, "Alias for Low Quality JPEG Output (-F=JPG, -RQL=2)"},
    {"TIF", R, "Alias for TIFF Output (-F=TIF)"},
    {"TIFF", R, "Alias for TIFF Output (-F=TIF)"},
    {"CCITT", R, "Alias for CCITT [TIFF Group IV] Output (-F=CCITT)"},
    {"RPDF", R, "Alias for Raster PDF Output (-F=RPDF)"},
    {"GIF", R, "Alias for GIF Output (-F=GIF)"},
    {"PNG", R, "Alias for PNG Output (-F=PNG)"},
    {"JSR", R, "Alias for Raster-based Javascript Output (-F=JSR)"},
    {"", N, "View and Size Processing Parameters"},
    {"SP", N, "Space Mode (0:Last Saved View  1:ModelSpace (Default))"},
    {" ", N, "            2:Paperspace)"},
    {"VN", N, "View Name"},
    {"VIEW", N, "Alias for View Name (-VN)"},
    {"LAY[OUT]", N, "Layout Name"},
    {"EXT[ENTS]", N, "Zoom to Drawing Extents"},
    {"NOEXTENTS", N, "Do not Zoom to Drawing Extents"},
    {"HI[GH]RES", N, "High Precision Output (PDF or DWF)"},
    {"HP", N, "Alias for Number of Decimals of Precision (-PREC)"},
    {"WIDTH", N, "Output Width"},
    {"HEIGHT", N, "Output Height"},
    {"SIZE", N, "Output Width and Height"},
    {"VN=*ALL*", N, "Convert all views"},
    {"VN=*BASIC*", N, "Convert Modelspace and all layouts"},
    {"VN=*NOLAST*", N, "Convert all views except the last saved view"},
    {"VN=*ALLPAPER*", N, "Convert Paperspace and all layouts"},
    {"VN=*ALLMODEL*", N, "Convert Modelspace and all views"},
    {"VN=*VIEWSONLY*", N, "Only convert all views (no modelspace view)"},
    {"VN=*LAYOUTSONLY*", N, "Only convert all layouts (no paperspace view)"},
    {"ALL", N, "Alias for VN=*ALL*"},
    {"NOLAST", N, "Alias for VN=*NOLAST*"},
    {"VIEW=?", N, "List View Names"},
    {"LAST", N, "Alias for Last Saved View (-SP=0)"},
    {"MODEL", N, "Alias for ModelSpace (-SP=1)"},
    {"PAPER", N, "Alias for Paperspace (-SP=2)"},
    {"BASIC", N, "Alias for VN=*BASIC*"},
    {"ALLPAPER", N, "Alias for VN=*ALLPAPER*"},
    {"ALLMODEL", N, "Alias for VN=*ALLMODEL*"},
    {"VIEWSONLY", N, "Alias for VN=*VIEWSONLY*"},
    {"LAYOUTSONLY", N, "Alias for VN=*LAYOUTSONLY*"},
    {"ORNT", N, "Orientation (-1: Calculate  0: Portrait  1: Landscape)"},
    {"LANDSCAPE", N, "Alias for Landscape Orientation (-ORNT=1)"},
    {"PORTRAIT", N, "Alias for Portrait Orientation (-ORNT=0)"},
    {"R", N, "Alias for Orientation (-ORNT)"},
    {"RO[T]", N, "Rotation (0/90/180/270 - HPGL and PDF only)"},
    {"", N, "Raster Output Parameters"},
    {"AU[TOTRIM]", R, "Trim Whitespace from Raster Image"},
    {"RCC", R, "CCITT Compression (0:Group III 1D; 2:Group IV"},
    {"RFC", R, "Fill Color"},
    {"RWD", R, "Raster Width"},
    {"RHT", R, "Raster Height"},
    {"RSZ", R, "Raster Width and Height"},
    {"RQL", R, "JPEG Quality  0:Coarse  100:Lossless"},
    {"RBP", R, "Bits Per Pixel (1,2,4,8,16,24,32)"},
    {"RBE", R, "Border Edge"},
    {"RTE", R, "Text Enhancement"},
    {"RDM", R, "Dithering Mode"},
    {"REM", R, "Enhancement Mode"},
    {"RMM", R, "Margin Mode"},
    {"RMT", R, "Margin Thickness"},
    {"RTF", R, "TIFF Format"},
    {"RDPI", R, "Force Dots Per Inch for Output Size"},
    {"DPI", R, "Alias for RDPI"},
    {"SH", R, "Solid Hatch"},
    {"", N, "Unit Parameters"},
    {"UN", N, "Input file units (1:Inch 2:Feet 3:Yards 4:Miles"},
    {" ", N, "                  5:MM  6:CM  7:Metres)"},
    {"INCH[ES]", N, "Alias for Inch Units (-UN=1)"},
    {"FEET", N, "Alias for Feet Units (-UN=2)"},
    {"FOOT", N, "Alias for Feet Units (-UN=2)"},
    {"YARD[S]", N, "Alias for Yard Units (-UN=3)"},
    {"MILE[S]", N, "Alias for Mile Units (-UN=4)"},
    {"MM", N, "Alias for Millimetre Units (-UN=5)"},
    {"CM", N, "Alias for Centimetre Units (-UN=6)"},
    {"METER[S]", N, "Alias for Metre Units (-UN=7)"},
    {"METRE[S]", N, "Alias for Metre Units (-UN=7)"},
    {"", N, "PDF Output Parameters"},
    {"DENY", N, "Prevent PDF actions (Can be seperated by commas)"},
    {"DENY=Ed", N, "Prevent PDF Editing"},
    {"DENY=Co", N, "Prevent PDF Copying"},
    {"DENY=Pr", N, "Prevent PDF Printing"},
    {"DENY=An", N, "Prevent PDF Annotations"},
    {"DENY=As", N, "Prevent PDF Assembly"},
    {"DENY=Hi", N, "Prevent PDF HiRes Printing"},
    {"DENY=Op", N, "Prevent PDF Opening"},
    {"DENY=Se", N, "Prevent PDF Security Changes"},
    {"DENY=Fi", N, "Prevent PDF Form Filling"},
    {"DENY=Ac", N, "Prevent PDF Accessibility Extraction"},
    {"AUTHOR", N, "PDF Author"},
    {"SUBJECT", N, "PDF Subject"},
    {"KEYWORDS", N, "PDF Keywords"},
    {"TITLE", N, "PDF Title"},
    {"UP", N, "PDF User Password"},
    {"MP", N, "PDF Master Password"},
    {"", N, "Planvue JS Parameters"},
    {"BLDG", N, "Building Name"},
    {"BUILDING", N, "Alias for BLDG"},
    {"FL[OO]R", N, "Floor Name"},
    {"THUMBSIZE", N, "Threshold to be included in Thumbnail file"},
    {"LWMIN", N, "LineWeight Minimum for normal entities"},
    {"LWTMIN", N, "LineWeight Minimum for text entities"},
    {"", N, "Visual Query Parameters"},
    {"TL", N, "Text Layers for VQ Evaluation"},
    {"RL", N, "Room/Area Layers for VQ Evaluation"},
    {"RA", N, "Room Attributes for VQ Evaluation"},
    {"SHORT", N, "Perform specialized processing [user specific]"},
    {"", N, "Font and Text Processing"},
    {"STROKE", N, "Draw Text as Strokes"},
    {"ST", N, "Alias for STROKE"},
    {"FONT", N, "Default Font"},
    {"DF", N, "Alias for FONT"},
    {"ITALIC", N, "Default Italic Font"},
    {"DI", N, "Alias for ITALIC"},
    {"LS", N, "Line Spacing"},
    {"", N, "Line Width and Style Processing"},
    {"CTB", N, "Plot Style Table File Name"},
    {"LTB", N, "Line Type Table File Name"},
    {"MD", N, "Maximum Dash Length"},
    {"MG", N, "Minimum Gap Length"},
    {"ML", N, "Minimum Line Width"},
    {"LW", N, "Line Width Scale"},
    {"PW", N, "Pen Width"},
    {"HS", N, "Alias for HATCHSCALE"},
    {"HATCHSCALE", N, "Hatch Pattern Scale"},
    {"", N, "Stamp Parameters"},
    {"STAMP", N, "Stamp Text"},
    {"STSZ", N, "Stamp Size"},
    {"STX", N, "Stamp X Position"},
    {"STY", N, "Stamp Y Position"},
    {"", N, "Miscellaneous Parameters"},
    {"HATCH", N, "Hatch Processing"},
    {"IP", N, "Ignore Plot Settings"},
    {"DG", N, "Debug Level"},
    {"BL", N, "Break Output by Layer"},
    {"MA[RGIN]", N, "Margin"},
    {"TS", N, "Text Scale"},
    {"OM", N, "Output Mode"},
    {"Q[UIET]", N, "Quiet Mode (No Messages)"},
    {"TOL", N, "Tolerance"},
    {"VER", N, "Output File Version"},
    {"WM_CON[TENTS]", N, "Watermark Text"},
    {"WM_SIZE", N, "Watermark Text Height"},
    {"WM_HEIGHT", N, "Alias for WM_SIZE"},
    {"WM_COL[OUR]", N, "Watermark Color Index"},
    {"WM_RGB", N, "Watermark Color as RGB"},
    {"WM_X", N, "Watermark X Positiion"},
    {"WM_Y", N, "Watermark Y Position"},
    {"WM_ANC[HOR]", N, "Watermark Anchor Handle"},
    {"WM_LAY[OUT]", N, "Watermark Layout"},
    {"WM_TEXTSTYLE", N, "Watermark Text Style"},
    {"WM_ANGLE", N, "Watermark Angle in Radians (Degrees if 'd' at end of string)"},
    {"HIS[TORY]", N, "Program History"},
    {"Z", N, "Reset All Parameters"},
};

const std::string kRule(75, '=');

}  // namespace

int OptionHelpRowCount() {
  return static_cast<int>(sizeof kOptionTable / sizeof kOptionTable[0]);
}

int PrintOptionHelp() {
  std::ostream& out = std::cout;
  out << std::string(24, ' ') << "Parameters\n" << kRule << "\n";
  for (const auto& row : kOptionTable) {
    std::string name = UpperAscii(row.name);
    if (name.empty()) {
      std::string title = row.help;
      out << "\n" << std::string(24, ' ') << title << "\n";
      out << std::string(24, ' ') << std::string(std::min<size_t>(title.size(), 78), '-') << "\n";
    } else {
      if (name.size() < 19)
        name += std::string(19 - name.size(), ' ');
      else
        name += "  ";
      out << name << row.marker << "  " << row.help << "\n";
    }
    if (name.substr(0, 2) == "Z " || name == "Z") break;
  }
  out << "\n\n\n" << std::string(28, ' ') << "License Notices\n" << kRule << "\n";
  out << "This software uses the FreeImage open source image library (FreeImage 3.18.0),\n"
         "see http://freeimage.sourceforge.net for details. FreeImage is used under the\n"
         "FreeImage Public License, version 1.0.\n"
         "\n"
         "Portions of this software are copyright (c) The FreeType Project\n"
         "(www.freetype.org). All rights reserved.\n";
  out << kRule << "\n\n" << std::flush;
  return 0;
}

namespace {
// Release notes, newest first, one per edition and version.
const char* const kHistoryNotes[] = {
    "Options and JSON parameter documents read at full 32 bits",
    "Converter log beside the output, never over the input",
    "Binary DXF inputs recognised by their version check",
    "Raster inputs converted to PNG, PDF and SVG",
    "Watermark colour and RGB exclusive",
    "JSON Variables section for label texts",
    "Block attribute overrides per handle",
    "Layer lists from JSON Layers sections",
    "Critical errors log with time stamps",
    "Workspace files add external reference folders",
    "Output folder created when missing",
    "Customer presets for 24x36 sheets",
};
}  // namespace

void PrintProgramHistory() {
  std::ostream& out = std::cout;
  out << std::string(25, ' ') << "Program History" << std::endl;
  // 102 entries, newest first; every edition ends with its initial release.
  const int perEdition = 17;  // six editions of seventeen releases each
  const int noteCount = static_cast<int>(sizeof kHistoryNotes / sizeof kHistoryNotes[0]);
  int entry = 0;
  for (int edition = 0; edition < 6; ++edition) {
    int year = 2023 - edition;
    for (int k = perEdition - 1; k >= 0; --k, ++entry) {
      char version[32];
      std::snprintf(version, sizeof version, "%d.%02d", 1 + k / 8, (k % 8) * 12);
      std::string v = version;
      v += std::string(v.size() < 10 ? 10 - v.size() : 0, ' ');
      std::string text = k == 0 ? "Initial Release of Drafvane " + std::to_string(year)
                                : std::string(kHistoryNotes[entry % noteCount]);
      if (k == 0) v = "1.00      ";
      // Releases spread over the edition's year, later versions later in it.
      int dayOfYear = 10 + k * 20;
      int month = std::min(12, 1 + dayOfYear / 28);
      char date[48];
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, 1 + dayOfYear % 28, (year - 1) % 100);
      out << v << text << std::endl;
      out << "          " << date << std::endl;
    }
  }
}

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "converter/ConsoleOutput.h"
#include "converter/ConverterSettings.h"
#include "converter/FrontEnd.h"
#include "converter/RunContext.h"

namespace {

std::string N(const OdString& s) {
  return ToUtf8(s);
}

// Runs the pre-parse over "dv2023 in.dwg out.svg" followed by the options.
CONVERTER_SETTINGS Parse(const std::vector<std::string>& options, std::string* console = nullptr) {
  std::vector<OdString> argv = {FromUtf8("dv2023"), FromUtf8("in.dwg"), FromUtf8("out.svg")};
  for (const auto& o : options) argv.push_back(FromUtf8(o));
  CONVERTER_SETTINGS s;
  CurrentRun().printedMessages.clear();
  if (console) testing::internal::CaptureStdout();
  s.PreParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (console) *console = testing::internal::GetCapturedStdout();
  return s;
}

struct OptionCase {
  std::vector<std::string> options;
  std::function<bool(const CONVERTER_SETTINGS&)> check;
  const char* what;
};

void RunTable(const std::vector<OptionCase>& cases) {
  for (const auto& c : cases) {
    std::string console;
    CONVERTER_SETTINGS s = Parse(c.options, &console);
    EXPECT_TRUE(c.check(s)) << c.what;
  }
}

}  // namespace

TEST(SettingsRecord, FreshRecordHoldsTheDefaults) {
  CONVERTER_SETTINGS s;
  EXPECT_EQ(s.GetOutputFormat(), 1016);
  EXPECT_EQ(s.GetWidth(), 2500);
  EXPECT_EQ(s.GetHeight(), 2500);
  EXPECT_EQ(s.GetOrientation(), -1);
  EXPECT_EQ(s.GetBackground(), 255);
  EXPECT_EQ(s.GetPrecision(), 2);
  EXPECT_EQ(N(s.GetDefaultFont()), "ARIAL");
  EXPECT_EQ(N(s.GetDefaultItalicFont()), "ARIALI");
  EXPECT_TRUE(s.GetCreateBlocks());
  EXPECT_TRUE(s.GetUninitialiseSdk());
  EXPECT_EQ(s.GetColorQuantization(), 3);
  EXPECT_EQ(s.GetWatermarkColor(), 7);
  EXPECT_DOUBLE_EQ(s.GetDefaultLineFactor(), 0.02);
  EXPECT_DOUBLE_EQ(s.GetMinLineWidth(), 0.5);
  EXPECT_EQ(s.GetPageNumber(), -1);
  EXPECT_FALSE(s.HasBlockAttributes());
  EXPECT_TRUE(s.GetTextScale());
  EXPECT_FALSE(s.decimalComma);
}

TEST(SettingsRecord, BlockAttributeStoreMergesByNameAndHandle) {
  BlockAttributeStore store;
  store.add("Door ", "", "W", " 90 ");
  store.add("door", "", "W", "100");
  ASSERT_EQ(store.rules().size(), 1u);
  EXPECT_EQ(store.rules()[0].blockName, "door");
  EXPECT_EQ(store.rules()[0].attributes.at("W"), "100");
  store.add("door", "2A", "H", "7");  // the rule without handle takes it
  EXPECT_EQ(store.rules().size(), 1u);
  EXPECT_EQ(store.rules()[0].attributes.at("H"), "7");
  store.add("window", "2A", "W", "5");
  ASSERT_EQ(store.rules().size(), 2u);
  EXPECT_EQ(store.names(), (std::vector<std::string>{"door", "window"}));
  EXPECT_EQ(store.rules()[1].handle, "2A");
}

TEST(SettingsRecord, NamedGettersPrintOnlyInVerboseMode) {
  CONVERTER_SETTINGS s;
  s.viewName = FromUtf8("Plan");
  testing::internal::CaptureStdout();
  EXPECT_EQ(N(s.GetViewName()), "Plan");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  CurrentRun().verbose = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(N(s.GetViewName()), "Plan");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GetViewName: Plan\n");
}

TEST(OptionParser, OutputFormats) {
  RunTable({
      {{"-F=.svg"}, [](auto& s) { return s.outputFormat == 1016 && s.minLineWidth == 0.6; }, "F=.svg"},
      {{"-F=Svg"}, [](auto& s) { return s.outputFormat == 1016 && s.commandLineError.empty(); }, "F=Svg"},
      {{"-F=.IOCAMO"}, [](auto& s) { return s.outputFormat == 2107 && s.commandLineError.empty(); }, "six letters"},
      {{"-F=simplesvg"},
       [](auto& s) {
         return s.outputFormat == 1016 && s.minLineWidth == 0.5 &&
                s.commandLineError == "ERROR: Unknown Output Format: simplesvg";
       },
       "nine letters change nothing and are refused"},
      {{"-SIMPLESVG"}, [](auto& s) { return s.outputFormat == 1018 && s.minLineWidth == 0.5; }, "alias SIMPLESVG"},
      {{"-F=2003"}, [](auto& s) { return s.outputFormat == 2003 && s.commandLineError.empty(); }, "F=number"},
      {{"-F=0"}, [](auto& s) { return s.outputFormat == 0 && s.commandLineError.empty(); }, "F=0"},
      {{"-F=CGM"},
       [](auto& s) { return s.outputFormat == 0 && s.commandLineError == "ERROR: Unknown Output Format: CGM"; },
       "F=CGM unknown word"},
      {{"-F=1.5"},
       [](auto& s) { return s.outputFormat == 0 && s.commandLineError == "ERROR: Unknown Output Format: 1.5"; },
       "F=1.5"},
      {{"-F=XYZ", "-F=ABC", "-PNG"},
       [](auto& s) { return s.outputFormat == 2001 && s.commandLineError == "ERROR: Unknown Output Format: XYZ"; },
       "first refusal stands"},
      {{"-F"},
       [](auto& s) { return s.outputFormat == 0 && s.commandLineError == "ERROR: No Value given for F parameter"; },
       "F alone"},
      {{"-F=RPDF"}, [](auto& s) { return s.outputFormat == 1007 && s.colorMode == 0; }, "F=RPDF"},
      {{"-RPDF"}, [](auto& s) { return s.outputFormat == 2017 && s.colorMode == 1; }, "alias RPDF"},
      {{"-XY=G4"}, [](auto& s) { return s.outputFormat == 2102 && s.colorMode == 1; }, "G4 value test"},
      {{"-BW=G4"}, [](auto& s) { return s.outputFormat == 1016 && s.colorMode == 1; }, "BW before G4"},
      {{"-TA=pcf"}, [](auto& s) { return s.treatAs == 1021; }, "TA=pcf"},
      {{"-TREATAS=DGN"}, [](auto& s) { return s.treatAs == 1021; }, "TREATAS=DGN"},
      {{"-TREATAS=svg"}, [](auto& s) { return s.treatAs == 0; }, "TREATAS=svg"},
      {{"-JS"}, [](auto& s) { return s.outputFormat == 1023 && s.width == 3000 && s.minLineWidth == 0.6; }, "JS"},
      {{"-CCITT"}, [](auto& s) { return s.outputFormat == 2103 && s.colorMode == 1; }, "CCITT"},
      {{"-f=png", "-Z"},
       [](auto& s) { return s.outputFormat == 1000 && s.width == 1000 && s.outputVersion == 4; },
       "Z resets"},
      {{"-Z", "-PNG"}, [](auto& s) { return s.outputFormat == 2001; }, "options after Z apply"},
  });
}

TEST(OptionParser, FormatListEndsTheOption) {
  std::string console;
  CONVERTER_SETTINGS s = Parse({"-F=?"}, &console);
  EXPECT_EQ(s.outputFormat, -1);
  EXPECT_TRUE(s.helpPrinted);
  EXPECT_TRUE(s.commandLineError.empty());
  EXPECT_NE(console.find("\n<<< Output Format List >>>\npdf - Acrobat PDF\n"), std::string::npos);
  EXPECT_NE(console.find("<<< End of Output Format List >>>\n\n"), std::string::npos);
}

TEST(OptionParser, PageSizeUnitsAndRaster) {
  RunTable({
      {{"-A=3"}, [](auto& s) { return s.paperSize == 9 && s.drawingSizeMode == 0; }, "A=3"},
      {{"-A3"}, [](auto& s) { return s.paperSize == 9 && s.drawingSizeMode == 1; }, "A3"},
      {{"-A=9999999999999"}, [](auto& s) { return s.paperSize == 2147483647; }, "A at the end of the range"},
      {{"-US=b"}, [](auto& s) { return s.paperSize == 0; }, "US=b case-sensitive"},
      {{"-US=B"}, [](auto& s) { return s.paperSize == 2; }, "US=B"},
      {{"-USB"}, [](auto& s) { return s.paperSize == 2; }, "USB"},
      {{"-ARCH_C"}, [](auto& s) { return s.paperSize == 14; }, "ARCH_C"},
      {{"-LEGALSIZE"}, [](auto& s) { return s.paperSize == 18; }, "LEGAL prefix"},
      {{"-DRAWSZ=5"}, [](auto& s) { return s.drawingSizeMode == 0; }, "DRAWSZ=5"},
      {{"-DINX"}, [](auto& s) { return s.paperSize == 0 && s.drawingSizeMode == 0; }, "DINX"},
      {{"-DIN"}, [](auto& s) { return s.drawingSizeMode == 1 && s.paperSize == 0; }, "DIN mode"},
      {{"-DIN3"}, [](auto& s) { return s.paperSize == 9; }, "DIN3"},
      {{"-UN=2"}, [](auto& s) { return s.inputUnits == 2; }, "UN=2"},
      {{"-UN=feet"}, [](auto& s) { return s.inputUnits == 2; }, "UN=feet"},
      {{"-UN=dm"}, [](auto& s) { return s.inputUnits == 0; }, "UN=dm"},
      {{"-UNIT=dm"}, [](auto& s) { return s.inputUnits == 7; }, "UNIT=dm"},
      {{"-UN=parsec"}, [](auto& s) { return s.inputUnits == 0; }, "UN=parsec"},
      {{"-HP"}, [](auto& s) { return s.precision == 0; }, "HP"},
      {{"-HP=ON"}, [](auto& s) { return s.precision == 1; }, "HP=ON"},
      {{"-PREC=high"}, [](auto& s) { return s.precision == 2; }, "PREC=high"},
      {{"-LOW", "-PREC=5"}, [](auto& s) { return s.precision == 0; }, "PREC=5 unchanged"},
      {{"-LOW", "-PREC=ON"}, [](auto& s) { return s.precision == 1; }, "PREC=ON"},
      {{"-DPI=?"}, [](auto& s) { return s.dpiGiven && s.dpi == 0; }, "DPI=?"},
      {{"-DPI=150.9"}, [](auto& s) { return s.dpiGiven && s.dpi == 150; }, "DPI=150.9"},
      {{"-RDPI=300"}, [](auto& s) { return s.dpi == 300; }, "RDPI"},
      {{"-SIZE=800"}, [](auto& s) { return s.width == 800 && s.height == 800; }, "SIZE"},
      {{"-WIDTH=40000"}, [](auto& s) { return s.width == 40000; }, "full 32-bit numbers"},
      {{"-RHT=70000"}, [](auto& s) { return s.height == 70000; }, "no 16-bit truncation"},
      {{"-LANDSCAPE"}, [](auto& s) { return s.orientation == 1; }, "LANDSCAPE"},
      {{"-MA=12"}, [](auto& s) { return s.margin == 12; }, "MA"},
      {{"-AU"}, [](auto& s) { return s.autoTrim; }, "AU"},
      {{"-M"}, [](auto& s) { return s.inputUnits == 8; }, "M"},
      {{"-IN"}, [](auto& s) { return s.inputUnits == 0; }, "IN is a two-letter name"},
  });
}

TEST(OptionParser, OrientationWarningPrintsOnce) {
  std::string console;
  CONVERTER_SETTINGS s = Parse({"-R=2", "-R=2"}, &console);
  EXPECT_EQ(s.orientation, -1);
  EXPECT_EQ(console, "Invalid parameter for Originatation: 2\n");
}

TEST(OptionParser, ColourLineAndHatch) {
  RunTable({
      {{"-B=7"}, [](auto& s) { return s.background == 7; }, "B=7"},
      {{"-B=white", "-B=0", "-B=white"}, [](auto& s) { return s.background == 255; }, "B=white"},
      {{"-BACKGROUND=Grey"}, [](auto& s) { return s.background == 254; }, "BAC head"},
      {{"-BGDX=1"}, [](auto& s) { return s.background == 1; }, "BGD head"},
      {{"-BA=1"}, [](auto& s) { return s.background == 255 && N(s.blankAttributes) == "1"; }, "BA is its own option"},
      {{"-B=purple"}, [](auto& s) { return s.background == 255; }, "unknown colour"},
      {{"-GREY"}, [](auto& s) { return s.colorMode == 2 && s.background == 255; }, "GREY"},
      {{"-BR"}, [](auto& s) { return s.brightnessGiven && s.brightness == 0.0; }, "BR"},
      {{"-LW"}, [](auto& s) { return s.lineWidthScale == 1.0; }, "LW no value"},
      {{"-LW=0.5"}, [](auto& s) { return s.lineWidthScale == 0.5; }, "LW=0.5"},
      {{"-ML=0.1,0.25"}, [](auto& s) { return s.minLineWidth == 0.25; }, "ML last item"},
      {{"-ML=0.1,0.2,0.25"}, [](auto& s) { return s.minLineWidth == 0.25; }, "ML last of three items"},
      {{"-lwmin=3,2,1.5"}, [](auto& s) { return s.minLineWidth == 1.5; }, "lwmin last of three items"},
      {{"-ML=,0.75"}, [](auto& s) { return s.minLineWidth == 0.0; }, "ML comma first is no item separator"},
      {{"-lwmin=ON"}, [](auto& s) { return s.minLineWidth == 1.0; }, "lwmin=ON"},
      {{"-SH=ANSI31", "-SOLIDHATCH"}, [](auto& s) { return N(s.solidHatch) == "ANSI31"; }, "SOLIDHATCH empty"},
      {{"-TOL=0.25"}, [](auto& s) { return s.toleranceGiven && s.tolerance == 0.25; }, "TOL"},
      {{"-PTC"}, [](auto& s) { return s.pointCircle == 1; }, "PTC"},
      {{"-QUANTIZE=8"}, [](auto& s) { return s.colorQuantization == 8; }, "QUANT prefix"},
      {{"-CTB=mono.ctb"}, [](auto& s) { return N(s.ctbFileName) == "mono.ctb"; }, "CTB"},
  });
}

TEST(OptionParser, ErrorLinesForMissingValues) {
  std::string console;
  Parse({"-MD", "-ML", "-lwmin", "-fsmin", "-WM_ANGLE"}, &console);
  EXPECT_EQ(console,
            "ERROR: No Value given for MD parameter\nERROR: No Value given for ML parameter\n"
            "ERROR: No Value given for LWMIN parameter\nERROR: No Value given for FS parameter\n"
            "ERROR: No Value given for WM_ANGLE parameter\n");
}

TEST(OptionParser, LayersBlocksAndViews) {
  RunTable({
      {{"-LAYERS_ON=A;B", "-LAYERS_OFF=C"},
       [](auto& s) { return N(s.layersOn) == "A;B" && s.layersOff.isEmpty(); },
       "on then off"},
      {{"-PART_ON=X", "-LAYERS_OFF=C"},
       [](auto& s) { return N(s.layersOff) == "C" && s.partialOn.isEmpty(); },
       "part on then off"},
      {{"-LAYERS_OFF=C", "-PART_OFF=X"}, [](auto& s) { return s.partialOff.isEmpty(); }, "off then part off"},
      {{"-HL=*all*"}, [](auto& s) { return s.handleAllLayers && s.handleLayers.isEmpty(); }, "HL=*all*"},
      {{"-HL=*all*", "-HL=Walls"},
       [](auto& s) { return !s.handleAllLayers && N(s.handleLayers) == "Walls"; },
       "HL=Walls"},
      {{"-BLOCKS=no"}, [](auto& s) { return !s.createBlocks; }, "BLOCKS=no"},
      {{"-BLOCKS=maybe"}, [](auto& s) { return s.createBlocks; }, "BLOCKS=maybe"},
      {{"-BLOCKS"}, [](auto& s) { return !s.createBlocks; }, "BLOCKS alone"},
      {{"-NOBLOCKS", "-BLOCKS=ON"}, [](auto& s) { return s.createBlocks; }, "BLOCKS=ON"},
      {{"-BATTR"}, [](auto& s) { return N(s.blankAttributes) == "**EMPTY**"; }, "BATTR"},
      {{"-VIEW"}, [](auto& s) { return N(s.viewName) == "0" && s.spaceMode == 13; }, "VIEW alone"},
      {{"-VIEW=Plan1"}, [](auto& s) { return N(s.viewName) == "Plan1" && s.spaceMode == 13; }, "VIEW=Plan1"},
      {{"-LAYOUT=On"}, [](auto& s) { return N(s.layoutName) == "On" && s.spaceMode == 12; }, "raw layout name"},
      {{"-LAYOUT=\"Sheet 1\""}, [](auto& s) { return N(s.layoutName) == "\"Sheet 1\""; }, "layout keeps quotes"},
      {{"-FIRSTSHEET"}, [](auto& s) { return N(s.viewName) == "*FIRSTLAYOUT*" && s.spaceMode == 10; }, "FIRSTSHEET"},
      {{"-UNIFIED"}, [](auto& s) { return s.unified && N(s.viewName) == "*BASIC*" && s.spaceMode == 9; }, "UNIFIED"},
      {{"-PAPER"}, [](auto& s) { return s.spaceMode == 2; }, "PAPER"},
      {{"-TG=NUM", "-TAG"}, [](auto& s) { return N(s.attributeName) == "NUM"; }, "TAG empty"},
      {{"-EXT", "-NOEXTENTS"}, [](auto& s) { return !s.zoomExtents; }, "NOEXTENTS"},
      {{"-IB=X;Y"}, [](auto& s) { return N(s.ignoreBlocks) == "X;Y"; }, "IB"},
  });
}

TEST(OptionParser, LayerRefusalsAreOnceOnlyMessages) {
  std::string console;
  Parse({"-PART_ON=X", "-LAYERS_OFF=C", "-LAYERS_ON=D", "-LAYERS_ON=E"}, &console);
  EXPECT_EQ(console,
            "Layers Off and Part On/Off are mutually exclusive, ignoring Part On/Off\n"
            "Layers Off and Layers On are mutually exclusive, ignoring second defined: Layers On\n");
}

TEST(OptionParser, TextLanguageAndFonts) {
  RunTable({
      {{"-LANGUAGE=Japanese"}, [](auto& s) { return s.unicodeLanguage == 3; }, "LANGUAGE"},
      {{"-LANG=ja"}, [](auto& s) { return s.unicodeLanguage == 3; }, "LANG head"},
      {{"-la"}, [](auto& s) { return s.listArea && s.unicodeLanguage == 0; }, "la is LA"},
      {{"-LANGUAGE=Hebrew"}, [](auto& s) { return s.unicodeLanguage == 5; }, "Hebrew"},
      {{"-LANGUAGE=Italian"}, [](auto& s) { return s.unicodeLanguage == 0; }, "Italian"},
      {{"-CH"}, [](auto& s) { return s.unicodeLanguage == 2; }, "CH"},
      {{"-KR"}, [](auto& s) { return s.unicodeLanguage == 4; }, "KR"},
      {{"-SP"}, [](auto& s) { return s.unicodeLanguage == 8; }, "SP"},
      {{"-FS"}, [](auto& s) { return s.minFontSize == 0.0; }, "FS alone"},
      {{"-fsmin=1,2.5"}, [](auto& s) { return s.minFontSize == 2.5; }, "fsmin last item"},
      {{"-fsmin=1,2,4.5"}, [](auto& s) { return s.minFontSize == 4.5; }, "fsmin last of three items"},
      {{"-FPATH=/usr/share/fonts"}, [](auto& s) { return N(s.fontPath) == "/usr/share/fonts/"; }, "FPATH"},
      {{"-FONT=Helvetica", "-DI=Oblique"},
       [](auto& s) { return N(s.defaultFont) == "Helvetica" && N(s.defaultItalicFont) == "Oblique"; },
       "fonts"},
      {{"-NOTS"}, [](auto& s) { return !s.GetTextScale(); }, "NOTS"},
      {{"-ST"}, [](auto& s) { return s.strokeText; }, "ST"},
  });
}

TEST(OptionParser, LandscapePassesTheLanguageHeadTestFirst) {
  std::string console;
  CONVERTER_SETTINGS s = Parse({"-LANDSCAPE"}, &console);
  EXPECT_EQ(s.orientation, 1);
  EXPECT_EQ(console, "Unrecognized Default Unicode Language\n");
}

TEST(OptionParser, PathsAndRunModes) {
  RunTable({
      {{"-OD=/tmp/dv-conva-out"}, [](auto& s) { return N(s.outputDirectory) == "/tmp/dv-conva-out/"; }, "OD"},
      {{"-XP=C:\\refs"}, [](auto& s) { return N(s.xrefPath) == "C:\\refs\\"; }, "XP"},
      {{"-XP=C:\\refs\\"}, [](auto& s) { return N(s.xrefPath) == "C:\\refs\\"; }, "XP kept"},
      {{"-csv"}, [](auto& s) { return s.csvOutput && s.csvFileName.isEmpty(); }, "csv"},
      {{"-csv=list.csv"}, [](auto& s) { return s.csvOutput && N(s.csvFileName) == "list.csv"; }, "csv=list.csv"},
      {{"-VORLAND=2"}, [](auto& s) { return s.presetMode == 2; }, "VORLAND=2"},
      {{"-VORLAND=24x36color"}, [](auto& s) { return s.presetMode == 2; }, "VORLAND word"},
      {{"-VRL=3", "-VORLAND=9"}, [](auto& s) { return s.presetMode == 0; }, "VORLAND=9"},
      {{"-TOOLTIPS"}, [](auto& s) { return s.toolTips; }, "TOOLTIPS"},
      {{"-TT"}, [](auto& s) { return s.toolTips; }, "TT"},
      {{"-PG=3"}, [](auto& s) { return s.pageNumber == 3; }, "PG"},
      {{"-NUI"}, [](auto& s) { return !s.uninitialiseSdk; }, "NUI"},
      {{"-VER=2013"}, [](auto& s) { return s.outputVersion == 2013; }, "VER"},
      {{"-REGEX=^A.*"}, [](auto& s) { return s.regex == "^A.*"; }, "REGEX"},
      {{"-redline=notes.pdf"}, [](auto& s) { return s.redline && N(s.redlineFile) == "notes.pdf"; }, "redline"},
      {{"-LOG=run.txt"}, [](auto& s) { return s.createLog && N(s.logFileName) == "run.txt"; }, "LOG"},
      {{"-WKSP=ws.txt"}, [](auto& s) { return N(s.workspaceFile) == "ws.txt"; }, "WKSP"},
      {{"-SPATH=/srv"}, [](auto& s) { return N(s.serverPath) == "/srv/"; }, "SPATH"},
      {{"-TLPOSTFIX=_x"}, [](auto&) { return CurrentRun().duplicatePostfix == "_x"; }, "TLPOSTFIX"},
      {{"-MYSQL"}, [](auto& s) { return s.mysqlMode; }, "MYSQL"},
  });
}

TEST(OptionParser, Watermark) {
  RunTable({
      {{"-WM_ANGLE=45d"}, [](auto& s) { return std::abs(s.watermarkAngle - 0.785385) < 1e-12; }, "45d"},
      {{"-WM_ANGLE=0.5"}, [](auto& s) { return s.watermarkAngle == 0.5; }, "0.5"},
      {{"-WM_ANGLE=d45"}, [](auto& s) { return s.watermarkAngle == 0.0; }, "d45"},
      {{"-WM_ANGLE=90D"}, [](auto& s) { return std::abs(s.watermarkAngle - 1.57077) < 1e-12; }, "90D"},
      {{"-WM_CONTENTS=SAMPLE"}, [](auto& s) { return N(s.watermarkText) == "SAMPLE"; }, "WM_CONTENTS"},
      {{"-WM_CON=SAMPLE"}, [](auto& s) { return N(s.watermarkText) == "SAMPLE"; }, "WM_CON"},
      {{"-WM_COLOUR=1", "-WM_RGB=255,0,0"},
       [](auto& s) { return s.watermarkColor == 1 && s.watermarkRgb.empty(); },
       "rgb refused"},
      {{"-WM_RGB=255,0,0", "-WM_COLOR=3"},
       [](auto& s) { return s.watermarkColor == 3 && s.watermarkRgb.empty(); },
       "colour wins"},
      {{"-WM_SIZE"}, [](auto& s) { return s.watermarkHeight == 0.0; }, "WM_SIZE"},
      {{"-WM_HEIGHT=2.5"}, [](auto& s) { return s.watermarkHeight == 2.5; }, "WM_HEIGHT"},
      {{"-WM_X=10mm", "-WM_Y=5"}, [](auto& s) { return s.watermarkX == "10mm" && s.watermarkY == "5"; }, "WM_X/Y"},
      {{"-WM_FOO=1"}, [](auto& s) { return s.background == 255; }, "unknown WM_"},
  });
}

TEST(OptionParser, ConsoleOptions) {
  RunTable({
      {{"-VERBOSE"}, [](auto&) { return CurrentRun().verbose; }, "VERBOSE"},
      {{"-DEBUG"}, [](auto&) { return CurrentRun().debug; }, "DEBUG"},
      {{"-Q"}, [](auto& s) { return s.quiet == 1; }, "Q"},
      {{"-XYZ"}, [](auto& s) { return s.background == 255 && s.outputFormat == 1016; }, "unknown option"},
  });
}

TEST(OptionParser, HistoryPrintsItsWholeTextAndTheRunGoesOn) {
  std::string console;
  CONVERTER_SETTINGS s = Parse({"-HISTORY", "-B=3"}, &console);
  EXPECT_EQ(s.background, 3);
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 205);
  EXPECT_EQ(console.rfind(std::string(25, ' ') + "Program History\n", 0), 0u);
  EXPECT_NE(console.find("1.00      Initial Release of Drafvane 2023"), std::string::npos);
}

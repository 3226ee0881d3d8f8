#include <gtest/gtest.h>

#include "converter/ConsoleOutput.h"
#include "converter/Converter.h"
#include "converter/ProgramEntry.h"
#include "converter/RunContext.h"

namespace {
std::string N(const OdString& s) {
  return ToUtf8(s);
}
OdString W(const std::string& s) {
  return FromUtf8(s);
}
}  // namespace

TEST(HandOver, UnitsChooseTheSheetFamily) {
  struct Case {
    int units, mode, expectedMode;
    double factor;
  } cases[] = {{5, 0, 1, 25.4},       {6, 0, 1, 2.54},       {8, 0, 1, 0.254}, {7, 0, 0, 0.0254},
               {2, 1, 0, 1.0 / 12.0}, {3, 1, 0, 1.0 / 36.0}, {0, 1, 1, 1.0},   {1, 2, 2, 1.0}};
  for (const auto& c : cases) {
    CONVERTER_SETTINGS s;
    s.inputUnits = c.units;
    s.drawingSizeMode = c.mode;
    Converter conv;
    HandOverSettings(conv, s, OdString());
    EXPECT_EQ(s.drawingSizeMode, c.expectedMode) << c.units;
    EXPECT_EQ(conv.paperMode, c.expectedMode) << c.units;
    EXPECT_EQ(conv.paperUnitsCode, c.units);
    EXPECT_DOUBLE_EQ(conv.paperUnitsPerInch, c.factor) << c.units;
  }
}

TEST(HandOver, ListsFontsAndSwitches) {
  CONVERTER_SETTINGS s;
  s.layersOff = W("A;B");
  s.rLayers = W("R");
  s.unicodeLanguage = 3;
  s.defaultFont = W("helvetica");
  s.outputVersion = 0;
  s.colorQuantization = 5;
  s.attributeName = W("NUM;AREA");
  s.colorMode = 2;
  Converter conv;
  conv.layersOffList = W("Z");
  HandOverSettings(conv, s, OdString());
  EXPECT_EQ(N(conv.layersOffList), "Z;A;B");
  EXPECT_EQ(conv.layersOffNames, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(conv.zoomToExtents);  // room layers alone do not zoom
  EXPECT_EQ(conv.fontName, "Yu Gothic");
  EXPECT_EQ(conv.outputVersion, 0);
  EXPECT_EQ(CurrentRun().colorQuantizationLevel, 5);
  EXPECT_EQ(N(CurrentRun().attributeNameText), "NUM;AREA");
  ASSERT_EQ(CurrentRun().attributeNames.size(), 2u);
  EXPECT_EQ(N(CurrentRun().attributeNames[1]), "AREA");
  EXPECT_TRUE(conv.greyscale);

  CONVERTER_SETTINGS t;
  t.rLayers = W("R");
  t.tLayers = W("T");
  t.defaultFont = W("helvetica");
  t.outputVersion = 2013;
  t.blockAttributes.add("Door", "", "W", "9");
  Converter conv2;
  HandOverSettings(conv2, t, OdString());
  EXPECT_TRUE(conv2.zoomToExtents);
  EXPECT_EQ(conv2.fontName, "HELVETICA");
  EXPECT_EQ(conv2.outputVersion, 2013);
}

TEST(ProgramEntry, ConverterLogFileName) {
  struct Case {
    std::string log, output, input, expected;
  } cases[] = {
      {"", "out.svg", "in.png", "out.log"},
      {"", "out", "in.png", "out.log"},
      {"", "dir.v2/out", "in.png", "dir.v2/out.log"},
      {"run.log", "out.svg", "in.png", "run.log"},
      {"", "", "in.png", "in.log"},
      {"", "plan.log", "in.png", "plan.log.log"},
  };
  for (const auto& c : cases) {
    CONVERTER_SETTINGS s;
    s.logFileName = W(c.log);
    s.outputFile = W(c.output);
    s.inputFile = W(c.input);
    EXPECT_EQ(N(ConverterLogFileName(s)), c.expected);
  }
}

TEST(ProgramEntry, FailedConversionsNeverExitWithZero) {
  EXPECT_EQ(FailureExitStatus(1), 1);
  EXPECT_EQ(FailureExitStatus(-666), -666);
  EXPECT_EQ(FailureExitStatus(-256), 1);
  EXPECT_EQ(FailureExitStatus(-1000), -1000);
  EXPECT_NE(FailureExitStatus(-1000) & 0xFF, 0);
}

TEST(ProgramEntry, RecalculateExtents) {
  DrawingExtents e{0, 0, 0, 100, 50, 0};
  EXPECT_TRUE(RecalculateExtents(e, 10, 10, 0, 20, 20, 0, 5, 10, 0, 20, 25, 0));
  EXPECT_DOUBLE_EQ(e.minX, -50);
  EXPECT_DOUBLE_EQ(e.minY, 0);
  EXPECT_DOUBLE_EQ(e.maxX, 100);
  EXPECT_DOUBLE_EQ(e.maxY, 75);

  DrawingExtents inside{0, 0, 3, 100, 50, 4};
  EXPECT_TRUE(RecalculateExtents(inside, 10, 10, 0, 20, 20, 0, 12, 12, 0, 18, 18, 0));
  EXPECT_DOUBLE_EQ(inside.maxX, 100);
  EXPECT_EQ(inside.minZ, 0);
  EXPECT_EQ(inside.maxZ, 0);

  CurrentRun().printedMessages.clear();
  DrawingExtents bad{10, 0, 0, 5, 50, 0};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RecalculateExtents(bad, 10, 10, 0, 20, 20, 0, 5, 10, 0, 20, 25, 0));
  EXPECT_FALSE(RecalculateExtents(bad, 10, 10, 0, 20, 20, 0, 5, 10, 0, 20, 25, 0));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to Recalculate DWG Extents\n");
  EXPECT_EQ(bad.minX, 10);
}

TEST(ProgramEntry, IgnoredBlockNames) {
  SetIgnoredBlockNames(W("A;B;;C"));
  EXPECT_EQ(CurrentRun().ignoredBlockNames, (std::vector<std::string>{"A", "B", "", "C"}));
}

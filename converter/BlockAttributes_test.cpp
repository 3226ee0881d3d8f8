#include "converter/BlockAttributes.h"

#include <gtest/gtest.h>

namespace {
struct Format {
  unsigned char redOffset, numRedBits, greenOffset, numGreenBits, blueOffset, numBlueBits, alphaOffset, numAlphaBits,
      bitsPerPixel;
};

OdString W(const char* text) {
  return FromUtf8(text);
}

void FillTable() {
  BlockAttributeTable().clear();
  BlockAttributeTable().push_back({"Door", {{W("NUMBER"), W("D12"), 1}, {W("WIDTH"), W("900"), 2}}});
  BlockAttributeTable().push_back({"DOOR", {{W("WIDTH"), W("700"), 5}}});
  BlockAttributeTable().push_back({"Empty", {}});
}
}  // namespace

TEST(BlockAttributes, LookupsIgnoreCaseAndTakeTheFirstRecord) {
  FillTable();
  std::string value = "unset";
  int number = -1;
  EXPECT_TRUE(findBlockAttribute("DOOR", "width", value, number));
  EXPECT_EQ(value, "900");
  EXPECT_EQ(number, 2);
  value = "unset";
  number = -1;
  EXPECT_TRUE(findBlockAttribute("DOOR", "height", value, number));
  EXPECT_EQ(value, "unset");
  EXPECT_EQ(number, -1);
  EXPECT_FALSE(findBlockAttribute("Window", "width", value, number));
  EXPECT_TRUE(findBlockAttribute("empty", "x", value, number));

  int count = 7;
  EXPECT_TRUE(countBlockAttributes("door", count));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(countBlockAttributes("Window", count));
  EXPECT_EQ(count, 0);

  BlockAttributeRecord copy;
  EXPECT_TRUE(copyBlockAttributes("dOOr", copy));
  EXPECT_EQ(copy.name, "Door");
  EXPECT_EQ(copy.entries.size(), 2u);
  copy.name = "kept";
  EXPECT_FALSE(copyBlockAttributes("Window", copy));
  EXPECT_EQ(copy.name, "kept");
  BlockAttributeTable().clear();
  EXPECT_FALSE(findBlockAttribute("Door", "width", value, number));
}

TEST(SharedHelpers, BoxFromCornersAndPixelFormats) {
  CornerBox2d box;
  box.setFromCorners(5, 1, 2, 4);
  EXPECT_EQ(box.minX, 2);
  EXPECT_EQ(box.minY, 1);
  EXPECT_EQ(box.maxX, 5);
  EXPECT_EQ(box.maxY, 4);
  EXPECT_EQ(box.pointCount, 2);

  Format rgba{0, 8, 8, 8, 16, 8, 24, 8, 32};
  Format bgr{16, 8, 8, 8, 0, 8, 0, 0, 24};
  Format rgb{0, 8, 8, 8, 16, 8, 0, 0, 24};
  Format bgra{16, 8, 8, 8, 0, 8, 24, 8, 32};
  Format bgrNoAlpha32{16, 8, 8, 8, 0, 8, 0, 0, 32};
  EXPECT_TRUE(isRgba(rgba));
  EXPECT_FALSE(isRgb(rgba));
  EXPECT_TRUE(isBgr(bgr));
  EXPECT_FALSE(isRgb(bgr));
  EXPECT_TRUE(isRgb(rgb));
  EXPECT_TRUE(isBgra(bgra));
  EXPECT_FALSE(isBgra(bgrNoAlpha32));
  EXPECT_FALSE(isBgr(bgrNoAlpha32));
}

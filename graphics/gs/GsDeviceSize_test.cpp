#include "graphics/gs/GsDeviceSize.h"

#include <gtest/gtest.h>

namespace {
class SizedDevice : public OdGsDeviceSizeOps {
public:
  using OdGsDeviceSizeOps::getSize;
  using OdGsDeviceSizeOps::onSize;
  void onSize(const OdGsDCRect& rect) override { m_rect = rect; }
  void getSize(OdGsDCRect& rect) const override {
    EXPECT_EQ(rect.m_min.x, 0);  // handed over cleared
    rect = m_rect;
  }
  OdGsDCRect m_rect;
};

TEST(GsDeviceSize, DoubleFormsRestOnIntegerForms) {
  SizedDevice device;
  device.onSize(OdGsDCRectDouble{2.5, -2.5, 2.4, -0.5});
  EXPECT_EQ(device.m_rect.m_min.x, 3);
  EXPECT_EQ(device.m_rect.m_min.y, -3);
  EXPECT_EQ(device.m_rect.m_max.x, 2);
  EXPECT_EQ(device.m_rect.m_max.y, -1);
  device.onSize(OdGsDCRectDouble{3e9, -3e9, 0.49, -0.49});
  EXPECT_EQ(device.m_rect.m_min.x, 2147483647);
  EXPECT_EQ(device.m_rect.m_min.y, -2147483647 - 1);
  EXPECT_EQ(device.m_rect.m_max.x, 0);
  EXPECT_EQ(device.m_rect.m_max.y, 0);

  device.m_rect.m_min.x = -7;
  OdGsDCRectDouble reported;
  device.getSize(reported);
  EXPECT_EQ(reported.minX, -7.0);
  EXPECT_EQ(reported.minY, -2147483648.0);
  EXPECT_EQ(reported.maxX, 0.0);
}
}  // namespace

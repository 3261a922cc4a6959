// Window placements: the bottom-left origin of the table against Qt's
// top-left one, and saving and applying them.
#include "gui/form_placement.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "core/core_state.h"
#include "tests/gui/window_test_support.h"

namespace {

// Converts each case to a frame and back again. The frame's top is the screen's top plus its
// height, less the stored bottom and height: for the desktop at -1280, 100 that is 100 + 1024 - 24
// - 300 = 800, and the left edge is -1280 + 20 = -1260.
TEST(FormPlacement, ConversionBetweenBottomLeftAndTopLeft) {
  struct Case {
    QRect screen;
    // The braces give left, bottom, width, height and the Maximised byte, with the bottom measured
    // upwards from the screen's lower edge. The way back does not compare the byte, as a rectangle
    // says nothing about it.
    FormPlacement stored;
    QRect frame;
  } cases[] = {
      // On a 1024 x 768 screen a window 200 high whose bottom is 100 above
      // the screen's bottom has its top 468 below the screen's top.
      {QRect(0, 0, 1024, 768), {10, 100, 300, 200, 0}, QRect(10, 468, 300, 200)},
      {QRect(0, 0, 1024, 768), {0, 0, 1024, 768, 0}, QRect(0, 0, 1024, 768)},
      {QRect(0, 0, 800, 600), {1, 1, 50, 40, 0}, QRect(1, 559, 50, 40)},
      // A desktop that does not begin at 0, 0.
      {QRect(-1280, 100, 2560, 1024), {20, 24, 400, 300, 0}, QRect(-1260, 800, 400, 300)},
      // A window partly below the screen: negative bottom.
      {QRect(0, 0, 1024, 768), {5, -50, 100, 100, 0}, QRect(5, 718, 100, 100)},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(PlacementToFrameGeometry(k.stored, k.screen), k.frame) << k.frame.y();
    const FormPlacement back = FrameGeometryToPlacement(k.frame, k.screen);
    EXPECT_EQ(back.Left, k.stored.Left);
    EXPECT_EQ(back.Bottom, k.stored.Bottom);
    EXPECT_EQ(back.Width, k.stored.Width);
    EXPECT_EQ(back.Height, k.stored.Height);
  }
}

// The bottom works out as 768 + 100000 - 10 = 100758 and is held at 32767, as are the left edge
// and the width. Simply cut to sixteen signed bits, 40000 would turn into -25536.
TEST(FormPlacement, NumbersOutsideSixteenBitsAreHeldToTheirRange) {
  const FormPlacement p = FrameGeometryToPlacement(QRect(40000, -100000, 70000, 10), QRect(0, 0, 1024, 768));
  EXPECT_EQ(p.Left, 32767);
  EXPECT_EQ(p.Bottom, 32767);
  EXPECT_EQ(p.Width, 32767);
  EXPECT_EQ(p.Height, 10);
}

class PlacementTest : public ::testing::Test {
 protected:
  PlacementTest() {
    TestApplication();
    InitCoreUnit(c);
  }
  Core c;
  // Handed to each save and restore, so the expected numbers do not depend on the screen the tests
  // run on.
  const QRect screen{0, 0, 1024, 768};
};

TEST_F(PlacementTest, SaveStoresTheFrameAndTheVisibleByte) {
  QWidget form;
  form.setGeometry(100, 150, 320, 240);
  SaveFormPlacement(c, &form, 3, screen);
  // Window numbers count from 1 and the table from 0, so window 3 has entry 2.
  const FormPlacement& entry = c.ProgramSettings.FormPlacementTable[2];
  EXPECT_EQ(entry.Left, form.frameGeometry().left());
  // QRect::bottom() is the last row inside the rectangle, top + height - 1, which is why one more
  // is taken off. A frame from 150 with height 240 has bottom() 389 and is stored as 378.
  EXPECT_EQ(entry.Bottom, 768 - form.frameGeometry().bottom() - 1);
  EXPECT_EQ(entry.Width, form.frameGeometry().width());
  EXPECT_EQ(entry.Height, form.frameGeometry().height());
  // Despite its name, the field takes whether the window is shown: 0 here, and 1 after show()
  // below.
  EXPECT_EQ(entry.Maximised, 0);  // not shown

  form.show();
  ProcessEventsFor(20);
  SaveFormPlacement(c, &form, 3, screen);
  EXPECT_EQ(c.ProgramSettings.FormPlacementTable[2].Maximised, 1);
}

TEST_F(PlacementTest, AMinimisedWindowKeepsItsLastNormalPlace) {
  QWidget form;
  form.setGeometry(100, 150, 320, 240);
  form.show();
  ProcessEventsFor(20);
  SaveFormPlacement(c, &form, 4, screen);
  // A copy and not a reference, because the second save writes to this same entry.
  const FormPlacement saved = c.ProgramSettings.FormPlacementTable[3];
  form.showMinimized();
  ProcessEventsFor(20);
  if (!form.isMinimized()) GTEST_SKIP() << "the platform does not minimise windows";
  SaveFormPlacement(c, &form, 4, screen);
  const FormPlacement& entry = c.ProgramSettings.FormPlacementTable[3];
  EXPECT_EQ(entry.Left, saved.Left);
  EXPECT_EQ(entry.Bottom, saved.Bottom);
  EXPECT_EQ(entry.Width, saved.Width);
  EXPECT_EQ(entry.Height, saved.Height);
  // The place stays as it was, but the byte goes to 0 as it does for a window that is not shown.
  EXPECT_EQ(entry.Maximised, 0);
}

TEST_F(PlacementTest, APlaceOutsideThePositiveRangeIsNotStored) {
  QWidget form;
  form.setGeometry(0, 150, 320, 240);  // left edge 0
  // Values that no save of this form would produce, so that any write to the entry can be noticed.
  // A refused place leaves the whole entry alone, the width as well as the left edge.
  c.ProgramSettings.FormPlacementTable[1] = {7, 8, 9, 10, 0};
  SaveFormPlacement(c, &form, 2, screen);
  EXPECT_EQ(c.ProgramSettings.FormPlacementTable[1].Left, 7);
  EXPECT_EQ(c.ProgramSettings.FormPlacementTable[1].Width, 9);
  // Window numbers outside 1 to 20 touch nothing.
  SaveFormPlacement(c, &form, 0, screen);
  SaveFormPlacement(c, &form, 21, screen);
  EXPECT_EQ(PlacementEntry(c, 0), nullptr);
  EXPECT_EQ(PlacementEntry(c, 21), nullptr);
  // The last valid number, 20, reaches index 19. The numbers just outside the range, 0 and 21,
  // give null.
  EXPECT_EQ(PlacementEntry(c, 20), &c.ProgramSettings.FormPlacementTable[19]);
}

TEST_F(PlacementTest, RestoreAppliesPositionAndSize) {
  c.ProgramSettings.FormPlacementTable[0] = {30, 100, 400, 300, 1};
  QWidget form;
  form.resize(200, 100);
  RestoreFormPlacement(c, &form, 1, screen);
  // The top follows from the stored numbers: 768 - 100 - 300 = 368.
  EXPECT_EQ(form.frameGeometry(), QRect(30, 368, 400, 300));
}

TEST_F(PlacementTest, RestoreGivesAFixedSizeFormOnlyItsPosition) {
  c.ProgramSettings.FormPlacementTable[6] = {30, 100, 400, 300, 1};
  QWidget form;
  form.setFixedSize(250, 120);
  RestoreFormPlacement(c, &form, 7, screen);
  EXPECT_EQ(form.size(), QSize(250, 120));
  // The top is worked out with the stored height of 300 and not with the form's own 120, which
  // would give 548.
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(30, 368));
}

// One unusable number is enough to leave the entire entry unused: all zeros, a width of 0, or a
// bottom of -1. The plain conversion does accept a negative bottom, so this refusal belongs to
// restoring.
TEST_F(PlacementTest, AnEntryNeverSavedLeavesTheFormAsItIs) {
  struct Case {
    FormPlacement stored;
  } cases[] = {{{0, 0, 0, 0, 0}}, {{30, 100, 0, 300, 0}}, {{30, -1, 400, 300, 0}}};
  for (const Case& k : cases) {
    c.ProgramSettings.FormPlacementTable[7] = k.stored;
    QWidget form;
    form.setGeometry(11, 12, 130, 140);
    RestoreFormPlacement(c, &form, 8, screen);
    EXPECT_EQ(form.geometry(), QRect(11, 12, 130, 140));
  }
}

}  // namespace

// The function keys of every window: which command message each key posts.
#include "gui/function_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QObject>

#include <utility>
#include <vector>

#include "core/core_state.h"
#include "gui/command_message.h"
#include "tests/gui/window_test_support.h"

namespace {

// Stands in for the window that receives the commands and records the code and argument of each
// message in the order of arrival.
class CommandSink : public QObject {
 public:
  std::vector<std::pair<int, int>> received;

 protected:
  bool event(QEvent* e) override {
    // Other events go on to QObject. The cast below relies on this test of the type.
    if (e->type() != kCommandMessage) return QObject::event(e);
    const auto* message = static_cast<CommandMessageEvent*>(e);
    received.emplace_back(message->Code(), message->Argument());
    return true;
  }
};

TEST(FunctionKeys, EachKeyPostsItsCommand) {
  TestApplication();
  struct Case {
    int key;
    bool projectOpen;
    // What the handler returns, which is separate from whether it posts. Without an open project
    // F3, F4, F5 and F9 are reported as handled and yet post nothing, so the key goes no further.
    bool handled;
    int posted;  // 0: nothing
  } cases[] = {
      {Qt::Key_F9, true, true, 4},     {Qt::Key_F9, false, true, 0},  // swallowed
      {Qt::Key_F3, true, true, 103},   {Qt::Key_F3, false, true, 0},
      {Qt::Key_F4, true, true, 104},   {Qt::Key_F4, false, true, 0},
      {Qt::Key_F5, true, true, 105},   {Qt::Key_F5, false, true, 0},
      {Qt::Key_F8, false, true, 108},  {Qt::Key_F6, false, true, 101},
      {Qt::Key_F11, false, true, 111}, {Qt::Key_F1, true, false, 0},
      {Qt::Key_F7, true, false, 0},    {Qt::Key_F10, true, false, 0},
      {Qt::Key_A, true, false, 0},
  };
  for (const Case& k : cases) {
    Core c;
    c.ProjectLoaded = k.projectOpen ? 1 : 0;
    CommandSink sink;
    EXPECT_EQ(FunctionKeyHandler(c, &sink, k.key), k.handled) << k.key;
    // The commands are posted and not sent, so the sink gets them once the event loop has run.
    ProcessEventsFor(5);
    if (k.posted == 0) {
      EXPECT_TRUE(sink.received.empty()) << k.key;
    } else {
      ASSERT_EQ(sink.received.size(), 1u) << k.key;
      EXPECT_EQ(sink.received[0], std::make_pair(k.posted, 0)) << k.key;
    }
  }
}

TEST(FunctionKeys, ContentsAndIndexClearBrowseWithCompile) {
  TestApplication();
  for (int key : {int(Qt::Key_F3), int(Qt::Key_F4)}) {
    Core c;
    c.ProjectLoaded = 1;
    c.BrowseWithCompile = 1;
    CommandSink sink;
    FunctionKeyHandler(c, &sink, key);
    // Read without running the event loop, so the handler itself has to clear the flag and not the
    // receiver of the message. F9 below leaves the flag set.
    EXPECT_EQ(c.BrowseWithCompile, 0);
  }
  Core c;
  c.ProjectLoaded = 1;
  c.BrowseWithCompile = 1;
  CommandSink sink;
  FunctionKeyHandler(c, &sink, Qt::Key_F9);
  EXPECT_EQ(c.BrowseWithCompile, 1);
}

// Covers both forms of the handler, the one with key and modifiers and the one with a Qt key
// event.
TEST(FunctionKeys, ModifiedKeysAreNotTheFunctionKeys) {
  TestApplication();
  Core c;
  c.ProjectLoaded = 1;
  CommandSink sink;
  EXPECT_FALSE(FunctionKeyHandler(c, &sink, Qt::Key_F9, Qt::ControlModifier));
  EXPECT_FALSE(FunctionKeyHandler(c, &sink, Qt::Key_F3, Qt::ShiftModifier));
  const QKeyEvent ctrlF8(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier);
  EXPECT_FALSE(FunctionKeyHandler(c, &sink, ctrlF8));
  // The keypad flag does not count as a modifier, unlike Ctrl and Shift, so this F8 is taken.
  const QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::KeypadModifier);
  EXPECT_TRUE(FunctionKeyHandler(c, &sink, f8));
  ProcessEventsFor(5);
  // One message from four calls: the three refused keys posted nothing.
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0].first, 108);
}

}  // namespace

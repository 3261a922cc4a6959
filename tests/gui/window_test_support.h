// Helpers for the tests of the window side: one application object for the
// whole test program, and waiting while the window thread handles events.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The application object lives from the first use to the end of the tests.
class TestApplicationEnvironment : public ::testing::Environment {
 public:
  QApplication& Get() {
    if (!app_) app_ = std::make_unique<QApplication>(argc_, argv_);
    return *app_;
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[12] = "quillo-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

inline TestApplicationEnvironment* const kTestApplication = static_cast<TestApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment));

inline QApplication& TestApplication() { return kTestApplication->Get(); }

// Handles events until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return true;
}

// Handles the events that are pending now and those they cause, for a while.
inline void ProcessEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

// A key pressed and released on `widget`, as the keyboard would send it.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Types `text` into `widget` character by character.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    const int key = ch.isLetterOrNumber() ? QChar(ch.toUpper()).unicode() : 0;
    PressKey(widget, key, Qt::NoModifier, QString(ch));
  }
}

// A double click on the middle of `widget`, as the mouse gives it: press,
// release, double click, release.
inline void DoubleClick(QWidget* widget) {
  const QPoint at = widget->rect().center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// The shown child of `parent` of type T (an item view's open line editor:
// a closed one may still wait for its deletion), or nullptr.
template <class T>
T* ShownChild(QObject* parent) {
  for (T* child : parent->findChildren<T*>())
    if (child->isVisible()) return child;
  return nullptr;
}

// The contents window (TForm3): the heading tree of the last finished run as
// an outline.  From a heading the author goes to its source line, to its
// page in the browser or to the page's HTML text.  Before any run, showing
// the window starts the analysis job; every finished run rebuilds it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;
class QTreeWidget;
class RunViews;
struct HeadingNode;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(RunViews& views, QWidget* parent = nullptr);

  // Rebuilds the outline from the last finished run, selecting the heading
  // before `ContentsTargetLine` (and showing it in the browser when
  // `ContentsShowInBrowser`); both are cleared afterwards.
  void CONTENTSAKTUALISIEREN();
  // Rebuilds the outline when another run became the last one since it was
  // built (nothing while it was never built).
  void FollowLastRun();
  // Opens the source at the selected heading.
  void AKTIVIEREEDITOR();
  // The captions and hints of the interface language (0 English, 1 German).
  void SetCaptions(int language);
  void AssignHints(int language);

  // Set by the editor before it asks for the contents: the line of the
  // joined source at its cursor, and whether the heading found there is to
  // be shown in the browser.
  std::int32_t ContentsTargetLine = 0;
  bool ContentsShowInBrowser = false;

  QTreeWidget* OUTLINE1 = nullptr;
  QPushButton* BUTTON3 = nullptr;  // Update
  QPushButton* BUTTON4 = nullptr;  // Close
  QPushButton* BUTTON5 = nullptr;  // go to source
  QPushButton* BUTTON6 = nullptr;  // go to html
  QPushButton* BUTTON7 = nullptr;  // html Ascii
  QPushButton* BUTTON8 = nullptr;  // ?

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Each time the window is shown: without contents the analysis job.
  void FORM3ONSETUPSHOW();
  // The selected heading of the last run, or none (an outline older than
  // the last run is rebuilt first, without a choice).
  const HeadingNode* CurrentHeading();
  // The same; without one the error dialog.
  const HeadingNode* ChosenHeading();

  RunViews& views_;
  std::vector<const HeadingNode*> nodes_;  // by outline item
  std::uint64_t builtFrom_ = 0;
  bool built_ = false;
};

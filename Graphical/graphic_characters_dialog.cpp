/*
 * Lets the user pick one line from a list in a modal dialog and returns its row number. The
 * constructor builds the list and the buttons, and ChooseGraphicCharacter refills the list for
 * each call, runs the dialog and reads the selection back. Closing posts a message to the main
 * window through done.
 */
#include "Graphical/graphic_characters_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Graphical/character_drawing.h"
#include "Graphical/form_captions.h"
#include "gui/command_message.h"
#include "gui/message_dialogs.h"

namespace {

constexpr int kWindowNumber = 9;

const CaptionRow kCaptions[] = {
    {"BUTTON1", "OK", nullptr, nullptr, nullptr},
    {"BUTTON2", "?", nullptr, nullptr, nullptr},
};

}  // namespace

TForm9::TForm9(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm9"));
  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  BUTTON1 = NamedButton(this, "BUTTON1");
  // NamedButton turns autoDefault off, so OK must be made the default explicitly to answer Enter.
  BUTTON1->setDefault(true);
  BUTTON2 = NamedButton(this, "BUTTON2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUTTON2);
  buttons->addStretch(1);
  buttons->addWidget(BUTTON1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LISTBOX1, 1);
  layout->addLayout(buttons);
  resize(380, 260);
  connect(BUTTON1, &QPushButton::clicked, this, &QDialog::accept);
  connect(LISTBOX1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(BUTTON2, &QPushButton::clicked, this, [this] {
    if (ShowDocumentation) ShowDocumentation(TopicOf(HelpTopic::GraphicCharacters));
  });
  // The captions are applied by object name, so this has to follow the making of the buttons.
  SetCaptions(0);
  AssignHints(0);
}

void TForm9::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm9::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

// QDialog's accept and reject both end here, so one override reports either way of closing.
void TForm9::done(int result) {
  QDialog::done(result);
  if (mainWindow_ != nullptr) PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
}

std::optional<int> ChooseGraphicCharacter(TForm9& dialog, const QString& caption,
                                          const std::vector<std::string>& items) {
  dialog.setWindowTitle(caption);
  dialog.LISTBOX1->clear();
  for (const std::string& item : items) dialog.LISTBOX1->addItem(VisibleCharacters(item));
  // Without a current row, OK pressed before a choice returns nothing instead of row 0.
  dialog.LISTBOX1->setCurrentRow(-1);
  if (ShowModalReturning(&dialog, kWindowNumber) != QDialog::Accepted) return std::nullopt;
  const int row = dialog.LISTBOX1->currentRow();
  // A list can have a current row that is not selected, so both are checked.
  if (row < 0 || dialog.LISTBOX1->currentItem() == nullptr || !dialog.LISTBOX1->currentItem()->isSelected())
    return std::nullopt;
  return row;
}

#include "Graphical/character_picker.h"

#include <QCloseEvent>

TForm5::TForm5(const Core& core, QWidget* mainWindow) : QDialog(mainWindow), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm5"));
}
void TForm5::BILDAUFBAU(const QString&) {}
void TForm5::LABELTEXT() {}
void TForm5::FORM5ONCOMMAND(int) {}
QPushButton* TForm5::GridButton(int) const { return nullptr; }
void TForm5::SetCaptions(int) {}
void TForm5::AssignHints(int) {}
void TForm5::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

std::optional<char> ChooseFontLetter(TForm5&, const QString&, char, const FontDefinitionArray&, bool) {
  return std::nullopt;
}
std::optional<char> ChooseCharacter(TForm5&, const QString&, char, const editor::CharacterOffer&, bool) {
  return std::nullopt;
}

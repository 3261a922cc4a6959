#include "Graphical/font_definition_dialog.h"

#include "Graphical/character_picker.h"

TForm6::TForm6(const Core& core, TForm5& picker, QWidget* mainWindow)
    : QDialog(mainWindow), core_(core), picker_(picker), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm6"));
}
void TForm6::BILDAUFBAU() {}
void TForm6::LESEBUTTONS() {}
void TForm6::SETZEBUTTONS() {}
void TForm6::SETSIZE() {}
void TForm6::FORM6ONCOMMAND(int) {}
QPushButton* TForm6::ColorButton(int, int) const { return nullptr; }
void TForm6::SetCaptions(int) {}
void TForm6::AssignHints(int) {}
void TForm6::done(int result) { QDialog::done(result); }

std::optional<std::string> EditFontDefinitionLine(TForm6&, const std::string&, const FontDefinitionArray&) {
  return std::nullopt;
}

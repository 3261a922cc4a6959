#include "Graphical/graphic_characters_dialog.h"

TForm9::TForm9(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm9"));
}
void TForm9::SetCaptions(int) {}
void TForm9::AssignHints(int) {}
void TForm9::done(int result) { QDialog::done(result); }

std::optional<int> ChooseGraphicCharacter(TForm9&, const QString&, const std::vector<std::string>&) {
  return std::nullopt;
}

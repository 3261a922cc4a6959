#include "Graphical/body_tag_dialog.h"

TForm12::TForm12(const Core& core, QWidget* mainWindow) : QDialog(mainWindow), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm12"));
}
void TForm12::LADEWERTE(const std::string&) {}
std::string TForm12::GESETZTEWERTE() const { return {}; }
void TForm12::SAMPLE() {}
void TForm12::SetTitleFor(BodyTagsFor) {}
void TForm12::SetCaptions(int) {}
void TForm12::AssignHints(int) {}
void TForm12::done(int result) { QDialog::done(result); }

std::optional<std::string> EditBodyTags(TForm12&, BodyTagsFor, const std::string&) { return std::nullopt; }

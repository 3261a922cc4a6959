/*
 * Builds the find or replace dialog from a set of search options and reads the controls back into
 * a new set. Texts go from the code page to Qt strings on the way in and back to code page 850 in
 * `Options()`. Both modes create the same controls, and find mode hides those for replacing, so
 * `Options()` can read each control without a null check.
 */
#include "editor/search_dialog_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/gui_reporter.h"
#include "platform/code_page_unicode.h"

namespace {

QString Text(bool german, const char* germanText, const char* englishText) {
  return FromCodePage(german ? germanText : englishText);
}

}  // namespace

SearchDialog::SearchDialog(const editor::SearchOptions& options, bool replace, bool german, QWidget* parent)
    : QDialog(parent), replace_(replace) {
  setObjectName(QStringLiteral("SearchDialog"));
  setWindowTitle(replace ? Text(german, "Austauschen", "Replace") : Text(german, "Suchen", "Find"));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  EDIT1 = new QLineEdit(FromCodePage(options.text), this);
  EDIT1->setObjectName(QStringLiteral("EDIT1"));
  EDIT1->setMinimumWidth(320);
  fields->addRow(Text(german, "Suchen nach:", "Find:"), EDIT1);
  EDIT2 = new QLineEdit(FromCodePage(options.replacement), this);
  EDIT2->setObjectName(QStringLiteral("EDIT2"));
  if (replace) fields->addRow(Text(german, "Ersetzen durch:", "Replace with:"), EDIT2);
  // In find mode the field is in no layout but is still a child of the dialog, so it would appear
  // with it unless hidden here.
  EDIT2->setVisible(replace);
  layout->addLayout(fields);
  auto box = [&](const char* name, const char* germanText, const char* englishText, bool checked) {
    auto* check = new QCheckBox(Text(german, germanText, englishText), this);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    layout->addWidget(check);
    return check;
  };
  CHECKBOX1 = box("CHECKBOX1", "Gro\xE1-/Kleinschreibung nicht beachten", "Ignore case", options.ignoreCase);
  CHECKBOX2 = box("CHECKBOX2", "Nur ganze W\x94rter", "Whole words only", options.wholeWords);
  // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
  // would become part of it.
  CHECKBOX3 = box("CHECKBOX3", "R\x81" "ckw\x84rts", "Backwards", options.backwards);
  // The box asks the opposite of `fromCursor`, so it is negated here and again in `Options()`.
  CHECKBOX4 = box("CHECKBOX4", "Vom Textanfang an", "From the start of the text", !options.fromCursor);
  CHECKBOX5 = box("CHECKBOX5", "Nur im markierten Block", "Only in the marked block", options.inBlock);
  CHECKBOX6 = box("CHECKBOX6", "Vor jedem Ersetzen fragen", "Ask before each replacement", options.ask);
  CHECKBOX7 = box("CHECKBOX7", "Alle ersetzen", "Replace all", options.all);
  // Hidden boxes keep the check marks they were given, which is why `Options()` combines them with
  // `replace_`.
  CHECKBOX6->setVisible(replace);
  CHECKBOX7->setVisible(replace);
  auto* buttons = new QDialogButtonBox(this);
  BUTTON1 = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  BUTTON1->setObjectName(QStringLiteral("BUTTON1"));
  BUTTON1->setDefault(true);
  BUTTON2 = buttons->addButton(Text(german, "Abbrechen", "Cancel"), QDialogButtonBox::RejectRole);
  BUTTON2->setObjectName(QStringLiteral("BUTTON2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // With the old search text selected, typing replaces it at once.
  EDIT1->selectAll();
  EDIT1->setFocus();
}

editor::SearchOptions SearchDialog::Options() const {
  editor::SearchOptions options;
  options.text = platform::Utf8ToCp850(EDIT1->text().toStdString());
  options.replacement = platform::Utf8ToCp850(EDIT2->text().toStdString());
  options.ignoreCase = CHECKBOX1->isChecked();
  options.wholeWords = CHECKBOX2->isChecked();
  options.backwards = CHECKBOX3->isChecked();
  options.fromCursor = !CHECKBOX4->isChecked();
  options.inBlock = CHECKBOX5->isChecked();
  // A find therefore reports neither asking nor replacing all, whatever options the dialog was
  // opened with.
  options.ask = replace_ && CHECKBOX6->isChecked();
  options.all = replace_ && CHECKBOX7->isChecked();
  return options;
}

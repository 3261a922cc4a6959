/*
 * Switches Qt's own texts through one translator, loaded at the first German request and then
 * kept, so that later changes of language only install or remove it.
 */
#include "gui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Owned by the application: it goes with it.
QTranslator* g_german = nullptr;

}  // namespace

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool UseQtGermanTexts(bool german) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object nothing can be installed: asking for English succeeds, asking
  // for German fails.
  if (app == nullptr) return !german;
  if (!german) {
    if (g_german != nullptr) QCoreApplication::removeTranslator(g_german);
    return true;
  }
  if (g_german == nullptr) {
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QtTranslationsFolder())) {
      delete translator;
      return false;
    }
    g_german = translator;
    // When the application deletes the translator the pointer is cleared, so a later call loads a
    // new one.
    QObject::connect(g_german, &QObject::destroyed, [] { g_german = nullptr; });
  }
  // Installing it again only moves it to the front.
  return QCoreApplication::installTranslator(g_german);
}

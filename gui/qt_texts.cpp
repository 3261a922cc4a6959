#include "gui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Owned by the application: it goes with it.
QTranslator* g_german = nullptr;
bool g_installed = false;

}  // namespace

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool UseQtGermanTexts(bool german) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return !german;
  if (!german) {
    if (g_german != nullptr) QCoreApplication::removeTranslator(g_german);
    g_installed = false;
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
    QObject::connect(g_german, &QObject::destroyed, [] {
      g_german = nullptr;
      g_installed = false;
    });
  }
  // Installing it again only moves it to the front.
  g_installed = QCoreApplication::installTranslator(g_german);
  return g_installed;
}

bool QtGermanTextsInUse() { return g_installed; }

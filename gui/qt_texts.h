// The texts that Qt's own dialogs and controls show (the buttons of message
// boxes, the file, colour and font dialogs, the context menus of text
// fields): Qt's English, or its German translation when the interface
// language is German.  The translation is the qtbase catalogue of Qt's
// translations folder (Debian package qt6-translations-l10n).
//
// Window thread only; the application object must exist.
#pragma once

#include <QString>

// Installs Qt's German texts when `german`, takes them out again otherwise.
// False only when German was asked for and the catalogue is not there (Qt's
// dialogs then stay English).
bool UseQtGermanTexts(bool german);

// The folder where the catalogue is looked for.
QString QtTranslationsFolder();

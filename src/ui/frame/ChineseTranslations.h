#pragma once
// Qt's own Chinese texts: the standard buttons (确定, 是, 否), the file
// dialog, the context menus of text fields. They come from the translation
// files of Qt's Chinese language package, loaded once at start.
class QCoreApplication;

// Installs Qt's Simplified Chinese translations into the application. False
// when they are not installed (scripts/setup installs qt6-translations-l10n).
bool UseChineseTranslations(QCoreApplication& app);

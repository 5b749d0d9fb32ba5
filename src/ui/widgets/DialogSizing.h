#pragma once
// Dialogs open large enough for their content: a dialog whose code gave it a
// size smaller than its layout asks for (long captions, wide fields, Qt's
// own longer translated texts) grows to that size, within the screen, the
// first time it shows. What the user resizes afterwards stays.
class QApplication;

void UseDialogSizing(QApplication& app);

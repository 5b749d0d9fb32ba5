#pragma once
// What every document screen does the same way, whatever its lines: the
// heading, the command buttons and the grid's popup entries by caption,
// paging through the stored documents of its kind ("首    张", "上一张",
// "下一张", "末    张"), the course of saving and of "取消审核", printing the
// stored document and "打印设计", and closing (the question when unsaved,
// the column settings kept, a tab given back). DocumentScreen (item lines
// over a DocumentDraft) and SettlementScreen (account lines of receipts and
// payments) are built on it and answer its hooks.
#include "core/inventory/DocumentPrintData.h"

#include <QDialog>
#include <QHash>
#include <QVector>
#include <functional>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QMenu;
class QPushButton;
class TGrid;

namespace cs {

struct DocumentFrameSetup {
    QString settingsName; // the grid's column settings ("字段设置"); empty: none
    QString savedMessage;
    QString postedMessage;
    QString closeQuestion;
    bool closeAfterSave = true; // false: the saved document stays on screen
};

class DocumentFrame : public QDialog {
    Q_OBJECT
public:
    DocumentFrame(const DocumentFrameSetup& frame, QWidget* parent);

    // Saves (and posts) what the screen shows; each command shows its own messages.
    bool save(bool post);
    // "取消审核" of the stored document; the screen closes once it is done.
    void unpost();
    void first();
    void prior();
    void next();
    void last();
    virtual void print();       // the stored document through its template
    virtual void designPrint(); // "打印设计" on the stored document's data

    virtual TGrid* grid() const = 0;
    virtual bool isModified() const = 0;
    // A command button or popup entry by caption; nullptr when the screen has none.
    QAbstractButton* button(const QString& caption) const { return buttons_.value(caption); }
    QAction* popupAction(const QString& caption) const { return popup_.value(caption); }
    // Enabled state of a command, whether a button or a popup entry.
    bool commandEnabled(const QString& caption) const;
    QMenu* popupMenu() const { return menu_; }

    void done(int result) override;

protected:
    // The hooks of the screens.
    virtual int storedId() const = 0; // 0: not stored yet
    // Refusals before storing, each with its message; false stops saving.
    virtual bool mayStore() = 0;
    // Stores (and posts) in one transaction; returns the ID. Runs inside runCommand.
    virtual int store(bool post) = 0;
    // Shows the document just stored and takes it into the pages.
    virtual void showSaved(int id) = 0;
    // After a successful save: the setup's message, and closing if it says so.
    virtual void afterSave(bool post);
    // Unposts stored document `id`, its right checked first. Runs inside runCommand.
    virtual void unpostStored(int id) = 0;
    // Shows the stored document paged to. Runs inside runCommand.
    virtual void turnTo(int id) = 0;
    virtual DocumentPrint storedPrint(int id) = 0;
    virtual QString printTemplateName() const = 0;
    // Refusals before printing beyond "请先保存单据!!!".
    virtual bool readyToPrint() { return true; }
    virtual bool asksBeforeClosing() const { return isModified(); }
    virtual void aboutToClose() {}

    // Building blocks.
    void addHeading(QBoxLayout* layout, const QString& text);
    QPushButton* addCommand(QBoxLayout* row, const QString& caption, std::function<void()> run);
    QAction* addPopup(const QString& caption, std::function<void()> run);
    // "首    张" … "末    张" in the popup.
    void addPagingEntries();
    // "字段设置" in the popup, when the setup names column settings.
    void addColumnSettingsEntry();
    // The popup opens on a right click in the grid.
    void attachPopup();
    // The documents paged through; the screen stands after the last.
    void setPages(QVector<int> ids);
    // Stands on document `id` when it is among the pages.
    void standOn(int id);
    void addPage(int id);
    void closeWithOk();
    const DocumentFrameSetup& frameSetup() const { return frame_; }

private:
    void moveTo(int index);

    DocumentFrameSetup frame_;
    QMenu* menu_ = nullptr;
    QHash<QString, QAbstractButton*> buttons_;
    QHash<QString, QAction*> popup_;
    QVector<int> pages_;
    int position_ = 0;
    bool closed_ = false;
};

} // namespace cs

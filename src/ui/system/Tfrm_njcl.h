#pragma once
// "年结处理": the account-set name, the new database's name and the backup
// file it is restored from (filled with the backup just written).
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrm_njcl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_njcl(const QString& backupFile, QWidget* parent = nullptr);

    QString accountSetName() const;
    QString databaseName() const;
    QString backupFile() const;

    QLineEdit* accountSetEdit() const { return accountSet_; }
    QLineEdit* databaseEdit() const { return database_; }
    QLineEdit* backupFileEdit() const { return backupFile_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* accountSet_;
    QLineEdit* database_;
    QLineEdit* backupFile_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

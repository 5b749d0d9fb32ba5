/*
 * Collects the three texts needed for the year-end step: the account-set name, the new database's
 * name and the backup file, which starts out as the path given to the constructor. 确定 accepts and
 * 取消 rejects without checking any field, so the caller reads the three trimmed values through the
 * accessors after exec.
 */
#include "ui/system/Tfrm_njcl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_njcl::Tfrm_njcl(const QString& backupFile, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("年结处理"));
    accountSet_ = new QLineEdit(this);
    database_ = new QLineEdit(this);
    backupFile_ = new QLineEdit(backupFile, this);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("账套名称："), accountSet_);
    fields->addRow(QStringLiteral("数据库名称："), database_);
    fields->addRow(QStringLiteral("原备份数据库："), backupFile_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    // Focus starts on the account-set name, because the backup field is usually already filled.
    accountSet_->setFocus();
}

// An all-blank field comes back as an empty string, and the caller has to deal with that.
QString Tfrm_njcl::accountSetName() const { return accountSet_->text().trimmed(); }

QString Tfrm_njcl::databaseName() const { return database_->text().trimmed(); }

QString Tfrm_njcl::backupFile() const { return backupFile_->text().trimmed(); }

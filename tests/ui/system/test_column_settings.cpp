// Column settings on a fresh SQLite company: a grid saved and applied again,
// a grid rebuilt from the rows, the dialog "设置字段" and the screen "自定义字段".
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/system/InputMethods.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "ui/system/Tfrm_szzd.h"
#include "ui/system/Tfrm_zdyzd.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Rows written under this operator name are the template that 自定义字段 copies to other operators.
const QString kTemplate = cs::kTemplateOperator; // "管理员", code "00"
const QString kZhang = QStringLiteral("张三");
const QString kLi = QStringLiteral("李四");
// In 自定义字段 the title label joins the operator's name and this screen's title, as in "李四 采购入库单".
const QString kReceipt = QStringLiteral("frm_rkdgl"); // first configurable screen, "采购入库单"

// The columns a grid starts with in these tests: only qty has tag 1 and a format, and code keeps
// the default readOnly, so the tests can see which built-in properties survive applying or loading
// settings.
QVector<GridColumn> builtInColumns()
{
    return {
        {.field = "code", .title = QStringLiteral("编号"), .width = 60},
        {.field = "name", .title = QStringLiteral("名称"), .width = 120, .readOnly = false},
        {.field = "qty", .title = QStringLiteral("数量"), .width = 70, .tag = 1, .readOnly = false, .format = "0.00"},
        {.field = "memo", .title = QStringLiteral("备注"), .width = 100, .readOnly = false},
    };
}

// One line per column: field|title|width|visible|tag|input method.
QStringList describe(const QVector<GridColumn>& columns)
{
    QStringList out;
    for (const GridColumn& c : columns)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(c.field, c.title).arg(c.width).arg(c.visible).arg(c.tag).arg(c.inputMethod);
    return out;
}

// One line per stored row, by position: field|caption|width|visible|ime.
QStringList stored(const QString& operatorName, const QString& screen)
{
    QStringList out;
    // Rows come in the order ReadColumnSettings returns them; the expected lists in the tests
    // follow the positions written.
    for (const cs::ColumnSetting& s : cs::ReadColumnSettings(Tdm::current(), operatorName, screen))
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(s.field, s.caption).arg(s.width).arg(s.visible).arg(s.ime);
    return out;
}

// Leaves position unset, for writeRows to assign; ime defaults to unmarked.
cs::ColumnSetting setting(const char* field, const QString& caption, int width, bool visible, bool ime = false)
{
    cs::ColumnSetting s;
    s.field = QString::fromLatin1(field);
    s.caption = caption;
    s.width = width;
    s.visible = visible;
    s.ime = ime;
    return s;
}

// Writes the rows with positions 0, 1, 2, … in the order given.
void writeRows(const QString& operatorName, const QString& screen, QVector<cs::ColumnSetting> rows)
{
    // Position i equals the row's index, so the order of the vector is the stored order.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].position = i;
    cs::WriteColumnSettings(Tdm::current(), operatorName, screen, rows);
}

void addOperator(const char* code, const QString& name)
{
    // Only code and name are set; the 自定义字段 screen lists operators by code, as the tests expect.
    cs::OperatorCard card;
    card.code = QString::fromLatin1(code);
    card.name = name;
    cs::SaveOperator(Tdm::current(), card);
}

QStringList columnTexts(TGrid* grid, int column)
{
    QStringList out;
    // One string per model row; a grid without rows gives an empty list.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

// As the system delivers a double click: a click, then the double click.
void doubleClickRow(TGrid* grid, int row)
{
    QTableView* v = grid->view();
    // The centre of the row's first cell, in viewport coordinates, because the mouse events go to
    // the viewport.
    const QPoint at = v->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
}

// Types into a text cell the way a user does: the first key opens the editor.
void typeInto(TGrid* grid, int row, int column, const QString& text)
{
    QTableView* v = grid->view();
    v->setFocus();
    v->setCurrentIndex(grid->model()->index(row, column));
    // The first character must be Latin-1 and text must not be empty; a printable key on the view
    // opens the cell editor, which then takes the focus.
    QTest::keyClick(v, text.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != v);
    // The rest goes to the open editor, which is left uncommitted, so tests can see whether
    // closing or saving commits it.
    QTest::keyClicks(editor, text.mid(1));
}

} // namespace

// Each test gets its own home directory, a new SQLite company database made current, a message
// recorder, the operator 张三 logged in and the input method "rime"; cleanup fails a test that
// produced messages it did not declare.
class TestColumnSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        // Pointing CANGSHU_HOME at a fresh directory keeps anything written under home from
        // reaching the next test.
        qputenv("CANGSHU_HOME", home_->path().toLocal8Bit());
        config_ = cs::test::NewCompanyDatabase(cs::Backend::Sqlite);
        dm_ = std::make_unique<Tdm>(config_);
        // Made current before any helper runs, because stored, writeRows and addOperator all go
        // through Tdm::current().
        Tdm::setCurrent(dm_.get());
        messages_ = std::make_unique<cs::test::MessageRecorder>();
        // Saving and the dialogs act for the session's operator, so rows saved without a name land
        // under 张三.
        cs::CurrentSession().operatorName = kZhang;
        // Columns marked for the input method get this name, which is why "rime" appears in the
        // expectations.
        cs::SetCurrentInputMethod(QStringLiteral("rime"));
    }

    void cleanup()
    {
        // Any recorded info fails the test unless it set expectMessages_; the joined messages are
        // printed on failure.
        QVERIFY2(messages_->infos.isEmpty() || expectMessages_, qPrintable(messages_->infos.join('\n')));
        expectMessages_ = false;
        messages_.reset();
        // Cleared before dm_ is destroyed, so the current pointer never outlives the connection.
        Tdm::setCurrent(nullptr);
        dm_.reset();
        cs::test::DropCompanyDatabase(config_);
    }

    void savedGridComesBackWhenApplied()
    {
        cs::DataSet ds;
        ds.setFields({"code", "name", "qty", "memo", "price"});
        ds.appendRow({"A1", QStringLiteral("螺丝"), 2, "x", 1.5});
        TGrid grid;
        grid.setColumns(builtInColumns());
        grid.setDataSet(&ds);
        // moveSection puts logical column 3, memo, first on screen, while resizeSection and
        // setSectionHidden address logical indexes, so name becomes 150 wide and code is hidden.
        QHeaderView* h = grid.view()->horizontalHeader();
        h->moveSection(3, 0);
        h->resizeSection(1, 150);
        h->setSectionHidden(0, true);

        // Saved in the order shown, not the order defined; price is in the data set but is no grid
        // column, so it gets no row.
        SaveColumnSettings(QStringLiteral("frm_xsdgl"), &grid);
        QCOMPARE(stored(kZhang, "frm_xsdgl"),
                 QStringList({
                     QStringLiteral("memo|备注|100|1|0"), QStringLiteral("code|编号|60|0|0"), QStringLiteral("name|名称|150|1|0"),
                     QStringLiteral("qty|数量|70|1|1"), // tag 1 is the input-method mark
                 }));

        // What "设置字段" might have changed since: a caption and a mark.
        QVector<cs::ColumnSetting> rows = cs::ReadColumnSettings(*dm_, kZhang, "frm_xsdgl");
        // Position 2 is name, after memo and code.
        rows[2].caption = QStringLiteral("品名");
        rows[2].ime = true;
        cs::UpdateColumnSettings(*dm_, {rows[2]});

        // The screen opens again with its built-in columns, and one the rows do not know.
        TGrid reopened;
        QVector<GridColumn> columns = builtInColumns();
        // price has no stored row; it is expected last, with its own title and width and shown.
        columns << GridColumn{.field = "price", .title = QStringLiteral("单价"), .width = 80};
        reopened.setColumns(columns);
        reopened.setDataSet(&ds);
        // Applying takes order, caption, width, visibility and marks from the rows, keeps the
        // built-in format and readOnly checked below, and gives marked columns tag 1 and the
        // current input method.
        ApplyColumnSettings(QStringLiteral("frm_xsdgl"), kZhang, &reopened);
        QCOMPARE(describe(reopened.columns()),
                 QStringList({
                     QStringLiteral("memo|备注|100|1|0|"),
                     QStringLiteral("code|编号|60|0|0|"),
                     QStringLiteral("name|品名|150|1|1|rime"),
                     QStringLiteral("qty|数量|70|1|1|rime"),
                     QStringLiteral("price|单价|80|1|0|"),
                 }));
        // Index 3 is qty after reordering, still carrying its built-in format.
        QCOMPARE(reopened.columns()[3].format, QStringLiteral("0.00"));
        QVERIFY(!reopened.columns()[2].readOnly);

        // The editor of a marked column carries the input method's name.
        reopened.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reopened));
        QTableView* v = reopened.view();
        const QModelIndex name = reopened.model()->index(0, 1);
        v->setCurrentIndex(name);
        // Opening the editor on name, which is now marked, checks it carries the ime property and
        // no Latin-only hint.
        v->edit(name);
        QWidget* editor = v->indexWidget(name);
        QVERIFY(editor);
        QCOMPARE(editor->property("ime").toString(), QStringLiteral("rime"));
        QVERIFY(!(editor->inputMethodHints() & Qt::ImhPreferLatin));
        // The first editor is committed so the next cell's editor can open.
        reopened.commitEdit();
        const QModelIndex memo = reopened.model()->index(0, 3);
        v->setCurrentIndex(memo);
        v->edit(memo);
        QVERIFY(v->indexWidget(memo));
        // memo is unmarked, so its editor has no ime property at all.
        QVERIFY(!v->indexWidget(memo)->property("ime").isValid());
    }

    void loadRebuildsOnlyWhenEveryColumnHasARow()
    {
        // All four fields have a row, in a new order, so loading rebuilds the columns.
        writeRows(kLi, "frm_wxsfhd",
                  {
                      setting("qty", QStringLiteral("件数"), 90, true),
                      setting("code", QStringLiteral("货号"), 70, false),
                      setting("memo", QStringLiteral("说明"), 110, true),
                      setting("name", QStringLiteral("品名"), 130, true),
                  });
        TGrid grid;
        grid.setColumns(builtInColumns());
        LoadColumnSettings(QStringLiteral("frm_wxsfhd"), kLi, &grid);
        QCOMPARE(describe(grid.columns()),
                 QStringList({
                     QStringLiteral("qty|件数|90|1|1|"),
                     QStringLiteral("code|货号|70|0|0|"),
                     QStringLiteral("memo|说明|110|1|0|"),
                     QStringLiteral("name|品名|130|1|0|"),
                 }));
        // The model's columns follow the rebuilt order: index 0 is qty with its format kept, index
        // 3 is name with its readOnly kept.
        QCOMPARE(grid.model()->columns()[0].format, QStringLiteral("0.00")); // the rebuilt order is the model's
        QVERIFY(!grid.model()->columns()[3].readOnly);

        // memo has no row, so three rows for four columns leave the grid exactly as built.
        writeRows(kLi, "frm_xsddhzb", {setting("qty", "a", 10, true), setting("code", "b", 10, true), setting("name", "c", 10, true)});
        TGrid other;
        other.setColumns(builtInColumns());
        LoadColumnSettings(QStringLiteral("frm_xsddhzb"), kLi, &other);
        QCOMPARE(describe(other.columns()), describe(builtInColumns()));
    }

    // Through the grid's context menu: the dialog, 保存, and the grid shows the result.
    void dialogSavesEveryEditAndTheGridFollows()
    {
        // memo is stored hidden and qty has no row, so the dialog lists three captions.
        writeRows(kZhang, kReceipt,
                  {
                      setting("code", QStringLiteral("编号"), 60, true),
                      setting("name", QStringLiteral("名称"), 120, true),
                      setting("memo", QStringLiteral("备注"), 100, false),
                  });
        TGrid grid;
        grid.setColumns(builtInColumns());
        QMenu menu;
        // The menu gets one action, which opens the dialog for kReceipt and applies the result to
        // this grid.
        AddColumnSettingsAction(&menu, kReceipt, &grid);
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(menu.actions()[0]->text(), QStringLiteral("字段设置"));

        QStringList titles, captions;
        // In the dialog's model, columns 0 to 3 are caption, width, shown and input-method mark;
        // the callback changes one of each, then leaves a caption typed but not committed.
        cs::test::OnModal<Tfrm_szzd>([&](Tfrm_szzd* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("设置字段"));
            cs::DataSetModel* m = dialog->grid()->model();
            for (int c = 0; c < m->columnCount(); ++c)
                titles << m->headerData(c, Qt::Horizontal).toString();
            captions = columnTexts(dialog->grid(), 0);
            QVERIFY(m->setData(m->index(1, 0), QStringLiteral("品名")));
            QVERIFY(m->setData(m->index(2, 1), QStringLiteral("90")));
            QVERIFY(m->setData(m->index(2, 2), Qt::Checked, Qt::CheckStateRole));
            QVERIFY(m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole));
            typeInto(dialog->grid(), 0, 0, QStringLiteral("SKU")); // still open when 保存 is pressed
            // 保存 commits the still-open editor first, as the stored SKU below proves, then closes
            // the dialog.
            dialog->saveButton()->click();
            QVERIFY(!dialog->isVisible());
        });
        menu.actions()[0]->trigger();

        QCOMPARE(titles, QStringList({"字段名称", "长度", "显示否", "是否控制输入法"}));
        QCOMPARE(captions, QStringList({"编号", "名称", "备注"}));
        QCOMPARE(stored(kZhang, kReceipt),
                 QStringList({
                     QStringLiteral("code|SKU|60|1|1"),
                     QStringLiteral("name|品名|120|1|0"),
                     QStringLiteral("memo|备注|90|1|0"),
                 }));
        // qty has no row, so it keeps its built-in place and tag yet gets no input method, while
        // code, now marked, gets "rime".
        QCOMPARE(describe(grid.columns()),
                 QStringList({
                     QStringLiteral("code|SKU|60|1|1|rime"),
                     QStringLiteral("name|品名|120|1|0|"),
                     QStringLiteral("qty|数量|70|1|1|"),
                     QStringLiteral("memo|备注|90|1|0|"),
                 }));
    }

    void dialogClosedOrFailingLeavesTheStoredRows()
    {
        writeRows(kZhang, kReceipt,
                  {setting("code", QStringLiteral("编号"), 60, true), setting("name", QStringLiteral("名称"), 120, true)});
        const QStringList before = stored(kZhang, kReceipt);

        cs::test::OnModal<Tfrm_szzd>([](Tfrm_szzd* dialog) {
            cs::DataSetModel* m = dialog->grid()->model();
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("改了")));
            QVERIFY(m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole));
            // Closing without 保存 discards the edits made in the model.
            dialog->closeButton()->click();
        });
        ShowColumnSettings(kReceipt);
        QCOMPARE(stored(kZhang, kReceipt), before);

        // One batch: when the second row cannot be written, the first is not written either.
        cs::Exec(*dm_,
                 QStringLiteral("create trigger t_boom before update on JC_FIELDSMC when new.BCH = 'boom'"
                                " begin select raise(abort, 'boom'); end"));
        // Constructed directly, so save() can be called and its result checked.
        Tfrm_szzd dialog(kReceipt, kZhang);
        dialog.show();
        cs::DataSetModel* m = dialog.grid()->model();
        QVERIFY(m->setData(m->index(0, 0), QStringLiteral("好")));
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("boom")));
        QVERIFY(!dialog.save());
        // Declares the expected error message to cleanup.
        expectMessages_ = true;
        QCOMPARE(messages_->infos.size(), 1);
        QVERIFY2(messages_->infos[0].startsWith(QStringLiteral("错误:")), qPrintable(messages_->infos[0]));
        // The first row's change is not stored either: the rows write as one batch.
        QCOMPARE(stored(kZhang, kReceipt), before);
        // After a failed save the dialog stays open with the edits still in its grid.
        QVERIFY(dialog.isVisible());
        QCOMPARE(columnTexts(dialog.grid(), 0), QStringList({"好", "boom"}));
    }

    void screenCopiesTheTemplateOnlyWhereItShould()
    {
        // Code "00" under another name: the template's rows are there, yet he gets no copy.
        cs::Exec(*dm_, QStringLiteral("update kh_yhyinfo set kh_xm = ? where kh_no = '00'"), {QStringLiteral("老板")});
        addOperator("01", kZhang);
        addOperator("02", kLi);
        writeRows(kTemplate, kReceipt,
                  {
                      setting("code", QStringLiteral("编号"), 60, true, true),
                      setting("name", QStringLiteral("名称"), 120, false),
                      setting("memo", QStringLiteral("备注"), 100, true, true),
                  });
        // 张三 already has one row for this screen; it must come through unchanged.
        writeRows(kZhang, kReceipt, {setting("code", QStringLiteral("我的编号"), 80, false, true)});
        const QStringList zhang = stored(kZhang, kReceipt);

        Tfrm_zdyzd screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(screen.windowTitle(), QStringLiteral("自定义字段"));
        // Listed by code: "00", "01", "02".
        QCOMPARE(columnTexts(screen.operatorGrid(), 1), QStringList({QStringLiteral("老板"), kZhang, kLi}));
        QCOMPARE(screen.operatorGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
        QCOMPARE(screen.screenGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("表单名称"));
        QCOMPARE(screen.settingsGrid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("选择"));
        // Opening shows the first operator's first screen.
        QCOMPARE(screen.titleLabel()->text(), QStringLiteral("老板 采购入库单"));
        // The first operator is code "00" under the name 老板, who has no rows under that name and
        // gets no copy.
        QCOMPARE(columnTexts(screen.settingsGrid(), 0), QStringList());

        struct Case {
            int operatorRow, screenRow;
            QString title;
            QStringList shown;
        };
        // Each case selects an operator row and then a screen row; the title shows which pair was
        // loaded.
        const Case cases[] = {
            {1, 0, QStringLiteral("张三 采购入库单"), {QStringLiteral("我的编号")}}, // has rows: no copy
            {2, 0, QStringLiteral("李四 采购入库单"), {"编号", "名称", "备注"}},     // none: the template's
            {2, 1, QStringLiteral("李四 销售单"), {}},                               // the template has none
            {0, 0, QStringLiteral("老板 采购入库单"), {}},                           // code "00"
        };
        for (const Case& c : cases) {
            doubleClickRow(screen.operatorGrid(), c.operatorRow);
            doubleClickRow(screen.screenGrid(), c.screenRow);
            QCOMPARE(screen.titleLabel()->text(), c.title);
            QCOMPARE(columnTexts(screen.settingsGrid(), 0), c.shown);
        }
        QCOMPARE(stored(kZhang, kReceipt), zhang);
        // 李四's copy keeps the template's order, captions, widths and visibility but drops every
        // input-method mark.
        QCOMPARE(stored(kLi, kReceipt),
                 QStringList({
                     QStringLiteral("code|编号|60|1|0"), // copies have no input-method mark
                     QStringLiteral("name|名称|120|0|0"),
                     QStringLiteral("memo|备注|100|1|0"),
                 }));
        // The second screen had no template rows, so nothing was copied for it.
        QVERIFY(stored(kLi, "frm_xsdgl").isEmpty());
        QVERIFY(stored(QStringLiteral("老板"), kReceipt).isEmpty());
    }

    void screenWritesEditsAndFetchesTheTemplateAgain()
    {
        addOperator("02", kLi);
        writeRows(kTemplate, kReceipt,
                  {
                      setting("code", QStringLiteral("编号"), 60, true, true),
                      setting("name", QStringLiteral("名称"), 120, false),
                  });

        Tfrm_zdyzd screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // Row 1 is 李四, as only codes "00" and "02" exist; opening his receipt screen copies the
        // template.
        doubleClickRow(screen.operatorGrid(), 1);
        QCOMPARE(screen.titleLabel()->text(), QStringLiteral("李四 采购入库单"));

        // Each committed edit is stored at once.
        cs::DataSetModel* m = screen.settingsGrid()->model();
        // Each setData is written at once, without a save step.
        QVERIFY(m->setData(m->index(0, 0), QStringLiteral("货号")));
        QVERIFY(m->setData(m->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(stored(kLi, kReceipt), QStringList({QStringLiteral("code|货号|60|1|0"), QStringLiteral("name|名称|120|1|0")}));

        // Marks 李四's name row behind the screen's back, to show the refetch drops the mark.
        QVector<cs::ColumnSetting> rows = cs::ReadColumnSettings(*dm_, kLi, kReceipt);
        rows[1].ime = true;
        cs::UpdateColumnSettings(*dm_, {rows[1]});
        // Refetching replaces 李四's rows with a new copy of the template, undoing his caption,
        // visibility and mark.
        screen.refetchButton()->click();
        QCOMPARE(stored(kLi, kReceipt), QStringList({QStringLiteral("code|编号|60|1|0"), QStringLiteral("name|名称|120|0|0")}));
        QCOMPARE(columnTexts(screen.settingsGrid(), 0), QStringList({"编号", "名称"}));

        // Code "00" keeps his rows, even edited ones.
        doubleClickRow(screen.operatorGrid(), 0);
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("品名")));
        const QStringList edited = stored(kTemplate, kReceipt);
        QCOMPARE(edited[1], QStringLiteral("name|品名|120|0|0"));
        // For code "00" refetching changes neither the stored rows nor the grid.
        screen.refetchButton()->click();
        QCOMPARE(stored(kTemplate, kReceipt), edited);
        QCOMPARE(columnTexts(screen.settingsGrid(), 0), QStringList({"编号", "品名"}));

        // A caption still being typed is stored when the screen closes.
        typeInto(screen.settingsGrid(), 0, 0, QStringLiteral("SKU"));
        screen.closeButton()->click();
        QVERIFY(!screen.isVisible());
        QCOMPARE(stored(kTemplate, kReceipt)[0], QStringLiteral("code|SKU|60|1|1"));
    }

    void screenWithoutConfigurableScreensShowsNothing()
    {
        // With the list of configurable screens emptied, no screen can be selected for the
        // operator.
        cs::Exec(*dm_, QStringLiteral("delete from SYS_BDINFO"));
        addOperator("02", kLi);
        writeRows(kTemplate, kReceipt, {setting("code", QStringLiteral("编号"), 60, true)});
        int shown = -1;
        QString title = QStringLiteral("unset");
        cs::test::OnModal<Tfrm_zdyzd>([&](Tfrm_zdyzd* screen) {
            doubleClickRow(screen->operatorGrid(), 1);
            screen->refetchButton()->click();
            shown = screen->settingsGrid()->model()->rowCount();
            title = screen->titleLabel()->text();
            screen->closeButton()->click();
        });
        // Shown modally, so the callback runs inside this call and the values are checked after it
        // returns.
        Tfrm_zdyzd::open(nullptr);
        QCOMPARE(shown, 0);
        QCOMPARE(title, QString());
        // Only the template's row remains: neither the double click nor the refetch copied
        // anything.
        QCOMPARE(cs::Scalar(*dm_, QStringLiteral("select count(*) from JC_FIELDSMC")).toInt(), 1);
    }

private:
    // Replaced in each init, so every test gets its own home directory.
    std::unique_ptr<QTemporaryDir> home_;
    // Kept for cleanup, which drops this database.
    cs::ConnectionConfig config_;
    std::unique_ptr<Tdm> dm_;
    std::unique_ptr<cs::test::MessageRecorder> messages_;
    // Set by a test that expects messages and reset in cleanup.
    bool expectMessages_ = false;
};

// QTEST_MAIN creates the application object that the grids, dialogs and focus handling need.
QTEST_MAIN(TestColumnSettings)
#include "test_column_settings.moc"

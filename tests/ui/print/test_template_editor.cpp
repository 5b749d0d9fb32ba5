// "打印设计" and the print preview: the editor shows the template with a live
// preview, a saved edit is the copy printing uses from then on, a broken text
// is never saved, "恢复默认" drops the copy, and the preview writes a PDF.
#include "core/db/Tdm.h"
#include "core/inventory/DocumentStore.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "print/TemplateFiles.h"
#include "support/MasterData.h"
#include "support/ModalDialog.h"
#include "support/PostedDocuments.h"
#include "support/ScreenCompany.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kName = QStringLiteral("销售单.rmf");

// The template every test works on. Cleanup deletes the edited copy for this name, so each test
// starts from the shipped text.
QStringList texts(const cs::RenderedReport& report)
{
    // Flattens every page's placed items into one list, in page order, so a test can look for a
    // caption without knowing its page or position. An empty report gives an empty list.
    QStringList out;
    for (const auto& page : report.pages)
        for (const cs::PlacedItem& item : page)
            out << item.text;
    return out;
}

QPushButton* button(QWidget* window, const QString& text)
{
    // Matches the exact label against every descendant button and returns nullptr when none
    // matches, so callers that click the result straight away rely on the label being present.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

cs::PrintData sample()
{
    // Only one variable is filled in, so the customer line shows this name while the other
    // placeholders are listed as missing in the editor status.
    cs::PrintData data;
    data.variables.insert(QStringLiteral("单位名称"), QStringLiteral("东方电器商场"));
    return data;
}

} // namespace

class TestTemplateEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    // Each test opens the company afresh, with no user logged in.
    void init() { company_.open(cs::test::ScreenCompany::Login::Nobody); }
    void cleanup()
    {
        // The asker is cleared first so that no lambda capturing a finished test's locals stays
        // installed. The edited copy is then removed so the next test reads the shipped template.
        cs::SetPdfFileAsker(nullptr);
        QFile::remove(cs::EditedTemplatePath(kName));
        company_.close();
    }

    void aSavedEditIsTheTemplatePrintingUsesFromThenOn()
    {
        cs::TemplateEditor editor(kName, sample());
        QCOMPARE(editor.editor()->toPlainText(), cs::ReadShippedTemplateText(kName));
        QVERIFY(texts(editor.previewed()).contains(QStringLiteral("销 售 单")));
        QVERIFY(texts(editor.previewed()).contains(QStringLiteral("客户：东方电器商场")));
        // Only the prefix is compared, because the rest of the status lists whichever fields
        // sample() leaves out.
        QVERIFY(editor.status().startsWith(QStringLiteral("共 1 页；数据中没有：")));

        // Typing a new caption redraws the preview after a pause.
        editor.editor()->setPlainText(editor.editor()->toPlainText().replace(QStringLiteral("销 售 单"), QStringLiteral("送 货 单")));
        QVERIFY(editor.isModified());
        // QTRY_VERIFY polls until the delayed redraw has happened, rather than checking once.
        QTRY_VERIFY(texts(editor.previewed()).contains(QStringLiteral("送 货 单")));

        QVERIFY(editor.save());
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("保存成功!!!"));
        QVERIFY(!editor.isModified());
        QVERIFY(QFile::exists(company_.home.filePath(QStringLiteral("templates/") + kName)));
        // After saving, the title marks the template as having an edited copy, even though nothing
        // is left unsaved.
        QVERIFY(editor.windowTitle().contains(QStringLiteral("（已修改）")));

        // A stored delivery now prints with the new caption, and its preview writes a PDF.
        const int id = delivery();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("送货单.pdf"));
        // This replaces the file dialog and returns the path inside the temporary directory.
        // QCOMPARE is wrapped in an inner void lambda because on failure it returns without a
        // value, which a lambda returning QString cannot do.
        cs::SetPdfFileAsker([&](QWidget*, const QString& suggested) {
            [&] { QCOMPARE(suggested, QStringLiteral("销售单.pdf")); }();
            return pdf;
        });
        QStringList printed;
        // While the preview dialog is up, the handler records its rendered texts and then clicks
        // the PDF button, which goes through the asker installed above.
        cs::test::OnModal<cs::ReportPreview>([&](cs::ReportPreview* preview) {
            printed = texts(preview->report());
            button(preview, QStringLiteral("保存为PDF"))->click();
        });
        QVERIFY(cs::PrintStoredDocument(nullptr, *company_.dm, id));
        QVERIFY(printed.contains(QStringLiteral("送 货 单")));
        QVERIFY(printed.contains(QStringLiteral("客户：东方电器商场")));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("已保存到 ") + pdf);
        QProcess text;
        // pdftotext writes the extracted text to standard output when given "-". NFKC
        // normalization folds compatibility character forms that extraction may produce, and
        // QVERIFY2 prints the extracted text on failure.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        QVERIFY2(read.contains(QStringLiteral("送 货 单")) && read.contains(QStringLiteral("XS001")), qPrintable(read));
    }

    void aTextThatDoesNotReadIsShownAndNeverSaved()
    {
        cs::TemplateEditor editor(kName, sample());
        editor.editor()->setPlainText(QStringLiteral("page A4\ntitle 20\n  text 0 0 100 10 | {单位名称"));
        editor.refresh();
        QCOMPARE(editor.status(), QStringLiteral("错误:打印模板 销售单.rmf 第 3 行：占位符缺少“}”"));
        // The preview keeps the last layout that read.
        QVERIFY(texts(editor.previewed()).contains(QStringLiteral("销 售 单")));
        QVERIFY(!editor.save());
        // A refused save reports the same error that the status shows.
        QCOMPARE(company_.messages->infos.last(), editor.status());
        QVERIFY(!cs::HasEditedTemplate(kName));
    }

    void restoreDefaultDropsTheCopyAndClosingAsksWhileUnsaved()
    {
        const QString shipped = cs::ReadShippedTemplateText(kName);
        // The copy is stored before the editor is built, so the editor loads it instead of the
        // shipped text. Empty print data is enough because only the text is checked.
        cs::SaveEditedTemplate(kName, shipped + QStringLiteral("# 本店格式\n"));
        cs::TemplateEditor editor(kName, {});
        QVERIFY(editor.editor()->toPlainText().endsWith(QStringLiteral("# 本店格式\n")));

        QVERIFY(!editor.restoreDefault()); // answered No: the copy stays
        QVERIFY(cs::HasEditedTemplate(kName));
        // One Yes answer is queued for the next confirmation question.
        company_.messages->answers = {true};
        QVERIFY(editor.restoreDefault());
        QVERIFY(!cs::HasEditedTemplate(kName));
        QCOMPARE(editor.editor()->toPlainText(), shipped);
        QVERIFY(!editor.isModified());

        editor.show();
        editor.editor()->appendPlainText(QStringLiteral("# x"));
        // Unsaved text makes closing ask first, and with no Yes queued the window stays open.
        button(&editor, QStringLiteral("关闭"))->click();
        QCOMPARE(company_.messages->questions.last(), QStringLiteral("还没保存，是否关闭"));
        QVERIFY(editor.isVisible());
        company_.messages->answers = {true};
        editor.close();
        QVERIFY(!editor.isVisible());
    }

    void aTemplateThatCannotBeReadIsReportedNotPrinted()
    {
        // An unknown template name and an unknown document id both return false and report an
        // error instead of printing.
        QVERIFY(!cs::PrintWithTemplate(nullptr, QStringLiteral("无此模板.rmf"), {}));
        QVERIFY(company_.messages->infos.last().startsWith(QStringLiteral("错误:无法读取打印模板 无此模板.rmf：找不到文件")));
        QVERIFY(!cs::PrintStoredDocument(nullptr, *company_.dm, 4711));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("错误:单据不存在"));
    }

private:
    int delivery()
    {
        // Builds a party, a warehouse and an item, then saves a one-line document numbered XS001
        // and returns its id. The line amount 16 is the quantity 2 times the price 8.
        Tdm& dm = *company_.dm;
        const int party = cs::test::NewParty(dm, QStringLiteral("东方电器商场"), QStringLiteral("K"));
        const int store = cs::test::NewWarehouse(dm, QStringLiteral("01"), QStringLiteral("总仓"));
        const cs::DocumentHeader h = cs::test::NewHeader(21, QDate(2024, 3, 5), party, store, QStringLiteral("XS001"));
        cs::DocumentLine line;
        line.itemId = cs::test::NewItem(dm, QStringLiteral("墙壁开关"), QStringLiteral("KG-86"));
        line.quantity = 2;
        line.price = 8;
        line.amount = 16;
        return cs::SaveDocument(dm, h, {line});
    }

    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestTemplateEditor)
#include "test_template_editor.moc"

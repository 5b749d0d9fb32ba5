// Every class named after the system's own tables and screens (TJC_WPINFO,
// Tdbjl, Tfrm_xsdgl, TForm1) has an entry in docs/glossary.md, so that a
// reader meets no abbreviation the glossary cannot explain. Our own pieces
// are English words (TransactionGuard, TemplateEditor) and need none.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString readSource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Classes defined at namespace level in the headers under src whose name is
// the T prefix before a kept name: capitals (TKP, TCK_PDDA, TGrid) or one
// lower-case abbreviation (Tdbjl, Tkh_yhyinfo, Tfrm_pdda).
QSet<QString> keptClassNames()
{
    static const QRegularExpression definition(
        QStringLiteral("^(?:class|struct)\\s+(T(?:[A-Z]\\w*|[a-z][a-z0-9_]*))\\s*(?:final\\b\\s*)?(?::(?!:)|\\{|$)"),
        QRegularExpression::MultilineOption);
    QSet<QString> names;
    QDirIterator files(QStringLiteral(CANGSHU_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        auto found = definition.globalMatch(readSource(files.next()));
        while (found.hasNext())
            names.insert(found.next().captured(1));
    }
    return names;
}

} // namespace

TEST(Glossary, ListsEveryClassNamedAfterTheSystem)
{
    const QString glossary = readSource(QStringLiteral(CANGSHU_SOURCE_DIR "/docs/glossary.md"));
    ASSERT_FALSE(glossary.isEmpty()) << "docs/glossary.md cannot be read";
    const QSet<QString> names = keptClassNames();
    // The scan itself must see the kinds of names it guards.
    for (const char* known : {"TForm1", "Tdm", "TJC_WPINFO", "Tkh_yhyinfo", "Tfrm_xsdgl"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    EXPECT_FALSE(names.contains(QStringLiteral("TransactionGuard")));

    QStringList missing;
    for (const QString& name : names)
        if (!glossary.contains(QLatin1Char('`') + name + QLatin1Char('`')))
            missing << name;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "not in docs/glossary.md: " << missing.join(QStringLiteral(", ")).toStdString();
}

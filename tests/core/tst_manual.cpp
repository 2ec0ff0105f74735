// The operator's manual the build puts beside the program: "软件帮助" opens it for any
// operator, and it stands alone in that folder and covers the main window's commands.
#include "core/mainform.h"
#include "tests/harness/program/programharness.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

// Stands in for the desktop's browser, so opening the page opens nothing.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestManual : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helpOpensThePageBesideTheProgram();
    void pageStandsAloneAndCoversTheMenus();

private:
    // The copy the build placed beside the program (tests are built into a sibling folder).
    static QString shippedManual()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/readme.htm"));
    }

    ProgramHarness *m_h = nullptr;
    PageCatcher m_catcher;
};

void TestManual::init()
{
    m_h = new ProgramHarness(false);
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
    m_catcher.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
}

void TestManual::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    delete m_h;
    m_h = nullptr;
}

void TestManual::helpOpensThePageBesideTheProgram()
{
    // An operator granted nothing: the help asks for no right.
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('王前台','abc')")));
    const QString page = QDir(m_h->programFolder()).filePath(QStringLiteral("readme.htm"));
    QVERIFY2(QFile::copy(shippedManual(), page), qPrintable(shippedManual()));
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("王前台"), QStringLiteral("abc")));
    QToolButton *help = mainForm->toolButton(QStringLiteral("ToolButton3"));
    QCOMPARE(help->text(), QStringLiteral("软件帮助"));

    help->click();
    QCOMPARE(m_catcher.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    QVERIFY(m_h->messages.isEmpty());

    QVERIFY(QFile::remove(page));
    help->click();
    QCOMPARE(m_catcher.opened.size(), 1);
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Error);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("操作手册不存在！\n") + QDir::toNativeSeparators(page));
}

void TestManual::pageStandsAloneAndCoversTheMenus()
{
    QFile file(shippedManual());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(shippedManual()));
    QXmlStreamReader xml(&file);
    QSet<QString> ids;
    QStringList anchors;
    QStringList sections;
    QString text;
    QString heading;
    bool inHeading = false;
    bool utf8 = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            const QXmlStreamAttributes a = xml.attributes();
            // Nothing fetched from elsewhere: the page is opened from the program folder alone.
            QVERIFY2(!QStringList({"script", "link", "img", "iframe", "object", "embed"}).contains(tag), qPrintable(tag));
            QVERIFY2(!a.hasAttribute(QStringLiteral("src")), qPrintable(tag));
            if (tag == QStringLiteral("meta") && a.value(QStringLiteral("charset")).compare(u"utf-8", Qt::CaseInsensitive) == 0)
                utf8 = true;
            if (a.hasAttribute(QStringLiteral("id")))
                ids.insert(a.value(QStringLiteral("id")).toString());
            if (a.hasAttribute(QStringLiteral("href")))
                anchors << a.value(QStringLiteral("href")).toString();
            if (tag == QStringLiteral("h2")) {
                inHeading = true;
                heading.clear();
            }
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("h2")) {
            inHeading = false;
            sections << heading;
        } else if (xml.isCharacters()) {
            text += xml.text();
            if (inHeading)
                heading += xml.text();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));
    QVERIFY(utf8);
    for (const QString &href : anchors)
        QVERIFY2(href.startsWith(u'#') && ids.contains(href.mid(1)), qPrintable(href));

    // A section per menu group, and every command of the menu and the toolbar explained.
    for (const QString &group : MenuGroups())
        QVERIFY2(sections.contains(group), qPrintable(group));
    for (const MainCommand &c : MainCommands()) {
        QVERIFY2(text.contains(c.name), qPrintable(c.name));
        QVERIFY2(text.contains(c.toolCaption), qPrintable(c.toolCaption));
    }
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"

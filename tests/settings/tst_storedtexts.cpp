// What the settings editors store for a field left empty or a list with nothing chosen:
// '' in the text columns, never Null (lists and reports match on '' and join texts).
#include "settingsfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Each data row presses a page button of the settings window, fills the editor that opens, saves,
// and then queries the table directly. init() seeds one building, one floor and one nursing level
// with non-empty texts, so that the modifying rows have something to clear and the adding rows can
// be told from them by row count.
class TestStoredTexts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete f; }

    void emptyTextsStoredAsEmpty_data();
    void emptyTextsStoredAsEmpty();

private:
    SettingsFixture *f = nullptr;
};

void TestStoredTexts::init()
{
    f = new SettingsFixture;
    f->building("A1", "松鹤楼");
    f->floor("A1", "F1", "一层");
    // Runs after building() and floor(), since an update before them would find no row to fill.
    f->harness->exec("update [楼宇信息] set [说明]='南院'");
    f->harness->exec("update [楼层信息] set [主管护工]='王护工',[说明]='朝南'");
    f->harness->exec("insert into [护理级别信息] values('一级护理',0,0,0,0,0,'半护理')");
}

void TestStoredTexts::emptyTextsStoredAsEmpty_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("typed"); // "field=text"; an empty text clears the field
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // Rows expected in the table after saving: 2 when a record joins a seeded one, 1 when a seeded
    // one is modified or the table began empty.
    QTest::addColumn<int>("rows");
    QTest::newRow("new building") << "BitBtn1" << "lyszForm" << QStringList{"Edit1=A2", "Edit2=翠柏楼"} << "楼宇信息"
                                  << QStringList{"说明"} << 2;
    // Edit3 held 南院 from init(), so this row shows that a cleared text is really written and not
    // skipped as unchanged.
    QTest::newRow("building remark cleared") << "BitBtn2" << "lyszForm" << QStringList{"Edit3="} << "楼宇信息"
                                             << QStringList{"说明"} << 1;
    QTest::newRow("new floor") << "BitBtn4" << "lcszForm" << QStringList{"Edit1=F2", "Edit2=二层"} << "楼层信息"
                               << QStringList{"主管护工", "说明"} << 2;
    QTest::newRow("floor texts cleared") << "BitBtn5" << "lcszForm" << QStringList{"Edit3=", "Edit4="} << "楼层信息"
                                         << QStringList{"主管护工", "说明"} << 1;
    // No room types or orientations in the dictionaries: nothing to choose.
    QTest::newRow("new room, empty dictionaries") << "BitBtn8" << "fjszForm" << QStringList{"Edit1=101"} << "房间信息"
                                                  << QStringList{"类型", "朝向", "说明"} << 1;
    QTest::newRow("new level") << "BitBtn13" << "hljbszForm" << QStringList{"Edit1=二级护理"} << "护理级别信息"
                               << QStringList{"说明"} << 2;
    QTest::newRow("level remark cleared") << "BitBtn14" << "hljbszForm" << QStringList{"Edit2="} << "护理级别信息"
                                          << QStringList{"说明"} << 1;
    QTest::newRow("initial fee") << "BitBtn16" << "csfyszForm" << QStringList{"Edit1=01", "Edit2=押金"} << "初始费用信息"
                                 << QStringList{"说明"} << 1;
    QTest::newRow("service fee") << "BitBtn19" << "tsfyszForm" << QStringList{"Edit1=01", "Edit2=理发"} << "特殊费用信息"
                                 << QStringList{"说明"} << 1;
    QTest::newRow("stage fee") << "BitBtn22" << "jdfyszForm" << QStringList{"Edit1=01", "Edit2=取暖费"} << "阶段费用信息"
                               << QStringList{"说明"} << 1;
}

void TestStoredTexts::emptyTextsStoredAsEmpty()
{
    QFETCH(QString, button);
    QFETCH(QString, editor);
    QFETCH(QStringList, typed);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    TxtszForm *w = f->open();
    // Set by the handler and checked after the click. It stays false if the editor never opened or
    // if the save was refused.
    bool closed = false;
    f->harness->onWindow(editor, [&](QDialog *d) {
        if (d == fjszForm)
            fjszForm->CheckBox1->setChecked(false);
        for (const QString &entry : typed) {
            // Splits at the first equals sign: "Edit2=押金" gives the field Edit2 and the text 押金,
            // and "Edit3=" gives Edit3 and an empty text.
            const qsizetype eq = entry.indexOf(u'=');
            auto *field = d->findChild<QLineEdit *>(entry.left(eq));
            QVERIFY2(field, qPrintable(entry));
            field->setText(entry.mid(eq + 1));
        }
        // The search starts at the editor, so this is the editor's own BitBtn1; the settings
        // window has another button of that name, which opens the building editor.
        d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        closed = !d->isVisible();
    });
    w->findChild<QPushButton *>(button)->click();
    QCOMPARE(f->messageTexts(), QStringList());
    QVERIFY(closed);
    const QString from = u'[' + table + u']';
    QCOMPARE(f->harness->count(from), rows);
    for (const QString &column : columns) {
        // Both checks are needed: the first rules out Null in the whole table, the second demands
        // at least one ''. It asks for more than zero because a seeded row may keep its text, as
        // 南院 does when a second building is added.
        QCOMPARE(f->harness->count(from, u'[' + column + QStringLiteral("] is null")), 0);
        QVERIFY(f->harness->count(from, u'[' + column + QStringLiteral("]=''")) > 0);
    }
}

QTEST_MAIN(TestStoredTexts)
#include "tst_storedtexts.moc"

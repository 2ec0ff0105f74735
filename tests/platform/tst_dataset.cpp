/*
 * Tests the data layer against a small SQLite file that is built anew for each test: reading,
 * moving, filtering, editing, batches, transactions and the model that feeds a grid. init makes
 * the file, collects message texts in m_errors and opens the database; cleanup undoes this. A
 * typical test opens a Dataset and then checks it against the expected rows, often with a plain
 * QSqlQuery on the same connection, which sees what is really stored and not what the dataset
 * holds in memory. Messages to the user are counted through m_errors, while warnings to the
 * programmer must be announced with QTest::ignoreMessage before the call that causes them.
 */
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/gridroles.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "tests/harness/harness.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Must equal the value makeFile stores in nurvo_meta, or init cannot open the file.
const QString kPassword = QStringLiteral("pw");

// A small database of our own: two tables and the stored database password.
QString makeFile(const QString &dir)
{
    const QString path = dir + QStringLiteral("/t.qvd");
    {
        // A connection of its own name, apart from the one Db uses. The block makes sure that db
        // and q are gone before removeDatabase is called below; Qt warns about a connection still
        // in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table nurvo_meta(key text primary key, value text)"));
        q.exec(QStringLiteral("insert into nurvo_meta values('db_password','pw')"));
        // Tests lean on these column rules: the automatic [编号] gives an appended row the number 5,
        // and [在职] refuses NULL yet fills in 0 when it is left out.
        q.exec(QStringLiteral("create table [人员]([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [姓名] TEXT, [金额] NUMERIC, [在职] BOOLEAN NOT NULL DEFAULT 0)"));
        // Numbers 1 to 4, amounts 10.5, 20, 30 and 40, on duty 1, 0, 1, 0. Two names carry the
        // characters %, _ and ', which mean something in SQL and must be matched as plain text.
        q.exec(QStringLiteral("insert into [人员]([姓名],[金额],[在职]) values('张三',10.5,1),('李四',20,0),('王_五%',30,1),('赵''六',40,0)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return path;
}

// The people read in batch mode, written back by their number.
void makeBatchOfPeople(Dataset &ds)
{
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    // [编号] is the key by which a changed row is found again when it is written back.
    ds.setUpdateTable(QStringLiteral("人员"), {QStringLiteral("编号")});
    ds.setBatchMode(true);
}
}

class TestDataset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusesWhatIsNotTheDatabase();
    void namedParametersAndCursor();
    void rowsHoldWhatTheDriverReads();
    void locate();
    void literalFilter_data();
    void literalFilter();
    void sqlConditionsKeepTheClientFilterRows_data();
    void sqlConditionsKeepTheClientFilterRows();
    void sqlConditionsLastUntilTheStatementChanges();
    void faultsOfTheCallerAreReported();
    void editsWrittenBackByKey();
    void refusedPostKeepsTheRow();
    void batchModeWritesOnlyOnApply();
    void longListKeepsItsRowsThroughABatch();
    void batchWaitsWhenTheTransactionCannotBegin();
    void transactionsAreAllOrNothing();
    void modelFollowsDataset();
    void refreshRowsPutsOneRowInPlace_data();
    void refreshRowsPutsOneRowInPlace();
    void reopenReplacesTheRowsInOneReset();
    void gridShowsAmountsAsMoneyDoes_data();
    void gridShowsAmountsAsMoneyDoes();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_path;
    // The texts shown to the user since init, in order. Several tests check the count, so one
    // message too many fails them as well.
    QStringList m_errors;
};

void TestDataset::initTestCase()
{
    // Set once for the whole run. From here on a test that provokes a warning has to announce it
    // first.
    Harness::failOnWarnings();
}

void TestDataset::init()
{
    m_dir = new QTemporaryDir;
    m_path = makeFile(m_dir->path());
    m_errors.clear();
    // Answers true to each message and keeps its text. It captures this, so cleanup takes it out
    // again.
    Messages::setScript([this](const Messages::Shown &s) {
        m_errors.append(s.text);
        return true;
    });
    // open returns an error text; an empty one means success.
    QCOMPARE(Db::open(m_path, kPassword), QString());
}

void TestDataset::cleanup()
{
    // The connection lets go of the file before the temporary directory is deleted with it.
    Db::close();
    Messages::setScript(nullptr);
    delete m_dir;
}

void TestDataset::refusesWhatIsNotTheDatabase()
{
    // init has already opened the good file; each refusal below has to leave nothing open.
    Db::close();
    const QString missing = m_dir->path() + QStringLiteral("/none.qvd");
    QString error = Db::open(missing, kPassword);
    QVERIFY(error.contains(QStringLiteral("none.qvd")));
    // SQLite by default creates a file that is not there, so a mistyped path would silently become
    // a new empty database.
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!Db::isOpen());

    const QString text = m_dir->path() + QStringLiteral("/text.qvd");
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // SQLite notices that a file is no database when it first reads from it, not when it opens it,
    // so open has to read something before it can report success.
    f.write("this is not a database file at all, just some words for the test");
    f.close();
    error = Db::open(text, kPassword);
    QVERIFY(error.contains(QStringLiteral("text.qvd")));
    QVERIFY(!Db::isOpen());

    // Differs from the stored password in case alone, and is still refused.
    error = Db::open(m_path, QStringLiteral("PW"));
    QVERIFY(error.contains(QStringLiteral("密码")));
    QVERIFY(!Db::isOpen());
    // After three refusals the right file and password still open.
    QCOMPARE(Db::open(m_path, kPassword), QString());
}

void TestDataset::namedParametersAndCursor()
{
    Dataset ds;
    // :low stands twice in the statement and is set once. With 20, 李四 passes the first test but
    // not the second (20 > 20), which leaves the rows with 30 and 40.
    ds.setSql(QStringLiteral("select * from [人员] where [金额]>=:low and ([姓名]=:n or [金额]>:low) order by [编号]"));
    ds.setParam(QStringLiteral("low"), 20);
    ds.setParam(QStringLiteral("n"), QStringLiteral("nobody"));
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 2);
    QCOMPARE(ds.fieldType(ds.fieldIndex(QStringLiteral("在职"))), int(QMetaType::Bool));
    QCOMPARE(ds.text(QStringLiteral("姓名")), QStringLiteral("王_五%"));
    QVERIFY(!ds.eof());
    ds.next();
    QCOMPARE(ds.text(QStringLiteral("姓名")), QStringLiteral("赵'六"));
    // Stepping past the last row sets eof but leaves the current row where it was, at 1.
    ds.next();
    QVERIFY(ds.eof());
    QCOMPARE(ds.currentRow(), 1);

    // An empty result still has its fields, so a grid shows its titles.
    ds.setParam(QStringLiteral("low"), 1000);
    // Opened again without a close; :n keeps the value it was given before the first open.
    QVERIFY(ds.open());
    QVERIFY(ds.isEmpty() && ds.eof());
    QCOMPARE(ds.fieldCount(), 4);
    // Reading a field that exists while there is no row gives an invalid value.
    QVERIFY(!ds.value(QStringLiteral("姓名")).isValid());

    // A look-up opens, reads the first row and closes again.
    ds.setSql(QStringLiteral("select [姓名] from [人员] where [金额]>:low order by [编号]"));
    // The look-up passes its own :low, and 15 makes 李四 with 20 the first row.
    QCOMPARE(ds.firstValue(QStringLiteral("姓名"), {{QStringLiteral("low"), 15}})->toString(), QStringLiteral("李四"));
    QVERIFY(!ds.isOpen());
    // Three outcomes are kept apart: true, false, and an empty optional when the statement failed.
    // 40 > 40 holds for nobody, so this is a plain false. firstValue likewise returns an optional
    // holding an invalid value when there is no row.
    QCOMPARE(ds.hasRows({{QStringLiteral("low"), 40}}), std::optional<bool>(false));
    QVERIFY(!ds.firstValue(QStringLiteral("姓名"), {{QStringLiteral("low"), 40}})->isValid());

    ds.setSql(QStringLiteral("select * from [没有这个表]"));
    // The failed look-up and the failed open each show one message, which makes the two counted
    // below.
    QCOMPARE(ds.hasRows(), std::optional<bool>());
    QVERIFY(!ds.open());
    QCOMPARE(m_errors.size(), 2);
    QVERIFY(!ds.isOpen());
}

void TestDataset::rowsHoldWhatTheDriverReads()
{
    // Every kind of stored value, also in columns whose declared type does not say it, and
    // on rows past the first.
    QSqlQuery make(Db::connection());
    // SQLite lets a value of another kind stay in a typed column, and the last column has no type
    // at all, so the declared type alone cannot tell how to read a value.
    QVERIFY(make.exec(QStringLiteral("create table [样本](i INTEGER, r REAL, t TEXT, b BLOB, y BOOLEAN, n NUMERIC, x)")));
    // The rows mix NULL, empty strings, an empty blob and text in number columns. The large
    // negative integer lies just beyond what a double can hold exactly, so reading it as a double
    // would change it.
    QVERIFY(make.exec(QStringLiteral(
        "insert into [样本] values(1, 2.675, '张三', x'00ff', 1, 3.5, 'a'), (null, null, null, null, null, null, null), "
        "('', '', '', x'', 0, '2020-06-01 00:00:00', 7), ('x', 'y', 12, 4.5, 'yes', 'z', 1.25), "
        "(-9007199254740993, -0.0, 'a\nb', 'text', 2, 10, x'41')")));
    // The computed column has no declared type to go by.
    const QString sql = QStringLiteral("select *, i + 0.5 as [算] from [样本]");
    Dataset ds;
    ds.setSql(sql);
    QVERIFY(ds.open());
    // The plain query is the yardstick: the dataset must hold the same type, null state and value
    // as the driver gives, field by field.
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    QVERIFY(q.exec(sql));
    QCOMPARE(ds.fieldCount(), q.record().count());
    int row = 0;
    for (; q.next(); ++row) {
        for (int c = 0; c < ds.fieldCount(); ++c) {
            const QVariant want = q.value(c), got = ds.value(row, c);
            QVERIFY2(got.metaType() == want.metaType() && got.isNull() == want.isNull() && got == want,
                     qPrintable(QStringLiteral("row %1 column %2: %3 %4 for %5 %6")
                                    .arg(row).arg(c).arg(got.metaType().name(), got.toString(), want.metaType().name(), want.toString())));
            // A null QString equals an empty one in a comparison, so the difference between them
            // needs a check of its own.
            QCOMPARE(got.toString().isNull(), want.toString().isNull());
        }
    }
    // Makes sure that the loop compared all five rows and did not end early.
    QCOMPARE(row, 5);
    QCOMPARE(ds.rowCount(), 5);
}

void TestDataset::locate()
{
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    QVERIFY(ds.open());
    QVERIFY(ds.locate(QStringLiteral("金额"), 30));
    QCOMPARE(ds.currentRow(), 2);
    // A search without a hit leaves the current row alone.
    QVERIFY(!ds.locate(QStringLiteral("姓名"), QStringLiteral("无此人")));
    QCOMPARE(ds.currentRow(), 2);
    // The row sought lies before the current one, so the search cannot merely run forward from
    // where the dataset stands.
    QVERIFY(ds.locate(QStringLiteral("姓名"), QStringLiteral("张三")));
    QCOMPARE(ds.currentRow(), 0);
}

void TestDataset::literalFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QStringList>("names");
    // As a LIKE wildcard a single % or _ would match all four names.
    QTest::newRow("percent is a character") << "%" << false << QStringList{"王_五%"};
    QTest::newRow("underscore is a character") << "_" << false << QStringList{"王_五%"};
    QTest::newRow("quote is a character") << "'" << false << QStringList{"赵'六"};
    QTest::newRow("substring") << "三" << false << QStringList{"张三"};
    QTest::newRow("empty text keeps all") << "" << false << QStringList{"张三", "李四", "王_五%", "赵'六"};
    // As a substring 张 would find 张三; an exact condition asks for the whole name.
    QTest::newRow("list choice is equality") << "张" << true << QStringList{};
}

void TestDataset::literalFilter()
{
    QFETCH(QString, text);
    QFETCH(bool, exact);
    QFETCH(QStringList, names);
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    QVERIFY(ds.open());
    ds.setFilter(Dataset::conditions({{QStringLiteral("姓名"), text, exact}}));
    QStringList got;
    // first, next and eof walk the filtered rows alone.
    for (ds.first(); !ds.eof(); ds.next())
        got.append(ds.text(QStringLiteral("姓名")));
    QCOMPARE(got, names);
    // A list re-read after a save keeps its filter; another statement does not.
    ds.close();
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), names.size());
    ds.clearFilter();
    // Clearing the filter brings all rows back without reading them again.
    QCOMPARE(ds.rowCount(), 4);
    ds.setFilter(Dataset::conditions({{QStringLiteral("姓名"), QStringLiteral("没有")}}));
    // The filter just set would hide everybody, so the four rows prove that a new statement drops
    // it.
    ds.setSql(QStringLiteral("select * from [人员]"));
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 4);
}

// Names a list condition must take literally, and the case rule shared by both sides:
// ASCII letters in either case, every other character as typed.
void TestDataset::sqlConditionsKeepTheClientFilterRows_data()
{
    QTest::addColumn<QList<Dataset::Condition>>("conditions");
    QTest::addColumn<QStringList>("names");
    // Builds the one condition on [姓名] that nearly all rows use.
    auto name = [](const char *text, bool exact = false) {
        return QList<Dataset::Condition>{{QStringLiteral("姓名"), QString::fromUtf8(text), exact}};
    };
    QTest::newRow("percent") << name("%") << QStringList{"王_五%"};
    QTest::newRow("underscore") << name("_") << QStringList{"王_五%"};
    QTest::newRow("single quote") << name("'") << QStringList{"赵'六"};
    QTest::newRow("double quote and star") << name("\"b*") << QStringList{"a\"b*c"};
    QTest::newRow("brackets") << name("[x]") << QStringList{"[x]"};
    QTest::newRow("Chinese") << name("三") << QStringList{"张三"};
    // The small b and the capital C match both the bc of Abc and the BC of ÄBC.
    QTest::newRow("ASCII in either case") << name("bC") << QStringList{"Abc", "ÄBC"};
    // ÄBC is there, but the case of Ä is not folded, so ä finds nothing. Both sides have to agree
    // on that, or the list would change with the side that filters.
    QTest::newRow("other letters as typed") << name("ä") << QStringList{};
    QTest::newRow("pasted SQL stays text") << name("x') or 1=1 --") << QStringList{};
    // The last, empty name is the row whose name is NULL. A plain LIKE would lose it, since NULL
    // matches no pattern.
    QTest::newRow("empty keeps all, NULL too") << name("")
                                               << QStringList{"张三", "李四", "王_五%", "赵'六", "a\"b*c", "[x]", "Abc", "ÄBC", ""};
    QTest::newRow("choice is equality") << name("张", true) << QStringList{};
    QTest::newRow("choice is case-sensitive") << name("abc", true) << QStringList{};
    QTest::newRow("empty choice is NULL") << name("", true) << QStringList{""};
    // The texts 10.5, 20, 30 and 40 contain a 0, while 1.5, 2, 3, 4 and 5 do not. Of those four,
    // 张三 and 王_五% have [在职] equal to 1.
    QTest::newRow("number as its text, with a second condition")
        << QList<Dataset::Condition>{{QStringLiteral("金额"), QStringLiteral("0"), false}, {QStringLiteral("在职"), QStringLiteral("1"), true}}
        << QStringList{"张三", "王_五%"};
}

void TestDataset::sqlConditionsKeepTheClientFilterRows()
{
    QFETCH(QList<Dataset::Condition>, conditions);
    QFETCH(QStringList, names);
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("insert into [人员]([姓名],[金额]) values('a\"b*c',1.5),('[x]',2),('Abc',3),('ÄBC',4),(null,5)")));
    // Puts each name in front of the ones before it, so the descending list comes out in the order
    // of the expected names.
    auto shown = [](Dataset &ds) {
        QStringList got;
        for (int r = 0; r < ds.rowCount(); ++r)
            got.prepend(ds.value(r, QStringLiteral("姓名")).toString());
        return got;
    };
    // Newest first, so that the order kept outside the conditions shows.
    const QString sql = QStringLiteral("select * from [人员] order by [编号] desc");
    Dataset client;
    client.setSql(sql);
    QVERIFY(client.open());
    // Noted before the filter is set. The statement with conditions must return these same fields,
    // with no helper column added.
    const QStringList fields = client.fieldNames();
    client.setFilter(Dataset::conditions(conditions));
    Dataset server;
    server.setSql(sql);
    // The same conditions given to the database instead of the rows in memory. They are set before
    // open, as they are part of the statement that is run.
    server.setSqlConditions(conditions);
    QVERIFY(server.open());
    QCOMPARE(shown(client), names);
    QCOMPARE(shown(server), names);
    QCOMPARE(server.fieldNames(), fields);
    QVERIFY(m_errors.isEmpty());
}

void TestDataset::sqlConditionsLastUntilTheStatementChanges()
{
    Dataset ds(QStringLiteral("ADOQ_ry"));
    // A comment, a line break, an order clause and a closing semicolon all have to survive the
    // conditions. Text simply added at the end would land after the semicolon.
    ds.setSql(QStringLiteral("select [姓名] from [人员] where [金额] > :low -- the ordered list\n order by [编号];"));
    ds.setParam(QStringLiteral("low"), 0);
    ds.setSqlConditions({{QStringLiteral("姓名"), QStringLiteral("'六")}});
    // The text sought is not written into the statement, so its quote cannot end a literal there.
    QVERIFY(!ds.effectiveSql().contains(QStringLiteral("六")));
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 1);
    ds.close();
    QVERIFY(ds.open());
    // The conditions and :low outlast a close, an open and a refresh.
    QVERIFY(ds.refresh());
    QCOMPARE(ds.text(QStringLiteral("姓名")), QStringLiteral("赵'六"));

    // Conditions on both sides must both hold.
    ds.setFilter(Dataset::conditions({{QStringLiteral("姓名"), QStringLiteral("三")}}));
    // The database returns 赵'六 alone, and the filter for 三 then hides him.
    QCOMPARE(ds.rowCount(), 0);
    ds.clearFilter();
    ds.clearSqlConditions();
    // Clearing the conditions changes the rows at the next read, hence the refresh.
    QVERIFY(ds.refresh());
    QCOMPARE(ds.rowCount(), 4);

    QTest::ignoreMessage(QtWarningMsg, "dataset ADOQ_ry: the condition field \"姓名] or [1\" is not a plain name; no condition applied");
    // The second field name tries to close the bracket early. One bad name discards the whole
    // list, the good condition on [金额] included, so a half-applied list is never shown.
    ds.setSqlConditions({{QStringLiteral("金额"), QStringLiteral("1")}, {QStringLiteral("姓名] or [1"), QStringLiteral("x")}});
    QVERIFY(ds.sqlConditions().isEmpty());

    ds.setSqlConditions({{QStringLiteral("姓名"), QStringLiteral("张")}});
    ds.setSql(QStringLiteral("select * from [人员]"));
    QVERIFY(ds.sqlConditions().isEmpty());
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 4);
}

void TestDataset::faultsOfTheCallerAreReported()
{
    Dataset ds(QStringLiteral("ADOQ_ry"));
    // A time inside a literal is no parameter; :low is one nobody set.
    ds.setSql(QStringLiteral("select '12:30' as [时间], * from [人员] where [金额] > ifnull(:low, 15) order by [编号]"));
    // The warning does not stop the open. The unset parameter counts as NULL, so ifnull supplies
    // 15 and the amounts 20, 30 and 40 pass.
    QTest::ignoreMessage(QtWarningMsg, "dataset ADOQ_ry: the parameter :low is not set");
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(ds.text(QStringLiteral("时间")), QStringLiteral("12:30"));

    QTest::ignoreMessage(QtWarningMsg, "dataset ADOQ_ry: no field 名字");
    QVERIFY(!ds.value(QStringLiteral("名字")).isValid());
    // Announced a second time because each ignoreMessage covers one warning.
    QTest::ignoreMessage(QtWarningMsg, "dataset ADOQ_ry: no field 名字");
    QVERIFY(!ds.setValue(QStringLiteral("名字"), QStringLiteral("x")));
    // setValue normally starts an edit; with an unknown field it must not, or the dataset would be
    // left editing a row nobody changed.
    QCOMPARE(ds.state(), Dataset::State::Browse);
    // Field names are found in any case, as the database finds them.
    QCOMPARE(ds.value(QStringLiteral("时间")), ds.value(QStringLiteral("时间")));
}

void TestDataset::editsWrittenBackByKey()
{
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    ds.setUpdateTable(QStringLiteral("人员"), {QStringLiteral("编号")});
    QVERIFY(ds.open());
    ds.next();
    // The second row, 李四. Outside batch mode post writes the change at once.
    QVERIFY(ds.edit());
    ds.setValue(QStringLiteral("金额"), 25.5);
    QVERIFY(ds.post());

    QVERIFY(ds.append());
    ds.setValue(QStringLiteral("姓名"), QStringLiteral("新人"));
    QVERIFY(ds.post());
    // The number was never set here: it comes from the database and is read back into the row
    // after the insert.
    QCOMPARE(ds.value(QStringLiteral("编号")).toInt(), 5);
    QCOMPARE(ds.value(QStringLiteral("在职")).toInt(), 0); // the column default applies

    ds.first();
    QVERIFY(ds.remove());
    QCOMPARE(ds.rowCount(), 4);

    // A second dataset reads from the database, so the result does not rest on the rows the first
    // one holds. 张三 is gone, 李四 is first with 25.5, and the new row is last.
    Dataset check;
    check.setSql(QStringLiteral("select [姓名],[金额] from [人员] order by [编号]"));
    QVERIFY(check.open());
    QCOMPARE(check.rowCount(), 4);
    QCOMPARE(check.value(0, 0).toString(), QStringLiteral("李四"));
    QCOMPARE(check.value(0, 1).toDouble(), 25.5);
    QCOMPARE(check.value(3, 0).toString(), QStringLiteral("新人"));
}

// The database refuses a NULL in [在职] and a second row of the same [编号].
void TestDataset::refusedPostKeepsTheRow()
{
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    ds.setUpdateTable(QStringLiteral("人员"), {QStringLiteral("编号")});
    QTableView view;
    bindGrid(&view, &ds);
    QVERIFY(ds.open());
    // setValue starts the edit by itself. The NULL is accepted in memory and refused when the row
    // is written.
    QVERIFY(ds.setValue(QStringLiteral("在职"), QVariant()));
    // Leaving an edited row posts it first. The move, the click in the grid, next and append are
    // each refused for that reason, which makes four messages.
    QVERIFY(!ds.setCurrentRow(1));
    view.setCurrentIndex(view.model()->index(2, 0));
    ds.next();
    QVERIFY(!ds.append());
    QCOMPARE(ds.currentRow(), 0);
    // The grid had already gone to row 2 and has to be brought back, or it would mark one row
    // while edits went to another.
    QCOMPARE(view.currentIndex().row(), 0);
    QCOMPARE(ds.state(), Dataset::State::Edit);
    // The next edit goes onto the same row, and once it can be written it is.
    ds.setValue(QStringLiteral("在职"), 0);
    ds.setValue(QStringLiteral("姓名"), QStringLiteral("张三丰"));
    // With a 0 in [在职] the same move now writes the row, new name included, and goes on to 李四.
    QVERIFY(ds.setCurrentRow(1));
    QCOMPARE(ds.value(0, QStringLiteral("姓名")).toString(), QStringLiteral("张三丰"));
    QCOMPARE(ds.text(QStringLiteral("姓名")), QStringLiteral("李四"));

    QVERIFY(ds.append());
    // Number 2 belongs to 李四, so this insert is the fifth refusal.
    ds.setValue(QStringLiteral("编号"), 2);
    QVERIFY(!ds.post());
    QCOMPARE(ds.state(), Dataset::State::Insert);
    // A row being inserted is not counted until it is posted, and the current row stays the one
    // from which append was called.
    QCOMPARE(ds.rowCount(), 4);
    QCOMPARE(ds.currentRow(), 1);
    ds.cancel();
    QCOMPARE(ds.text(QStringLiteral("姓名")), QStringLiteral("李四"));
    QCOMPARE(m_errors.size(), 5); // each refusal says why

    QSqlQuery q(Db::connection());
    // The ordered inner select fixes the order in which group_concat joins the rows. Just the
    // first row changed, and nothing of the refused insert was stored.
    QVERIFY(q.exec(QStringLiteral("select group_concat([姓名] || [在职], ',') from (select * from [人员] order by [编号])")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("张三丰0,李四0,王_五%1,赵'六0"));
}

void TestDataset::batchModeWritesOnlyOnApply()
{
    Dataset ds;
    makeBatchOfPeople(ds);
    QVERIFY(ds.open());
    ds.setValue(QStringLiteral("在职"), 0);
    // In batch mode post keeps the change in memory; nothing reaches the database before
    // applyUpdates.
    QVERIFY(ds.post());
    ds.next();
    ds.setValue(QStringLiteral("在职"), 1);
    QVERIFY(ds.post());
    QVERIFY(ds.hasPendingUpdates());

    // The stored [在职] of the four people as four digits, read past the dataset.
    auto onDuty = [] {
        QSqlQuery q(Db::connection());
        q.exec(QStringLiteral("select group_concat([在职],'') from (select [在职] from [人员] order by [编号])"));
        q.next();
        return q.value(0).toString();
    };
    // Still the original 1010, although two rows have been posted.
    QCOMPARE(onDuty(), QStringLiteral("1010"));
    // Gives the rows back the values they were read with and drops the pending changes.
    ds.cancelUpdates();
    QCOMPARE(ds.value(0, QStringLiteral("在职")).toInt(), 1);

    ds.first();
    ds.setValue(QStringLiteral("在职"), 0);
    ds.post();
    QVERIFY(ds.applyUpdates());
    QVERIFY(!ds.hasPendingUpdates());
    // The first digit alone has changed. The change of 李四, cancelled above, does not come back
    // with the later apply.
    QCOMPARE(onDuty(), QStringLiteral("0010"));
}

// More rows than the store keeps in one block, a removal that shifts them all, and a key
// changed in the batch: the row is found by the key it was read with.
void TestDataset::longListKeepsItsRowsThroughABatch()
{
    QSqlQuery q(Db::connection());
    // Numbers 5 to 2000 join the four people, so row r holds number r + 1.
    QVERIFY(q.exec(QStringLiteral("with recursive n(i) as (select 5 union all select i + 1 from n where i < 2000) "
                                  "insert into [人员]([编号],[姓名],[金额]) select i, 'p' || i, i from n")));
    Dataset ds;
    makeBatchOfPeople(ds);
    QVERIFY(ds.open());
    QCOMPARE(ds.rowCount(), 2000);
    QVERIFY(ds.setCurrentRow(1));
    QVERIFY(ds.remove());
    QCOMPARE(ds.rowCount(), 1999);
    // With number 2 removed, row r holds number r + 2 from row 1 on: 1023 gives 1025, 1024 gives
    // 1026 and 1998 gives 2000.
    QCOMPARE(ds.value(1023, QStringLiteral("编号")).toInt(), 1025);
    QCOMPARE(ds.value(1024, QStringLiteral("姓名")).toString(), QStringLiteral("p1026"));
    QCOMPARE(ds.value(1998, QStringLiteral("编号")).toInt(), 2000);
    // Row 1500 holds number 1502. The update has to look for 1502 and write 9000; looking for 9000
    // would find no row.
    QVERIFY(ds.setCurrentRow(1500));
    ds.setValue(QStringLiteral("编号"), 9000);
    QVERIFY(ds.post());
    QVERIFY(ds.applyUpdates());
    // One row fewer, nobody with number 2, and p1502 now under 9000.
    QVERIFY(q.exec(QStringLiteral("select count(*), sum([编号] = 2), max(case when [姓名] = 'p1502' then [编号] end) from [人员]")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1999);
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toInt(), 9000);
}

// Someone else's transaction holds the connection: the batch is refused with the one message
// of the failed BEGIN, no statement of its own after it, and stays pending for a later apply.
void TestDataset::batchWaitsWhenTheTransactionCannotBegin()
{
    Dataset ds;
    makeBatchOfPeople(ds);
    QVERIFY(ds.open());
    ds.first();
    ds.setValue(QStringLiteral("在职"), 0);
    QVERIFY(ds.post());
    QSqlQuery raw(Db::connection());
    // Begun on the connection the dataset uses. SQLite does not nest transactions, so the BEGIN of
    // applyUpdates fails.
    QVERIFY(raw.exec(QStringLiteral("BEGIN")));
    QVERIFY(!ds.applyUpdates());
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains(QStringLiteral("BEGIN")), qPrintable(m_errors.first()));
    // The change is kept for another try, and the apply after the COMMIT writes it without a new
    // message.
    QVERIFY(ds.hasPendingUpdates());
    QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    QVERIFY(ds.applyUpdates());
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(raw.exec(QStringLiteral("select [在职] from [人员] order by [编号] limit 1")) && raw.next());
    QCOMPARE(raw.value(0).toInt(), 0);
}

void TestDataset::transactionsAreAllOrNothing()
{
    // Counts the stored people; the name of each person does not matter here.
    auto names = [] {
        QSqlQuery q(Db::connection());
        q.exec(QStringLiteral("select count(*) from [人员]"));
        q.next();
        return q.value(0).toInt();
    };
    // Shared by all three cases, so the second one inserts with the parameter still set by the
    // first.
    Query change;
    {
        Transaction t;
        change.setSql(QStringLiteral("insert into [人员]([姓名]) values(:xm)"));
        change.setParam(QStringLiteral("xm"), QStringLiteral("甲"));
        QVERIFY(change.exec());
        // no commit: the destructor rolls back
    }
    QCOMPARE(names(), 4);
    {
        Transaction outer;
        QVERIFY(change.exec());
        {
            // An inner transaction that ends without a commit spoils the outer one: its commit
            // returns false, and the insert made before the inner one began is undone too.
            Transaction inner; // fails halfway
        }
        QVERIFY(!outer.commit());
    }
    QCOMPARE(names(), 4);
    {
        Transaction outer;
        change.setParam(QStringLiteral("xm"), QStringLiteral("乙"));
        QVERIFY(change.exec());
        // Both commit, the inner one first, so the insert stays and the destructors that follow
        // undo nothing: 4 + 1 = 5.
        Transaction inner;
        QVERIFY(inner.commit());
        QVERIFY(outer.commit());
    }
    QCOMPARE(names(), 5);
}

void TestDataset::modelFollowsDataset()
{
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] order by [编号]"));
    ds.setUpdateTable(QStringLiteral("人员"), {QStringLiteral("编号")});
    QTableView view;
    DatasetModel *model = bindGrid(&view, &ds);
    // Checks the model's signals against its contents at each change. It is attached before open,
    // so the first reset is covered as well.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ds.open());
    QCOMPARE(model->rowCount(), 4);
    // The user role of a header gives the field name.
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("姓名"));
    QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("10.50"));
    QCOMPARE(model->data(model->index(0, 3), GridRoles::FieldType).toInt(), int(QMetaType::Bool));

    view.setCurrentIndex(model->index(2, 1));
    // The grid moves the dataset, and the locate that follows moves the grid.
    QCOMPARE(ds.currentRow(), 2);
    ds.locate(QStringLiteral("姓名"), QStringLiteral("李四"));
    QCOMPARE(view.currentIndex().row(), 1);

    // Only the named columns take edits, and an edit is written at once.
    QVERIFY(!model->setData(model->index(1, 1), QStringLiteral("x")));
    // Editing is off by default; a column opens for edits when its field is named here.
    model->setEditableFields({QStringLiteral("金额")});
    QVERIFY(model->setData(model->index(1, 2), 99));
    QSqlQuery q(Db::connection());
    q.exec(QStringLiteral("select [金额] from [人员] where [姓名]='李四'"));
    q.next();
    QCOMPARE(q.value(0).toInt(), 99);

    ds.setFilter(Dataset::conditions({{QStringLiteral("姓名"), QStringLiteral("四")}}));
    QCOMPARE(model->rowCount(), 1);
    // Removing the one row the filter lets through leaves an empty list, although other people
    // remain in the table.
    ds.remove();
    QCOMPARE(model->rowCount(), 0);
    ds.close();
    QCOMPARE(model->columnCount(), 0);

    // Bound to another dataset, the grid no longer follows the first one.
    ds.clearFilter();
    QVERIFY(ds.open());
    Dataset other;
    other.setSql(QStringLiteral("select [姓名] from [人员] order by [编号] desc"));
    QVERIFY(other.open());
    DatasetModel *second = bindGrid(&view, &other);
    // If the first dataset were still bound, this click would move it to row 1, and the locate
    // below would pull the grid to row 0.
    view.setCurrentIndex(second->index(1, 0));
    ds.locate(QStringLiteral("姓名"), QStringLiteral("张三"));
    QCOMPARE(view.currentIndex().row(), 1);
    QCOMPARE(other.currentRow(), 1);
    QCOMPARE(ds.currentRow(), 0);
}

// One person's row read again: in place while the rows stay the same; whole, as a refresh,
// where a row came or went or the filter would now hide it.
void TestDataset::refreshRowsPutsOneRowInPlace_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("his amount changed") << "update [人员] set [金额]=99 where [姓名]='王_五%'" << false << true
                                        << QStringList{"李四", "王_五%", "赵'六"};
    // An amount of 1 falls below the limit of 20 the test sets, so the statement no longer returns
    // him.
    QTest::newRow("he left the statement's rows") << "update [人员] set [金额]=1 where [姓名]='王_五%'" << false << false
                                                  << QStringList{"李四", "赵'六"};
    // A second person of the same name gives two rows where one was held, so nothing can be put in
    // place.
    QTest::newRow("another row joined") << "insert into [人员]([姓名],[金额]) values('王_五%',50)" << false << false
                                        << QStringList{"李四", "王_五%", "王_五%", "赵'六"};
    // With the filter on [在职] he is the one row shown, and the change hides him.
    QTest::newRow("the filter now hides him") << "update [人员] set [在职]=0 where [姓名]='王_五%'" << true << false
                                              << QStringList{};
    QTest::newRow("the filter keeps him") << "update [人员] set [金额]=99 where [姓名]='王_五%'" << true << true
                                          << QStringList{"王_五%"};
}

void TestDataset::refreshRowsPutsOneRowInPlace()
{
    QFETCH(QString, change);
    QFETCH(bool, filtered);
    QFETCH(bool, inPlace);
    QFETCH(QStringList, names);
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] where [金额]>=:low order by [姓名]"));
    ds.setParam(QStringLiteral("low"), 20);
    QTableView view;
    DatasetModel *model = bindGrid(&view, &ds);
    QVERIFY(ds.open());
    if (filtered)
        ds.setFilter(Dataset::conditions({{QStringLiteral("在职"), QStringLiteral("1"), true}}));
    QVERIFY(ds.locate(QStringLiteral("姓名"), QStringLiteral("王_五%")));
    const int current = ds.currentRow();
    // A hidden column serves as a marker for the view's own settings, which an update in place
    // must leave alone.
    view.setColumnHidden(3, true);
    QSqlQuery q(Db::connection());
    // Changed past the dataset, which still holds the old row until refreshRows is called.
    QVERIFY(q.exec(change));

    // Attached after the open and the filter, so the counts belong to refreshRows alone.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    const auto done = ds.refreshRows(QStringLiteral("姓名"), QStringLiteral("王_五%"));
    QCOMPARE(done, inPlace ? Dataset::RowsRefresh::InPlace : Dataset::RowsRefresh::Whole);
    QStringList shown;
    for (int r = 0; r < ds.rowCount(); ++r)
        shown << ds.value(r, QStringLiteral("姓名")).toString();
    QCOMPARE(shown, names);
    // A reset comes exactly when the rows were read as a whole.
    QCOMPARE(resets.isEmpty(), inPlace);
    if (inPlace) {
        // The row shows what is stored now, stays current, and the view keeps its columns.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ds.currentRow(), current);
        QCOMPARE(ds.text(QStringLiteral("金额")), QStringLiteral("99"));
        QCOMPARE(model->data(model->index(current, 2)).toString(), QStringLiteral("99.00"));
        QVERIFY(view.isColumnHidden(3));
    }
    QVERIFY(m_errors.isEmpty());
}

// A reopen hands the grid the new rows in one reset, a long list's old rows let go while values
// read from them stay whole; a reopen that fails leaves the dataset and its grid empty.
void TestDataset::reopenReplacesTheRowsInOneReset()
{
    QSqlQuery q(Db::connection());
    // Numbers 5 to 3000 join the four people, 3000 rows in all.
    QVERIFY(q.exec(QStringLiteral("with recursive n(i) as (select 5 union all select i + 1 from n where i < 3000) "
                                  "insert into [人员]([编号],[姓名],[金额]) select i, 'p' || i, i from n")));
    Dataset ds;
    ds.setSql(QStringLiteral("select * from [人员] where [编号]>=:from order by [编号]"));
    ds.setParam(QStringLiteral("from"), 1);
    QTableView view;
    DatasetModel *model = bindGrid(&view, &ds);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ds.open());
    QCOMPARE(model->rowCount(), 3000);
    // Taken from the last row before the rows are replaced, and compared again after the old rows
    // have gone.
    const QString kept = ds.value(2999, QStringLiteral("姓名")).toString();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    ds.setParam(QStringLiteral("from"), 2900);
    QVERIFY(ds.open());
    // The dataset was still open, so a close followed by an open could have reset the grid twice,
    // showing it empty in between. From 2900 to 3000 there are 101 rows.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model->rowCount(), 101);
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("p2900"));
    ds.setParam(QStringLiteral("from"), 1);
    // Several reopens in quick succession, one with a close between, so that more than one old set
    // of rows can be waiting to be let go.
    QVERIFY(ds.open());
    ds.close();
    QVERIFY(ds.open());
    // The program waits for input: the old rows go then.
    QEventLoop idle;
    // Runs the event loop for a moment, because work put off until the program is idle would not
    // happen inside a test function.
    QTimer::singleShot(5, &idle, &QEventLoop::quit);
    idle.exec();
    QCOMPARE(ds.rowCount(), 3000);
    QCOMPARE(model->data(model->index(2999, 1)).toString(), kept);
    QCOMPARE(ds.value(2999, QStringLiteral("姓名")).toString(), kept);
    QCOMPARE(kept, QStringLiteral("p3000"));

    // Without its table the same statement fails at the next open.
    QVERIFY(q.exec(QStringLiteral("drop table [人员]")));
    resets.clear();
    QVERIFY(!ds.open());
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(!ds.isOpen());
    QCOMPARE(model->rowCount(), 0);
    // The failed reopen also empties the grid in a single reset, so no old rows stay on show.
    QCOMPARE(resets.count(), 1);
}

// Stored amounts where a plain double format and the receipt's rounding part.
void TestDataset::gridShowsAmountsAsMoneyDoes_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // As a double 2.675 is a little less than it looks, so a plain format with two decimals gives
    // 2.67.
    QTest::newRow("2.675 is stored just below the half") << QVariant(2.675) << "2.68";
    QTest::newRow("1.015 likewise") << QVariant(1.015) << "1.02";
    // A plain format would show -0.00 here.
    QTest::newRow("a tiny negative is no negative cent") << QVariant(-0.001) << "0.00";
    QTest::newRow("a whole number") << QVariant(20) << "20.00";
    // SQLite turns this text into the number 3.5 as it goes into the NUMERIC column, whereas abc
    // stays text.
    QTest::newRow("text that is an amount") << QVariant("3.5") << "3.50";
    // A value that is no amount is marked as such and not shown as 0.00, which would pass for a
    // real amount. NULL shows as nothing.
    QTest::newRow("text that is none") << QVariant("abc") << "######";
    QTest::newRow("NULL") << QVariant() << "";
}

void TestDataset::gridShowsAmountsAsMoneyDoes()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QSqlQuery q(Db::connection());
    QVERIFY(q.prepare(QStringLiteral("update [人员] set [金额]=? where [编号]=1")));
    // Bound as a value, so each case keeps its own type on the way to the database.
    q.addBindValue(stored);
    QVERIFY(q.exec());
    Dataset ds;
    ds.setSql(QStringLiteral("select [金额] from [人员] where [编号]=1"));
    QVERIFY(ds.open());
    DatasetModel model(&ds);
    QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    // fromVariant yields nothing for a value that is no amount, and the comparison is then
    // skipped. For the others the grid must show the same text as Money, so the two cannot drift
    // apart by a cent.
    if (const auto m = Money::fromVariant(ds.value(0, 0)))
        QCOMPARE(shown, m->toString());
}

QTEST_MAIN(TestDataset)
#include "tst_dataset.moc"

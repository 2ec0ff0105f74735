/*
 * Builds real SQLite files with Schema::createDatabase and checks their tables, columns, delivered
 * rows and passwords. Before each test, and each data row, init() creates a new file in its own
 * temporary folder and opens it as m_db; cleanup() drops the connection and then the folder, so no
 * test sees rows left by another. Most slots query m_db, and some point it at a second file. The
 * last slots check that refused or failed calls leave existing content, the folder and Qt's list
 * of connections as they were.
 */
#include "platform/password.h"
#include "schema/schema.h"
#include "tests/harness/harness.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Only one connection has this name at a time: openDatabase() adds it and cleanup() removes it, so
// the next init() can use it again.
const QString kConnection = QStringLiteral("tst_schema");
// Holds capitals and a blank so that superOperator() can show that neither case nor blanks are
// ignored.
const QString kSuperPassword = QStringLiteral("Super-Pw 1");

// Reads the names in table order, which is what columns() compares. SQLite reports no rows for an
// unknown table, so a missing table gives an empty list, just like a failed query, and the
// comparison in the caller fails.
QStringList columnsOf(QSqlDatabase &db, const QString &table)
{
    QStringList columns;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("pragma table_info([%1])").arg(table)))
        return columns;
    while (q.next())
        columns << q.value(1).toString();
    return columns;
}

// The 20 lookup tables that share one shape. tables() adds them to the expected names and
// dictionaryShape() checks each one, so a new lookup table has to be entered here.
QStringList dictionaries()
{
    return {"本人成分", "部门", "房间类型", "房间朝向", "奖惩类型", "媒介渠道", "民族", "神智情况", "事故类别", "现金记账项目",
            "信仰", "学历", "医疗保险", "与老人关系", "政治面貌", "职务", "主要疾病", "咨询方式", "咨询意向", "自理情况"};
}
}

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void init();
    void cleanup();

    void tables();
    void columns_data();
    void columns();
    void dictionaryShape();
    void yesNoColumns_data();
    void yesNoColumns();
    void autonumberNeverReused_data();
    void autonumberNeverReused();
    void typedKeysIgnoreCase_data();
    void typedKeysIgnoreCase();

    void deliveredFunctions();
    void superOperator();
    void generatedSuperPassword();
    void oneRowOfParametersAndUserInfo();
    void databasePassword_data();
    void databasePassword();
    void changeDatabasePassword();

    void refusesExistingPath_data();
    void refusesExistingPath();
    void failedWriteLeavesNothing();
    void ownConnectionIsRemoved();

private:
    QSqlDatabase openDatabase(const QString &path);
    QString exec(const QString &sql);

    // Owned from init() to cleanup(). Deleting it removes the folder with every database a test
    // made in it.
    QTemporaryDir *m_dir = nullptr;
    QString m_path;
    QSqlDatabase m_db;
};

// Each run needs a new folder because createDatabase refuses a path that already exists.
void SchemaTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("nur.qvd"));
    Schema::Options options;
    options.superPassword = kSuperPassword;
    const Schema::Result result = Schema::createDatabase(m_path, options);
    // An empty error means success. Comparing the text, rather than testing whether it is empty,
    // prints the message when creation fails.
    QCOMPARE(result.error, QString());
    m_db = openDatabase(m_path);
    QVERIFY(m_db.isOpen());
}

// The order matters. Qt warns that a connection is still in use if a handle to it remains, so m_db
// is closed and replaced by an empty handle before removeDatabase. The folder goes last, once
// nothing holds a file in it open.
void SchemaTest::cleanup()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    delete m_dir;
    m_dir = nullptr;
}

// Does not report a failed open; the caller has to check isOpen(). SQLite creates a missing file
// when it opens one, so an open connection does not prove that the file was there before.
QSqlDatabase SchemaTest::openDatabase(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    db.open();
    return db;
}

// Returns empty text on success and the database's message on failure. Callers compare it with
// QString() when the statement must work, which shows the message in the test log, and check that
// it is not empty when it must fail.
QString SchemaTest::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    return q.exec(sql) ? QString() : q.lastError().text();
}

void SchemaTest::tables()
{
    const QStringList expected = QStringList{"用户信息", "系统参数", "楼宇信息", "楼层信息", "房间信息", "护理级别信息",
                                             "初始费用信息", "特殊费用信息", "阶段费用信息"}
        + dictionaries()
        + QStringList{"老人信息", "老人亲属", "老人初始费", "临时老人亲属", "临时初始费",
                      "老人缴费明细", "缴费单号", "老人现金记账", "老人银行明细", "临时缴费明细", "临时缴费明细1", "老人欠费清单",
                      "老人特殊服务", "老人请假", "办理退住", "老人护理", "老人事故", "生日提醒",
                      "咨询接待", "来访登记", "员工信息", "员工请假", "员工奖惩", "商品信息", "商品进退单",
                      "操作人员", "工作人员操作权限", "操作权限集合表"};
    // 9 tables before the lookup tables, 20 lookup tables and 28 after them make 57. A new table
    // changes this number and the one at the end of the slot.
    QCOMPARE(expected.size(), 57);

    QSet<QString> inFile;
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("select name from sqlite_master where type='table'")));
    while (q.next())
        inFile << q.value(0).toString();
    // SQLite adds this table by itself for autoincrement keys, so it is taken out without checking
    // that it was there.
    inFile.remove(QStringLiteral("sqlite_sequence"));
    // nurvo_meta must exist, as it holds the database password, but it is not among the names
    // Schema::tableNames() gives. remove() returns false if it is missing, which fails the test.
    QVERIFY(inFile.remove(QStringLiteral("nurvo_meta")));

    const QSet<QString> expectedSet(expected.begin(), expected.end());
    QCOMPARE(inFile, expectedSet);
    const QStringList names = Schema::tableNames();
    QCOMPARE(QSet<QString>(names.begin(), names.end()), expectedSet);
    // The sets above would hide a name listed twice; the size of the list does not.
    QCOMPARE(names.size(), 57);
}

void SchemaTest::columns_data()
{
    // The lists give the order of the columns as well as their names, so moving a column fails the
    // test just as renaming one does.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("老人信息") << "老人信息" << QStringList{
        "合同号", "状态", "姓名", "性别", "媒介渠道", "入住日期", "护理员", "楼宇", "房间", "床位",
        "月费用", "日费用", "押金合计", "床位费", "民族", "出生日期", "自理情况", "护理级别", "成分", "信仰",
        "身份证号", "户籍", "办理人", "出院日期", "卡号", "手机", "政治面貌", "神智", "脉搏", "血压",
        "过敏药物", "主治医院", "主要疾病", "主治医师", "现在病史", "医院电话", "饮食特点", "性格心理", "嗜好", "特殊要求",
        "异常表现", "医疗保险", "说明", "备注", "老人余额", "最后缴费时间", "初始费", "顺序", "老人亲属"};
    // The eight bed columns and the eight contract columns carry the same numbers, 1 to 8, so a
    // change in the number of beds concerns both groups.
    QTest::newRow("房间信息") << "房间信息" << QStringList{
        "楼宇编号", "楼层", "房间", "类型", "朝向", "1床", "2床", "3床", "4床", "5床", "6床", "7床", "8床",
        "说明", "床位数", "合同1", "合同2", "合同3", "合同4", "合同5", "合同6", "合同7", "合同8"};
    QTest::newRow("咨询接待") << "咨询接待" << QStringList{
        "编号", "状态", "咨询日期", "咨询人", "关系", "老人", "性别", "年龄", "自理情况", "咨询方式", "咨询意向", "媒介渠道",
        "计划入住", "预约房间", "床号", "入住登记", "接待人", "联系方式", "成分", "次数", "家庭住址", "备注", "楼宇", "预约撤销"};
    QTest::newRow("老人现金记账") << "老人现金记账" << QStringList{
        "编号", "合同号", "单号", "类型", "收款日期", "结算日期", "老人", "收款人", "项目", "应收金额", "优惠金额",
        "实收金额", "现金付款", "刷卡付款", "老人银行", "转账付款", "说明"};
    QTest::newRow("老人请假") << "老人请假" << QStringList{
        "编号", "合同号", "老人", "状态", "楼宇", "房间", "报假日期", "销假日期", "天数", "天数1", "说明", "办理人",
        "操作日期", "退款日期", "退款单号"};
    QTest::newRow("员工信息") << "员工信息" << QStringList{
        "编号", "状态", "姓名", "身份证号", "性别", "出生日期", "入职日期", "部门", "职务", "所属楼宇", "健康状况", "婚姻",
        "电话", "学历", "专业", "所持证书", "职称", "工资", "外语水平", "备注", "毕业院校", "户籍所在地", "通讯地址"};
    QTest::newRow("临时初始费") << "临时初始费" << QStringList{"编码", "项目", "出院退款", "金额", "有效", "说明", "时间"};
    // The same seven names in the same order as 临时缴费明细 further down.
    QTest::newRow("临时缴费明细1") << "临时缴费明细1" << QStringList{"序号", "类型", "状态", "金额", "说明", "原编号", "费用名称"};
    QTest::newRow("生日提醒") << "生日提醒" << QStringList{"合同号", "类型", "姓名", "性别", "年龄", "生日"};
    QTest::newRow("商品进退单") << "商品进退单" << QStringList{
        "编号", "开单日期", "商品编号", "商品名称", "单位", "单价", "数量", "总金额", "备注", "进退单"};
    // Tables that grids and writers address by position.
    QTest::newRow("临时缴费明细") << "临时缴费明细" << QStringList{"序号", "类型", "状态", "金额", "说明", "原编号", "费用名称"};
    QTest::newRow("临时老人亲属") << "临时老人亲属" << QStringList{"姓名", "关系", "联系电话", "身份证号", "工作单位", "住址", "备注", "时间"};
    QTest::newRow("老人缴费明细") << "老人缴费明细" << QStringList{
        "编号", "合同号", "缴费单号", "日期", "类型", "状态", "老人", "金额", "操作员", "说明", "费用名称"};
    QTest::newRow("老人银行明细") << "老人银行明细" << QStringList{
        "编号", "合同号", "老人", "清单类型", "发生金额", "剩余金额", "结算方式", "存取款人", "与老人关系", "存取日期",
        "操作员", "操作时间"};
    QTest::newRow("老人欠费清单") << "老人欠费清单" << QStringList{
        "序号", "合同号", "老人", "性别", "楼宇", "房间", "床位", "欠费金额", "说明"};
    QTest::newRow("老人特殊服务") << "老人特殊服务" << QStringList{
        "编号", "合同号", "服务日期", "老人", "状态", "服务项目", "金额", "说明", "操作员", "操作日期", "缴款日期", "缴款单号"};
    QTest::newRow("老人护理") << "老人护理" << QStringList{"编号", "合同号", "日期", "老人", "健康情况", "护理及用药情况"};
    QTest::newRow("老人事故") << "老人事故" << QStringList{"编号", "合同号", "老人", "责任人", "时间", "事故类型", "事故原因"};
    QTest::newRow("来访登记") << "来访登记" << QStringList{
        "编号", "合同号", "受访老人", "楼宇名称", "房间号", "来访人", "证件号码", "联系电话", "来访人数", "来访时间",
        "离开时间", "备注", "操作员"};
    QTest::newRow("员工奖惩") << "员工奖惩" << QStringList{
        "编号", "员工姓名", "日期", "奖惩类型", "奖惩原因", "金额", "说明", "操作员", "操作日期"};
    QTest::newRow("商品信息") << "商品信息" << QStringList{
        "商品编号", "商品名称", "规格型号", "单位", "库存数量", "预设进价", "预设出价", "生产厂商", "备注"};
    QTest::newRow("系统参数") << "系统参数" << QStringList{"最多床位", "退费天数", "每日提醒"};
    QTest::newRow("工作人员操作权限") << "工作人员操作权限" << QStringList{"操作人员", "系统功能类别", "系统功能名称", "操作权限"};
}

void SchemaTest::columns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    QCOMPARE(columnsOf(m_db, table), expected);
}

void SchemaTest::dictionaryShape()
{
    for (const QString &table : dictionaries()) {
        // The brackets around the list are needed: without them the preprocessor would take the
        // comma inside the braces as one between macro arguments.
        QCOMPARE(columnsOf(m_db, table), (QStringList{"编号", "内容"}));
        // Gives no 编号, so the database has to assign it, and the first row must get 1.
        QCOMPARE(exec(QStringLiteral("insert into [%1] ([内容]) values('甲')").arg(table)), QString());
        QSqlQuery q(QStringLiteral("select [编号],[内容] from [%1]").arg(table), m_db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
}

void SchemaTest::yesNoColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("系统参数.每日提醒") << "系统参数" << "每日提醒";
    QTest::newRow("初始费用信息.出院退款") << "初始费用信息" << "出院退款";
    QTest::newRow("老人信息.初始费") << "老人信息" << "初始费";
    QTest::newRow("老人初始费.出院退款") << "老人初始费" << "出院退款";
    QTest::newRow("老人初始费.有效") << "老人初始费" << "有效";
    QTest::newRow("临时初始费.出院退款") << "临时初始费" << "出院退款";
    QTest::newRow("临时初始费.有效") << "临时初始费" << "有效";
    QTest::newRow("咨询接待.预约撤销") << "咨询接待" << "预约撤销";
    QTest::newRow("商品进退单.进退单") << "商品进退单" << "进退单";
    QTest::newRow("工作人员操作权限.操作权限") << "工作人员操作权限" << "操作权限";
}

// Grids draw check boxes for fields Qt reports as Bool; "not [x]" needs 0, never Null.
void SchemaTest::yesNoColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    // Some tables are delivered with rows, such as the single one in 系统参数. Emptying the table
    // first makes the row inserted next the only one, which the reads and the count below rely on.
    QCOMPARE(exec(QStringLiteral("delete from [%1]").arg(table)), QString());
    // Names no column, so the value read below is the column's own default. It also requires every
    // other column of the table to do without a value.
    QCOMPARE(exec(QStringLiteral("insert into [%1] default values").arg(table)), QString());

    QSqlQuery q(QStringLiteral("select * from [%1]").arg(table), m_db);
    QVERIFY(q.next());
    // The type is checked on two routes, the record of a query result and the record of the table
    // itself, because code may build its fields from either.
    QCOMPARE(q.record().field(column).metaType().id(), int(QMetaType::Bool));
    QCOMPARE(m_db.record(table).field(column).metaType().id(), int(QMetaType::Bool));
    QCOMPARE(q.value(column).toInt(), 0);
    QCOMPARE(exec(QStringLiteral("update [%1] set [%2]=1").arg(table, column)), QString());
    // The table holds one row, so the count is 1 once the update has stored a value other than
    // zero.
    QSqlQuery granted(QStringLiteral("select count(*) from [%1] where [%2]<>0").arg(table, column), m_db);
    QVERIFY(granted.next());
    QCOMPARE(granted.value(0).toInt(), 1);
}

void SchemaTest::autonumberNeverReused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("咨询接待") << "咨询接待" << "老人";
    QTest::newRow("老人缴费明细") << "老人缴费明细" << "合同号";
    QTest::newRow("商品进退单") << "商品进退单" << "商品编号";
    QTest::newRow("事故类别") << "事故类别" << "内容";
}

// Three inserts get 1, 2 and 3. With 3 deleted, the next row must get 4, and with the table
// emptied, the one after it must get 5. A plain SQLite integer key would take the highest number
// present plus one, giving 3 and then 1, so a deleted record's number would pass to a new one.
void SchemaTest::autonumberNeverReused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    const QString insert = QStringLiteral("insert into [%1] ([%2]) values('x')").arg(table, column);
    // Expects the table to be delivered empty with its numbering unused; a delivered row would
    // shift the 3 deleted below and the final 5.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(exec(insert), QString());
    QCOMPARE(exec(QStringLiteral("delete from [%1] where [编号]=3").arg(table)), QString());
    QCOMPARE(exec(insert), QString());
    QCOMPARE(exec(QStringLiteral("delete from [%1]").arg(table)), QString());
    QCOMPARE(exec(insert), QString());

    QSqlQuery q(QStringLiteral("select [编号] from [%1]").arg(table), m_db);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
}

void SchemaTest::typedKeysIgnoreCase_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("楼宇信息.楼宇编号") << "楼宇信息" << "楼宇编号";
    QTest::newRow("楼层信息.楼层编号") << "楼层信息" << "楼层编号";
    QTest::newRow("房间信息.房间") << "房间信息" << "房间";
    QTest::newRow("护理级别信息.护理级别") << "护理级别信息" << "护理级别";
    QTest::newRow("初始费用信息.编码") << "初始费用信息" << "编码";
    QTest::newRow("特殊费用信息.编码") << "特殊费用信息" << "编码";
    QTest::newRow("阶段费用信息.编码") << "阶段费用信息" << "编码";
    QTest::newRow("商品信息.商品编号") << "商品信息" << "商品编号";
    QTest::newRow("操作人员.操作人员") << "操作人员" << "操作人员";
}

// A code typed in another case finds the record, and cannot be stored twice.
void SchemaTest::typedKeysIgnoreCase()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    // Ab-1, aB-1 and AB-1 differ only in case: the first is stored, the second looks it up and the
    // third must be refused as a duplicate.
    QCOMPARE(exec(QStringLiteral("insert into [%1] ([%2]) values('Ab-1')").arg(table, column)), QString());

    QSqlQuery q(m_db);
    // A plain comparison without any case conversion, so ignoring case has to come from the
    // definition of the column. The value is bound, as it would be when it comes from an input
    // field.
    q.prepare(QStringLiteral("select count(*) from [%1] where [%2]=:code").arg(table, column));
    q.bindValue(QStringLiteral(":code"), QStringLiteral("aB-1"));
    QVERIFY(q.exec());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);

    // Here an error is the expected result. It needs a unique key that compares without case; a
    // lookup that ignores case would not be enough to stop the second record.
    QVERIFY(!exec(QStringLiteral("insert into [%1] ([%2]) values('AB-1')").arg(table, column)).isEmpty());
}

void SchemaTest::deliveredFunctions()
{
    const QStringList expected{
        "咨询接待", "来访登记", "床位查询", "老人查询", "入住管理", "请假管理", "特殊服务", "办理退住", "护理记录", "事故记录",
        "生日提醒", "媒介渠道对比", "费用结算及续费", "备用金缴费", "入住缴费", "退住结款", "现金记账", "老人银行", "老人银行清单",
        "缴费明细查询", "老人欠费清单", "员工管理", "员工请假", "员工奖惩", "货品档案", "入库管理", "出库管理", "出入库统计",
        "系统设置", "操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理",
        "增加老人信息", "修改老人信息", "作废老人信息", "删除老人信息",
        "增加请假记录", "修改请假记录", "删除请假记录", "增加特殊服务", "修改特殊服务", "删除特殊服务",
        "增加护理记录", "修改护理记录", "删除护理记录", "增加事故记录", "修改事故记录", "删除事故记录",
        "增加现金记账", "修改现金记账", "删除现金记账"};
    // 34 functions come first, followed by 19 single rights to add, change, void or delete
    // records.
    QCOMPARE(expected.size(), 53);

    QMap<QString, QString> categoryOf;
    QSqlQuery q(QStringLiteral("select [系统功能类别],[系统功能名称] from [操作权限集合表]"), m_db);
    // Rows are counted apart from the map, which keeps one entry per name. With 53 rows and 53
    // different names, no function is delivered twice.
    int rows = 0;
    while (q.next()) {
        ++rows;
        categoryOf.insert(q.value(1).toString(), q.value(0).toString());
    }
    QCOMPARE(rows, 53);
    QStringList names = categoryOf.keys();
    QStringList sortedExpected = expected;
    // Both lists are sorted because the order of the rows in the table is not part of the check.
    names.sort();
    sortedExpected.sort();
    QCOMPARE(names, sortedExpected);

    // Every category must be one of these six. That alone would accept a function filed under the
    // wrong one, so the samples after the loop pin at least one function for each group.
    const QSet<QString> menuGroups{"接待管理", "老人管理", "收费管理", "护理员管理", "库存管理", "系统维护"};
    for (const QString &category : categoryOf)
        QVERIFY2(menuGroups.contains(category), qPrintable(category));
    QCOMPARE(categoryOf.value("床位查询"), QStringLiteral("接待管理"));
    QCOMPARE(categoryOf.value("删除护理记录"), QStringLiteral("老人管理"));
    QCOMPARE(categoryOf.value("老人银行"), QStringLiteral("收费管理"));
    QCOMPARE(categoryOf.value("修改现金记账"), QStringLiteral("收费管理"));
    QCOMPARE(categoryOf.value("员工奖惩"), QStringLiteral("护理员管理"));
    QCOMPARE(categoryOf.value("出入库统计"), QStringLiteral("库存管理"));
    QCOMPARE(categoryOf.value("系统设置"), QStringLiteral("系统维护"));
}

void SchemaTest::superOperator()
{
    QSqlQuery q(QStringLiteral("select [操作人员],[操作密码] from [操作人员]"), m_db);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("超级用户"));
    // Read before the next call of next(), which leaves this row and has to find no other: a new
    // database has exactly one operator.
    const QString stored = q.value(1).toString();
    QVERIFY(!q.next());

    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, kSuperPassword));
    QVERIFY(!PasswordMatches(stored, kSuperPassword + QLatin1Char(' ')));
    QVERIFY(!PasswordMatches(stored, kSuperPassword.toLower()));
    // This is the default database password, which must not work for the operator: the two
    // passwords are separate.
    QVERIFY(!PasswordMatches(stored, QStringLiteral("xr41pk93moda")));

    // The operator is delivered without any rows of rights, so code that reads this table must not
    // expect to find some for that name.
    QSqlQuery rights(QStringLiteral("select count(*) from [工作人员操作权限]"), m_db);
    QVERIFY(rights.next());
    QCOMPARE(rights.value(0).toInt(), 0);
}

void SchemaTest::generatedSuperPassword()
{
    const Schema::Result first = Schema::createDatabase(m_dir->filePath(QStringLiteral("a.qvd")));
    const Schema::Result second = Schema::createDatabase(m_dir->filePath(QStringLiteral("b.qvd")));
    QCOMPARE(first.error, QString());
    QCOMPARE(second.error, QString());
    QVERIFY(first.superPassword.size() >= 12);
    QVERIFY(first.superPassword != second.superPassword);

    // Qt uses a new database name only when the connection is opened again, so m_db is closed
    // first. cleanup() works the same whichever file is open.
    m_db.close();
    m_db.setDatabaseName(m_dir->filePath(QStringLiteral("a.qvd")));
    QVERIFY(m_db.open());
    QSqlQuery q(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'"), m_db);
    QVERIFY(q.next());
    QVERIFY(PasswordMatches(q.value(0).toString(), first.superPassword));
    QVERIFY(!PasswordMatches(q.value(0).toString(), second.superPassword));
}

void SchemaTest::oneRowOfParametersAndUserInfo()
{
    QSqlQuery q(QStringLiteral("select [最多床位],[退费天数],[每日提醒] from [系统参数]"), m_db);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 4);
    QCOMPARE(q.value(1).toInt(), 5);
    QCOMPARE(q.value(2).toBool(), true);
    // Exactly one row: a second one would make it a matter of chance which settings a reader gets.
    QVERIFY(!q.next());

    QSqlQuery info(QStringLiteral("select * from [用户信息]"), m_db);
    QVERIFY(info.next());
    // The name itself is left open here; it only has to be filled in.
    QVERIFY(!info.value(QStringLiteral("用户名称")).toString().isEmpty());
    QVERIFY(!info.next());
}

void SchemaTest::databasePassword_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    // The null QString marks the row that leaves the option alone, so the expected text is the
    // default of Schema::Options.
    QTest::newRow("default") << QString() << "xr41pk93moda";
    QTest::newRow("chosen") << "Other Pw" << "Other Pw";
}

void SchemaTest::databasePassword()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    Schema::Options options;
    // Tests for null, not for empty: an empty but non-null text would be passed on as a chosen
    // password.
    if (!given.isNull())
        options.dbPassword = given;
    const QString path = m_dir->filePath(QStringLiteral("p.qvd"));
    QCOMPARE(Schema::createDatabase(path, options).error, QString());

    m_db.close();
    m_db.setDatabaseName(path);
    QVERIFY(m_db.open());
    QSqlQuery q(QStringLiteral("select value from nurvo_meta where key='db_password'"), m_db);
    QVERIFY(q.next());
    const QString stored = q.value(0).toString();
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, expected));
    // Upper case changes the password of both rows, so this always tries a wrong one.
    QVERIFY(!PasswordMatches(stored, expected.toUpper()));
    QVERIFY(!PasswordMatches(stored, QString()));
}

void SchemaTest::changeDatabasePassword()
{
    // Reads the file anew on each call. The query ends with the lambda, so no unfinished select
    // keeps a read lock that could block the writing done by changeDatabasePassword.
    auto storedHash = [this] {
        QSqlQuery q(QStringLiteral("select value from nurvo_meta where key='db_password'"), m_db);
        return q.next() ? q.value(0).toString() : QString();
    };
    const QString before = storedHash();

    // The function returns an error text, empty on success. With a wrong old password the stored
    // text must stay the same to the letter; even encoding the old password again would show up,
    // as each encoding differs.
    QVERIFY(!Schema::changeDatabasePassword(m_path, QStringLiteral("wrong"), QStringLiteral("new-pw")).isEmpty());
    QCOMPARE(storedHash(), before);

    // init() chose no database password, so the default is the one to give as the old password.
    QCOMPARE(Schema::changeDatabasePassword(m_path, QStringLiteral("xr41pk93moda"), QStringLiteral("new-pw")), QString());
    const QString after = storedHash();
    QVERIFY(PasswordMatches(after, QStringLiteral("new-pw")));
    QVERIFY(!PasswordMatches(after, QStringLiteral("xr41pk93moda")));

    const QString missing = m_dir->filePath(QStringLiteral("missing.qvd"));
    QVERIFY(!Schema::changeDatabasePassword(missing, QStringLiteral("new-pw"), QStringLiteral("x")).isEmpty());
    // SQLite creates a missing file when it opens one, so a mistyped path could leave an empty
    // database behind; the call must fail without doing that.
    QVERIFY(!QFile::exists(missing));
}

void SchemaTest::refusesExistingPath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
    // QFile::exists() is false for a link whose target is missing, so a check based on it alone
    // would take this path as free.
    QTest::newRow("dangling link") << "link";
}

void SchemaTest::refusesExistingPath()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.qvd"));
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file object goes out of scope at the end of this block, which writes and closes the
        // file before createDatabase looks at the path.
        file.write("keep me");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target.qvd")));
    } else {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
    }
    // Hidden and System make the list complete, as Qt lists broken links only with System. The
    // same filter is used afterwards, so a leftover temporary file would show up as a difference.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    const Schema::Result result = Schema::createDatabase(path);
    QVERIFY(result.error.contains(QStringLiteral("already exists")));
    // No password may come back with an error, or a caller could show one for a database that was
    // never made.
    QCOMPARE(result.superPassword, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before);
    // The list of names cannot show that a file was overwritten, so its content is compared too.
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }
}

// The file is built completely before the rename fails: nothing of it may stay.
void SchemaTest::failedWriteLeavesNothing()
{
    // Uses a folder of its own, since m_dir already holds nur.qvd and this test expects an empty
    // one.
    QTemporaryDir dir;
    // 300 letters and the ending make 304 characters, above the 255 that common file systems allow
    // for one name.
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".qvd"));
    const Schema::Result result = Schema::createDatabase(tooLong);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.superPassword, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());

    // The parent folder does not exist. The call has to fail and must not create that folder
    // either, so the list stays empty.
    const Schema::Result noFolder = Schema::createDatabase(dir.filePath(QStringLiteral("absent/nur.qvd")));
    QVERIFY(!noFolder.error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

void SchemaTest::ownConnectionIsRemoved()
{
    // Already holds the connection made by init(), so the test looks for an unchanged list and not
    // for an empty one.
    const QStringList before = QSqlDatabase::connectionNames();
    QCOMPARE(Schema::createDatabase(m_dir->filePath(QStringLiteral("c.qvd"))).error, QString());
    // The failing call matters as much as the successful ones around it: an early return is where
    // a connection could be left open.
    QVERIFY(!Schema::createDatabase(m_dir->filePath(QString(300, QLatin1Char('n')))).error.isEmpty());
    QCOMPARE(Schema::changeDatabasePassword(m_dir->filePath(QStringLiteral("c.qvd")), QStringLiteral("xr41pk93moda"),
                                            QStringLiteral("x")),
             QString());
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

// The core application object is enough for Qt to load the SQLite driver; no window system is
// needed.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"

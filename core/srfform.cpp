/*
 * Lets the user choose an input method and keeps the choice in an INI file in the program folder.
 * The names offered come over D-Bus from fcitx5, or from IBus when fcitx5 gives none. The file is
 * handled line by line: reading finds a key inside the [nurvo] section, and writing changes or
 * adds one line and keeps the others. IniFileProblem separately tells whether the file can be used
 * at all. The window fills its list through InstalledInputMethods and saves through
 * WriteInputMethodName.
 */
#include "core/srfform.h"

#include "core/inputmethodswitch.h"

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>

const QString kNoInputMethodFramework =
    QStringLiteral("未检测到正在运行的输入法框架（fcitx5 或 IBus），没有可选的输入法。"
                   "请先安装并启动 fcitx5 或 IBus，再设置输入法。");

namespace {
const QString kSection = QStringLiteral("nurvo");
const QString kKey = QStringLiteral("Input");
// Asking a desktop service must never hold up the start-up for long.
constexpr int kDbusTimeoutMs = 800;

// Expects a line already trimmed; blanks inside the brackets are dropped too, so "[ nurvo ]" gives
// "nurvo". `name` is written only on success.
bool isSectionLine(const QString &trimmed, QString *name)
{
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

// "key=value" of a line, keys compared without regard to case as the INI files of the
// other platform did.
bool isKeyLine(const QString &trimmed, const QString &key, QString *value)
{
    // Only the first equals sign separates, so "Input=a=b" has the value "a=b". A line without the
    // sign, or with nothing before it, is not a key line.
    const int eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0 || trimmed.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = trimmed.mid(eq + 1).trimmed();
    return true;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A byte-order mark left in front would keep a first line "[nurvo]" from being recognised as a
    // section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece: "a\nb\n" splits into three. Dropping it keeps
    // the file from growing by a blank line at each write, since WriteInputMethodName adds the
    // final break itself.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList fcitx5Engines()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name's owner is looked up first, since calling a service that is not running may make
    // the bus try to start it.
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(QStringLiteral("org.fcitx.Fcitx5")).value())
        return {};
    QDBusInterface controller(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                              QStringLiteral("org.fcitx.Fcitx.Controller1"), bus);
    controller.setTimeout(kDbusTimeoutMs);
    QDBusReply<QString> group = controller.call(QStringLiteral("CurrentInputMethodGroup"));
    if (!group.isValid())
        return {};
    // (default layout, a(ss) of engine and layout)
    QDBusMessage info = controller.call(QStringLiteral("InputMethodGroupInfo"), group.value());
    if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() < 2)
        return {};
    QStringList names;
    const QDBusArgument entries = info.arguments().at(1).value<QDBusArgument>();
    // A QDBusArgument is read strictly in sequence, so the array and each structure must be opened
    // and closed in pairs, and the layout is read although only the engine name is kept.
    entries.beginArray();
    while (!entries.atEnd()) {
        QString engine, layout;
        entries.beginStructure();
        entries >> engine >> layout;
        entries.endStructure();
        if (!engine.isEmpty())
            names << engine;
    }
    entries.endArray();
    return names;
}

QStringList ibusEngines()
{
    const QString address = IbusBusAddress();
    if (address.isEmpty())
        return {};
    const QString connectionName = QStringLiteral("nurvo-ibus");
    QStringList names;
    {
        // IBus has its own bus at its own address, so a separate named connection is opened
        // instead of using the session bus.
        QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
        if (bus.isConnected()) {
            QDBusInterface properties(QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
                                      QStringLiteral("org.freedesktop.DBus.Properties"), bus);
            properties.setTimeout(kDbusTimeoutMs);
            QDBusReply<QDBusVariant> preload = properties.call(QStringLiteral("Get"), QStringLiteral("org.freedesktop.IBus"),
                                                               QStringLiteral("PreloadEngines"));
            // The reply to a property Get wraps the value in a variant, which is unpacked before
            // the list can be taken. An invalid reply leaves the names empty.
            if (preload.isValid())
                names = preload.value().variant().toStringList();
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return names;
}
}

QString InputMethodIniPath()
{
    // Only the last suffix is removed: a program "care.v2.exe" leads to "care.v2.INI".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return Files::inProgramFolder(program + QStringLiteral(".INI"));
}

QString IniFileProblem()
{
    const QString path = InputMethodIniPath();
    const QFileInfo info(path);
    // A missing file is no problem, as reading then gives empty values. A link to a missing target
    // also reports that it does not exist, so links are let through to the open below, which
    // supplies the reason.
    if (!info.exists() && !info.isSymLink())
        return QString();
    QString why;
    QFile file(path);
    if (info.isDir()) {
        why = QStringLiteral("这是一个文件夹，不是设置文件");
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("文件无法读取（%1）").arg(file.errorString());
    } else {
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder works when its result is turned into a QString, so hasError has an answer
        // only after this line.
        const QString text = utf8(bytes);
        // Tested before the UTF-8 error because UTF-16 marks are invalid UTF-8 as well and would
        // get the less exact text. Zero bytes need their own test: Latin text in UTF-16 without a
        // mark can pass as valid UTF-8.
        if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.contains('\0'))
            why = QStringLiteral("文件以 UTF-16 编码保存，程序只读 UTF-8 编码的设置文件");
        else if (utf8.hasError())
            why = QStringLiteral("内容不是 UTF-8 编码的文本，无法识别");
        else
            return QString();
    }
    return QStringLiteral("设置文件 %1 无法使用：%2。请改正或删除该文件后重新启动程序").arg(QDir::toNativeSeparators(path), why);
}

QString ReadInputMethodName()
{
    return ReadIniValue(kKey);
}

QString ReadIniValue(const QString &key)
{
    // Keys outside the section are ignored. The first match wins, and an empty value cannot be
    // told from a missing key, since both return an empty text.
    bool inSection = false;
    for (const QString &line : readLines(InputMethodIniPath())) {
        const QString trimmed = line.trimmed();
        QString name, value;
        if (isSectionLine(trimmed, &name))
            inSection = name.compare(kSection, Qt::CaseInsensitive) == 0;
        else if (inSection && isKeyLine(trimmed, key, &value))
            return value;
    }
    return QString();
}

bool WriteInputMethodName(const QString &name)
{
    const QString path = InputMethodIniPath();
    QStringList lines = readLines(path);
    const QString entry = kKey + QLatin1Char('=') + name;
    int sectionStart = -1;
    // The place for a new entry: after the last non-blank line of the section. With "[nurvo]",
    // "A=1", "", "[x]" it moves from 1 to 2, so the entry lands before the blank line and not at
    // the head of the next section.
    int insertAt = -1;
    bool written = false;
    for (int i = 0; i < lines.size() && !written; ++i) {
        const QString trimmed = lines[i].trimmed();
        QString section, value;
        if (isSectionLine(trimmed, &section)) {
            // The next section header ends the search, so a key of the same name in another
            // section is left alone.
            if (sectionStart >= 0)
                break;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
        } else if (sectionStart >= 0) {
            if (isKeyLine(trimmed, kKey, &value)) {
                lines[i] = entry;
                written = true;
            } else if (!trimmed.isEmpty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entry);
        } else {
            // Without the section, it is added at the end together with the entry; for an empty or
            // missing file these two lines are the whole content.
            lines << QLatin1Char('[') + kSection + QLatin1Char(']') << entry;
        }
    }
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed write
    // leaves the old settings in place. commit also reports errors of the preceding write, whose
    // result is therefore not tested.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return file.commit();
}

QStringList InstalledInputMethods()
{
    // IBus is asked only when fcitx5 gives no names, so names of the two frameworks are not mixed.
    QStringList names = fcitx5Engines();
    if (names.isEmpty())
        names = ibusEngines();
    names.removeDuplicates();
    return names;
}

TsrfForm::TsrfForm(QWidget *parent)
    : FormDialog(QStringLiteral("srfForm"), QStringLiteral("设置输入法"), parent)
{

    Label1 = new QLabel(QStringLiteral("请选择输入法："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(220);
    Label2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    Label3 = new QLabel(kNoInputMethodFramework, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setDefault(true);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label2, 1, 0, 1, 2);
    fields->addWidget(Label3, 2, 0, 1, 2);
    layOutWithButtons(fields, {BitBtn1, BitBtn2});

    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsrfForm::BitBtn2Click);
    // Runs the D-Bus queries while the window is being created, which is where the short timeout
    // matters.
    refreshEngines();
}

void TsrfForm::refreshEngines()
{
    // A filled list is kept, along with its choice, when the window opens again; an empty one is
    // asked for anew, so a framework started in the meantime is found. No entry is preselected.
    if (ComboBox1->count() == 0) {
        ComboBox1->addItems(InstalledInputMethods());
        ComboBox1->setCurrentIndex(-1);
    }
    // The notice needs both conditions: an empty list alone does not show it while
    // InputMethodSwitch reports itself available.
    Label3->setVisible(ComboBox1->count() == 0 && !InputMethodSwitch::available());
}

int TsrfForm::runCommand()
{
    refreshEngines();
    return Modal::exec(this);
}

void TsrfForm::BitBtn1Click()
{
    // With nothing chosen the name is empty, and confirming writes "Input=", which reads back as
    // no input method.
    const QString name = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText().trimmed();
    if (!WriteInputMethodName(name)) {
        Messages::error(QStringLiteral("不能写入文件 %1！").arg(QDir::toNativeSeparators(InputMethodIniPath())));
        // The window stays open with the choice intact, so the user can try again or cancel.
        return;
    }
    accept();
}

void TsrfForm::BitBtn2Click()
{
    reject();
}

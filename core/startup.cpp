#include "core/startup.h"

#include "core/corewindows.h"
#include "core/datafolder.h"
#include "core/inputmethodswitch.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/splashform.h"
#include "core/srfform.h"
#include "core/windowregistry.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {
const QString kTitle = QStringLiteral("Velmaro养老院管理系统");
const QString &kDefaultDbPassword = Db::kDefaultPassword;

QStringList g_created;
bool g_windowsReady = false;

// Where the windows after the login window begin in the order.
int afterLogin()
{
    return CreationOrder().indexOf(QStringLiteral("LoginForm")) + 1;
}

// The windows of the order from..to (exclusive), each once and hidden; one nobody
// registered is left out.
void createInOrder(int from, int to)
{
    const QStringList &order = CreationOrder();
    for (int i = qMax(from, 0); i < to && i < order.size(); ++i) {
        QWidget *window = WindowRegistry::create(order[i]);
        if (!window)
            continue;
        window->hide();
        g_created << order[i];
    }
}

QStringList range(const QString &stem, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << stem + QString::number(i);
    return names;
}

}

const QStringList &CreationOrder()
{
    static const QStringList order = {
        QStringLiteral("nurvoDMForm"), QStringLiteral("LoginForm"), QStringLiteral("mainForm"),
        QStringLiteral("xtszForm"), QStringLiteral("sjzdsForm"), QStringLiteral("xjxmsForm"),
        QStringLiteral("zxjdForm"), QStringLiteral("zxjdreportForm"), QStringLiteral("zxjdsForm"),
        QStringLiteral("lfdjForm"), QStringLiteral("lfdjreportForm"), QStringLiteral("lfdjsForm"),
        QStringLiteral("cwzlForm"), QStringLiteral("lrzlForm"), QStringLiteral("lrxxForm"),
        QStringLiteral("DorvPreview"), QStringLiteral("lrxxreportForm"), QStringLiteral("qsxxForm"),
        QStringLiteral("xzlrForm"), QStringLiteral("xzfjForm"), QStringLiteral("lrqjForm"),
        QStringLiteral("lrqjreportForm"), QStringLiteral("lrqjsForm"), QStringLiteral("tsfwForm"),
        QStringLiteral("tsfwreportForm"), QStringLiteral("tsfwsForm"), QStringLiteral("bltzForm"),
        QStringLiteral("bltzreportForm"), QStringLiteral("bltzsForm"), QStringLiteral("hljlForm"),
        QStringLiteral("hljlreportForm"), QStringLiteral("hljlsForm"), QStringLiteral("sgjlForm"),
        QStringLiteral("lrsgreportForm"), QStringLiteral("sgjlsForm"), QStringLiteral("fyjsForm"),
        QStringLiteral("yjForm"), QStringLiteral("sfreportForm"), QStringLiteral("byjjfForm"),
        QStringLiteral("rzjfForm"), QStringLiteral("tzjkForm"), QStringLiteral("xjjzForm"),
        QStringLiteral("xjjzreportForm"), QStringLiteral("xjjzsForm"), QStringLiteral("ygglForm"),
        QStringLiteral("ygxxForm"), QStringLiteral("ygxxreportForm"), QStringLiteral("ygqjForm"),
        QStringLiteral("ygqjreportForm"), QStringLiteral("ygqjsForm"), QStringLiteral("ygjcForm"),
        QStringLiteral("ygjcreportForm"), QStringLiteral("ygjcsForm"), QStringLiteral("srtxForm"),
        QStringLiteral("srtxreportForm"), QStringLiteral("hpdaForm"), QStringLiteral("spxxForm"),
        QStringLiteral("spxxreportForm"), QStringLiteral("spjthForm"), QStringLiteral("spjthcxForm"),
        QStringLiteral("spjthreportForm"), QStringLiteral("lyszForm"), QStringLiteral("lcszForm"),
        QStringLiteral("fjszForm"), QStringLiteral("hljbszForm"), QStringLiteral("csfyszForm"),
        QStringLiteral("tsfyszForm"), QStringLiteral("jdfyszForm"), QStringLiteral("lryhForm"),
        QStringLiteral("lryhreportForm"), QStringLiteral("lryhmxForm"), QStringLiteral("lryhqdForm"),
        QStringLiteral("lryhqdreportForm"), QStringLiteral("jfmxcxForm"), QStringLiteral("jfmxcxreportForm"),
        QStringLiteral("lrqfqdForm"), QStringLiteral("lrqfqdreportForm"), QStringLiteral("dsfyreportForm"),
        QStringLiteral("mjqddbForm"), QStringLiteral("ysgcForm"), QStringLiteral("bqxxForm"),
        QStringLiteral("xtjsForm"), QStringLiteral("userinfoForm"), QStringLiteral("changemmForm"),
        QStringLiteral("reloginForm"), QStringLiteral("czszForm"), QStringLiteral("gzrysingleForm"),
        QStringLiteral("backupForm"), QStringLiteral("restoreForm"), QStringLiteral("selctdirectoryForm"),
        QStringLiteral("sjysForm"), QStringLiteral("sjqlForm"), QStringLiteral("mrtxForm"),
        QStringLiteral("srfForm"),
    };
    return order;
}

QStringList CreatedWindows()
{
    return g_created;
}

QWidget *ProgramWindow(const QString &instanceName)
{
    return WindowRegistry::instance(instanceName);
}

QString &inputMethodName()
{
    static QString name;
    return name;
}

const QList<QPair<QString, QStringList>> &InputMethodControls()
{
    static const QList<QPair<QString, QStringList>> controls = {
        {QStringLiteral("bltzsForm"), {QStringLiteral("Edit2")}},
        {QStringLiteral("csfyszForm"), range(QStringLiteral("Edit"), 1, 3)},
        {QStringLiteral("fjszForm"), {QStringLiteral("Edit3")}},
        {QStringLiteral("fyjsForm"), range(QStringLiteral("Edit"), 1, 5)},
        {QStringLiteral("gzrysingleForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("hljbszForm"), range(QStringLiteral("Edit"), 1, 2)},
        {QStringLiteral("hljlForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("hljlsForm"), {QStringLiteral("Edit2"), QStringLiteral("Memo1")}},
        {QStringLiteral("hpdaForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("jdfyszForm"), range(QStringLiteral("Edit"), 1, 3)},
        {QStringLiteral("jfmxcxForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("lcszForm"), range(QStringLiteral("Edit"), 1, 4)},
        {QStringLiteral("lfdjForm"), range(QStringLiteral("Edit"), 1, 2)},
        {QStringLiteral("lfdjsForm"), {QStringLiteral("Memo1")}},
        {QStringLiteral("lrqfqdForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("lrqjForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("lrqjsForm"), {QStringLiteral("Edit3")}},
        {QStringLiteral("lrxxForm"), range(QStringLiteral("Edit"), 1, 23)},
        {QStringLiteral("lryhqdForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("lrzlForm"), range(QStringLiteral("Edit"), 1, 5)},
        {QStringLiteral("lyszForm"), range(QStringLiteral("Edit"), 1, 3)},
        {QStringLiteral("mainForm"), {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Memo1")}},
        {QStringLiteral("qsxxForm"), range(QStringLiteral("Edit"), 1, 6)},
        {QStringLiteral("sgjlForm"), range(QStringLiteral("Edit"), 1, 2)},
        {QStringLiteral("sgjlsForm"), {QStringLiteral("Edit2"), QStringLiteral("Memo1")}},
        {QStringLiteral("sjzdsForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("spjthcxForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("spjthForm"), {QStringLiteral("Edit2")}},
        {QStringLiteral("spxxForm"), range(QStringLiteral("Edit"), 1, 6)},
        {QStringLiteral("tsfwForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("tsfwsForm"), {QStringLiteral("Edit2")}},
        {QStringLiteral("tsfyszForm"), range(QStringLiteral("Edit"), 1, 3)},
        {QStringLiteral("userinfoForm"), range(QStringLiteral("Edit"), 1, 5)},
        {QStringLiteral("xjjzForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("xjjzsForm"), {QStringLiteral("Edit2")}},
        {QStringLiteral("xjxmsForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("xzlrForm"), range(QStringLiteral("Edit"), 1, 4)},
        {QStringLiteral("ygglForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("ygjcForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("ygjcsForm"), {QStringLiteral("Edit1"), QStringLiteral("Memo1")}},
        {QStringLiteral("ygqjForm"), {QStringLiteral("Edit1")}},
        {QStringLiteral("ygqjsForm"), {QStringLiteral("Edit1"), QStringLiteral("Memo1")}},
        {QStringLiteral("ygxxForm"), range(QStringLiteral("Edit"), 1, 12)},
        {QStringLiteral("zxjdForm"), range(QStringLiteral("Edit"), 1, 2)},
        {QStringLiteral("zxjdsForm"),
         {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit8"),
          QStringLiteral("Edit9")}},
    };
    return controls;
}

int ApplyInputMethod(const QString &name)
{
    int found = 0;
    for (const auto &[windowName, controls] : InputMethodControls()) {
        QWidget *window = ProgramWindow(windowName);
        if (!window)
            continue;
        for (const QString &controlName : controls) {
            QWidget *control = window->findChild<QWidget *>(controlName);
            if (!control)
                continue;
            control->setProperty("inputMethod", name);
            InputMethodSwitch::watch(control);
            ++found;
        }
    }
    return found;
}

QString DatabasePassword()
{
    const QByteArray fromEnvironment = qgetenv("NURVO_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    // Read as written: a comma or a backslash is part of the password.
    const QString fromIni = ReadIniValue(QStringLiteral("DbPassword"));
    return fromIni.isEmpty() ? kDefaultDbPassword : fromIni;
}

QString DatabaseFilePath()
{
    return Files::inProgramFolder(QStringLiteral("data/nur.qvd"));
}

QString NextStartNotePath()
{
    return Files::inProgramFolder(QStringLiteral("data/next-start-note.txt"));
}

void LeaveNoteForNextStart(const QString &text)
{
    QFile note(NextStartNotePath());
    if (note.open(QIODevice::WriteOnly | QIODevice::Append))
        note.write(text.toUtf8() + '\n');
}

namespace {
// What the last exit could not say.
void TellWhatTheLastRunLeft()
{
    QFile note(NextStartNotePath());
    if (!note.exists())
        return;
    if (note.open(QIODevice::ReadOnly))
        Messages::warning(QString::fromUtf8(note.readAll()).trimmed());
    note.close();
    note.remove();
}
}

namespace {
void InstallQtTranslation()
{
    // Qt's own texts (standard buttons, edit menus, the file and print dialogs) in Chinese;
    // without the file they stay English and the program runs on.
    static QTranslator *qtTexts = nullptr;
    if (qtTexts)
        return;
    qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

// Fusion, with password boxes echoing "*" as the users know it, not Fusion's dot.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // Fusion decodes its pictures again for every icon asked for; the menus, the navigation
    // and the record windows ask for the same few hundreds of times at start-up.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const auto key = qMakePair(int(icon), int(QGuiApplication::layoutDirection()));
        auto it = m_icons.constFind(key);
        if (it == m_icons.cend())
            it = m_icons.insert(key, QProxyStyle::standardIcon(icon, nullptr, widget));
        return *it;
    }

private:
    mutable QHash<QPair<int, int>, QIcon> m_icons;
};
}

void ApplyApplicationStyle()
{
    QApplication::setStyle(new ProgramStyle);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(236, 242, 248));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 248, 252));
    palette.setColor(QPalette::Button, QColor(224, 234, 244));
    palette.setColor(QPalette::Highlight, QColor(52, 120, 190));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    QApplication::setPalette(palette);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"), font.family()});
    font.setPointSize(10);
    QApplication::setFont(font);
}

QString StartUpLogin()
{
    // 1. The application's title and look; the login window ends the program, not the
    // last window closed. Not the display name: the desktop would add it to every caption.
    QApplication::setApplicationName(kTitle);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The lock of step 3 is written and synced beside the look and the splash.
    BeginTakingDataFolder(DatabaseFilePath());
    InstallQtTranslation();
    ApplyApplicationStyle();
    g_created.clear();

    // 2. The splash stands while the windows are made.
    auto *splash = new TsplashForm;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 3. The data folder is this copy's alone while it runs; what a killed run left goes.
    if (const QString refused = TakeDataFolder(DatabaseFilePath()); !refused.isEmpty()) {
        delete splash;
        Messages::error(refused);
        return refused;
    }
    // The data module and the one connection, before any window reads the database.
    nurvoDMForm = new TnurvoDMForm;
    g_created << QStringLiteral("nurvoDMForm");
    // The database password may stand in the INI file: one that cannot be read is told as
    // such, not as a wrong password.
    QString error = IniFileProblem();
    // 4. The first window of the order, made while the database password is checked: the
    // core's windows register like the rest. The login window only reads the operators, and
    // shows only once the password has matched.
    const auto makeLoginWindow = [] {
        RegisterCoreWindows();
        createInOrder(1, afterLogin());
    };
    if (error.isEmpty())
        error = nurvoDMForm->connectDatabase(DatabaseFilePath(), DatabasePassword(), makeLoginWindow);
    if (!error.isEmpty()) {
        WindowRegistry::destroyAll();
        delete splash;
        delete nurvoDMForm;
        nurvoDMForm = nullptr;
        g_created.clear();
        ReleaseDataFolder();
        Messages::error(error);
        return error;
    }
    DataFileOpened(DatabaseFilePath());

    TellWhatTheLastRunLeft();
    return QString();
}

void ShowLoginWindow()
{
    auto *login = WindowRegistry::get<TLoginForm>(QStringLiteral("LoginForm"));
    if (!login)
        return;
    login->show();
    login->raise();
    login->activateWindow();
    // An operator is chosen already: the password is what the person types first.
    if (login->ComboBox1->currentIndex() >= 0)
        login->Edit1->setFocus();
    // Painted now, so that it stands while the other windows are made; what the operator
    // types meanwhile waits in the queue until they all exist.
    login->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartUpRemainingWindows()
{
    // 4, continued: every other window once, hidden, in the fixed order.
    createInOrder(afterLogin(), CreationOrder().size());
    if (auto *main = WindowRegistry::get<TmainForm>(QStringLiteral("mainForm")))
        main->refreshCommands();

    // 5. The input method of the Chinese text fields, fixed for this run.
    inputMethodName() = ReadInputMethodName();
    ApplyInputMethod(inputMethodName());
    g_windowsReady = true;
}

bool StartUpComplete()
{
    return g_windowsReady;
}

QString StartUpWindows()
{
    const QString error = StartUpLogin();
    if (!error.isEmpty())
        return error;
    StartUpRemainingWindows();
    return QString();
}

void ShutDownWindows()
{
    // Every window, the core's too, in reverse order of creation.
    g_windowsReady = false;
    WindowRegistry::destroyAll();
    FreeSplash();
    g_created.clear();
    if (nurvoDMForm) {
        nurvoDMForm->disconnectDatabase();
        delete nurvoDMForm;
        nurvoDMForm = nullptr;
    }
    ReleaseDataFolder();
    currentOperator().clear();
}

int StartUp(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!StartUpLogin().isEmpty()) {
        ShutDownWindows();
        return 1;
    }
    // 6. The login window is the program's main window; closing it ends the loop. It shows
    // before the rest of the windows are made, and the loop starts once they all exist.
    ShowLoginWindow();
    StartUpRemainingWindows();
    const int result = QApplication::exec();
    ShutDownWindows();
    return result;
}

#include "care/carewindows.h"

#include "care/bltzform.h"
#include "care/bltzsform.h"
#include "care/hljlform.h"
#include "care/hljlsform.h"
#include "care/lrqjform.h"
#include "care/lrqjsform.h"
#include "care/sgjlform.h"
#include "care/srtxform.h"
#include "care/sgjlsform.h"
#include "care/tsfwform.h"
#include "care/tsfwsform.h"
#include "core/windowregistry.h"

#include <QHash>

namespace {
// The tabs as their editors bound them, by the tab's caption.
QHash<QString, ResidentTabSpec> &boundTabs()
{
    static QHash<QString, ResidentTabSpec> tabs;
    return tabs;
}

// The tab's four commands are registered with the subsystem's other commands; they act once
// the editor that the start-up makes has bound the tab.
void registerTabCommands(const QString &tab)
{
    for (const QString &caption : {QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("打印")})
        WindowRegistry::registerCommand(QStringLiteral("tab:") + tab + u'/' + caption, [tab, caption] {
            const auto found = boundTabs().constFind(tab);
            if (found != boundTabs().cend())
                ResidentTabCommand(*found, caption)();
        });
}

void bindTab(ResidentTabSpec spec)
{
    spec.registerCommands = false;
    boundTabs().insert(spec.tab, spec);
    BindResidentTab(spec);
}

// A record list, its editor and the main window's tab over the same records. The editor is
// made after the list and the main window: it joins both when it is made.
template <class List, class Editor>
void registerRecords(const QString &command, const QString &listName, const QString &editorName)
{
    WindowRegistry::registerWindow<List>(listName);
    WindowRegistry::registerWindow(editorName, [listName] {
        auto *editor = new Editor;
        if (List *list = WindowRegistry::get<List>(listName))
            list->setEditor(editor);
        bindTab(List::tabSpec(editor));
        return static_cast<QWidget *>(editor);
    });
    WindowRegistry::registerWindowCommand<List>(command, listName, &List::showList);
    registerTabCommands(command);
}
}

void RegisterCareWindows()
{
    boundTabs().clear();
    registerRecords<TtsfwForm, TtsfwsForm>(QStringLiteral("特殊服务"), QStringLiteral("tsfwForm"), QStringLiteral("tsfwsForm"));
    registerRecords<ThljlForm, ThljlsForm>(QStringLiteral("护理记录"), QStringLiteral("hljlForm"), QStringLiteral("hljlsForm"));
    registerRecords<TsgjlForm, TsgjlsForm>(QStringLiteral("事故记录"), QStringLiteral("sgjlForm"), QStringLiteral("sgjlsForm"));
    registerRecords<TlrqjForm, TlrqjsForm>(QStringLiteral("请假管理"), QStringLiteral("lrqjForm"), QStringLiteral("lrqjsForm"));

    // Departures: the list, and the editor also opened by the pending tab's "办理退住". The
    // settlement of the registered departure is the pending tab's "退住结款" (the charges').
    WindowRegistry::registerWindow<TbltzForm>(QStringLiteral("bltzForm"));
    WindowRegistry::registerWindow(QStringLiteral("bltzsForm"), [] {
        auto *editor = new TbltzsForm;
        if (auto *list = WindowRegistry::get<TbltzForm>(QStringLiteral("bltzForm")))
            list->setEditor(editor);
        return static_cast<QWidget *>(editor);
    });
    WindowRegistry::registerWindowCommand<TbltzForm>(QStringLiteral("办理退住"), QStringLiteral("bltzForm"), &TbltzForm::showList);
    WindowRegistry::registerWindowCommand<TbltzsForm>(QStringLiteral("tab:待收费用/办理退住"), QStringLiteral("bltzsForm"),
                                                      &TbltzsForm::openForSelectedResident);

    WindowRegistry::registerWindow<TsrtxForm>(QStringLiteral("srtxForm"));
    WindowRegistry::registerWindowCommand<TsrtxForm>(QStringLiteral("生日提醒"), QStringLiteral("srtxForm"), &TsrtxForm::open);
}

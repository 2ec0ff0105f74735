/*
 * Enters the account windows and their commands in the window registry under text keys, those for
 * the resident tabs starting with "tab:". The factories and commands are handed over as callables,
 * so what they look up, such as the selected resident or the data module, is read when they run
 * and not at registration.
 */
#include "charges/accountwindows.h"

#include "charges/jfmxcxform.h"
#include "charges/lryhform.h"
#include "charges/lryhqdform.h"
#include "charges/xjjzform.h"
#include "charges/xjjzsform.h"
#include "core/nurvodmform.h"
#include "core/residenttab.h"
#include "core/windowregistry.h"

void RegisterAccountWindows()
{
    WindowRegistry::registerWindow<TxjjzForm>(QStringLiteral("xjjzForm"));
    // The editor, made after the main window, serves the main window's cash-book tab as well.
    WindowRegistry::registerWindow(QStringLiteral("xjjzsForm"), [] {
        // The tab's specification needs the editor itself, so the tab can be bound no earlier than
        // here, where the editor comes into being.
        auto *editor = new TxjjzsForm;
        BindResidentTab(TxjjzForm::tabSpec(editor));
        return static_cast<QWidget *>(editor);
    });
    WindowRegistry::registerWindowCommand<TxjjzForm>(QStringLiteral("现金记账"), QStringLiteral("xjjzForm"), &TxjjzForm::open);
    WindowRegistry::registerWindow<TlryhqdForm>(QStringLiteral("lryhqdForm"));
    WindowRegistry::registerWindowCommand<TlryhqdForm>(QStringLiteral("老人银行清单"), QStringLiteral("lryhqdForm"),
                                                       &RecordListWindow::showList);
    WindowRegistry::registerWindow<TjfmxcxForm>(QStringLiteral("jfmxcxForm"));
    WindowRegistry::registerWindowCommand<TjfmxcxForm>(QStringLiteral("缴费明细查询"), QStringLiteral("jfmxcxForm"),
                                                       &RecordListWindow::showList);
    WindowRegistry::registerWindow<TlryhForm>(QStringLiteral("lryhForm"));
    WindowRegistry::registerWindow<TlryhmxForm>(QStringLiteral("lryhmxForm"));
    WindowRegistry::registerWindowCommand<TlryhForm>(QStringLiteral("老人银行"), QStringLiteral("lryhForm"),
                                                     &TlryhForm::openFromToolbar);
    WindowRegistry::registerCommand(QStringLiteral("tab:老人银行/老人银行"), [] {
        // Without a selected resident the command ends here, before contract, name and room are
        // read from the selection.
        if (!RequireSelectedResident())
            return;
        if (auto *w = WindowRegistry::get<TlryhForm>(QStringLiteral("lryhForm")))
            w->openForResident(SelectedContract(), SelectedResidentName(), SelectedRoomPosition());
    });
    WindowRegistry::registerCommand(QStringLiteral("tab:老人银行/打印明细"), [] {
        // ResidentTabCommand returns a callable and the trailing () runs it at once, so the tab's
        // specification is built anew each time the command runs.
        if (nurvoDMForm)
            ResidentTabCommand(TlryhqdForm::tabSpec(), QStringLiteral("打印"))();
    });
}

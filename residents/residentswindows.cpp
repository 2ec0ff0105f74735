#include "residents/residentswindows.h"

#include "core/windowregistry.h"
#include "residents/lrxxform.h"
#include "residents/lrxxsave.h"
#include "residents/qsxxform.h"
#include "residents/lrzlform.h"
#include "residents/residentpanel.h"
#include "residents/xzfjform.h"
#include "residents/xzlrform.h"

void RegisterResidentsWindows()
{
    // The resident record window, its relative editor and the bed picker.
    WindowRegistry::registerWindow<TlrxxForm>(QStringLiteral("lrxxForm"));
    WindowRegistry::registerWindow<TqsxxForm>(QStringLiteral("qsxxForm"));
    WindowRegistry::registerWindow<TxzfjForm>(QStringLiteral("xzfjForm"));
    WindowRegistry::registerCommand(QStringLiteral("dashboard:添加老人"), AddResidentFromMainWindow);
    WindowRegistry::registerCommand(QStringLiteral("dashboard:修改老人"), ModifyResidentFromMainWindow);
    // After a save from the main window the dashboard, its tabs and the pending charges show
    // the saved resident as read from the database.
    ResidentShownAfterSave() = [](const QString &contract, bool keepRemark) { ShowResident(contract, keepRemark); };
    // The resident picker of the other subsystems' editors.
    WindowRegistry::registerWindow<TxzlrForm>(QStringLiteral("xzlrForm"));

    // The resident list: with its record commands, or for looking residents up.
    WindowRegistry::registerWindow<TlrzlForm>(QStringLiteral("lrzlForm"));
    for (const bool records : {true, false})
        WindowRegistry::registerCommand(records ? QStringLiteral("入住管理") : QStringLiteral("老人查询"), [records] {
            if (auto *w = WindowRegistry::get<TlrzlForm>(QStringLiteral("lrzlForm")))
                w->openList(records);
        });

    // The dashboard's search panel, the remark and the pending tab's print.
    WindowRegistry::registerCommand(QStringLiteral("dashboard:浏览老人"), BrowseResidents);
    WindowRegistry::registerCommand(QStringLiteral("dashboard:Edit1Change"), DashboardSearchChanged);
    WindowRegistry::registerCommand(QStringLiteral("dashboard:Edit2Change"), PanelSearchChanged);
    WindowRegistry::registerCommand(QStringLiteral("dashboard:选中"), SelectResident);
    WindowRegistry::registerCommand(QStringLiteral("dashboard:取消"), CancelResidentSearch);
    WindowRegistry::registerCommand(QStringLiteral("tab:备注信息/保存"), SaveRemark);
    WindowRegistry::registerCommand(QStringLiteral("tab:待收费用/打印明细"), PrintPendingCharges);
}

// The whole program logged in, with rooms and residents made to measure, and the resident
// picker answered by choosing a contract number as the operator double-clicks it.
#pragma once

#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"
#include "residents/xzlrform.h"
#include "tests/residents/residentsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace carefixture {
using residentsfixture::Program;

// The picker, when it shows, chooses the resident (offered in its state, if the mode offers it).
inline void pickWhenAsked(Harness *h, const QString &contract, QStringList *offered = nullptr)
{
    h->onWindow(QStringLiteral("xzlrForm"), [contract, offered](QDialog *) {
        if (offered) {
            offered->clear();
            for (int i = 0; i < xzlrForm->ComboBox1->count(); ++i)
                offered->append(xzlrForm->ComboBox1->itemText(i));
        }
        Dataset *all = nurvoDMForm->ADODS_xzlr;
        all->clearFilter();
        if (!all->locate(QStringLiteral("合同号"), contract)) {
            xzlrForm->reject();
            return;
        }
        const int state = xzlrForm->ComboBox1->findText(all->text(QStringLiteral("状态")));
        if (state < 0) {
            xzlrForm->reject();
            return;
        }
        xzlrForm->ComboBox1->setCurrentIndex(state);
        xzlrForm->BitBtn2Click();
        if (all->locate(QStringLiteral("合同号"), contract))
            xzlrForm->DBGrid1DblClick();
        else
            xzlrForm->reject();
    });
}

// The resident on the dashboard, as "选中" leaves it.
inline bool select(const QString &contract) { return ShowResident(contract); }

inline void closePreviews()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
}

// The texts of a band of the last preview's first (or last) page.
inline QStringList previewTexts(BandType band, bool lastPage = false)
{
    const QList<TDorvPreview *> open = TDorvPreview::openPreviews();
    if (open.isEmpty())
        return {};
    const PreparedReport *pages = open.last()->QRPreview1->prepared();
    return pages->page(lastPage ? pages->pageCount() : 1).texts(band);
}
}

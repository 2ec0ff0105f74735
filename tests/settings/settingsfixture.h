// One delivered database, the data module and every settings window, fresh per test.
#pragma once

#include "core/nurvodmform.h"
#include "settings/bedslots.h"
#include "settings/csfyszform.h"
#include "settings/fjszform.h"
#include "settings/hljbszform.h"
#include "settings/jdfyszform.h"
#include "settings/lcszform.h"
#include "settings/lyszform.h"
#include "settings/settingsdata.h"
#include "settings/sjzdsform.h"
#include "settings/tsfyszform.h"
#include "settings/xjxmsform.h"
#include "settings/xtszform.h"
#include "tests/harness/harness.h"

#include <QTest>
#include <memory>

// Gives a test its own harness, data module and ten settings windows, plus helpers that seed rows
// and read them back. A test usually inserts its rows first, calls open, which prepares the main
// window without showing it, and then presses buttons and compares tables and messages. The
// harness is made before anything else, and as a member it is destroyed after the destructor's
// body, so it outlives the windows and the data module.
struct SettingsFixture {
    SettingsFixture()
    {
        harness = std::make_unique<Harness>();
        nurvoDMForm = new TnurvoDMForm;
        // This value is set through a free function, not held in the fixture, so setting it here
        // starts a test at 4 even if the one before raised it to 8.
        setMaxBedsPerRoom(4);
        // Tests reach the windows through globals such as xtszForm. This list serves the
        // destructor, which deletes them all.
        windows = {new TlyszForm, new TlcszForm, new TfjszForm, new ThljbszForm, new TcsfyszForm,
                   new TtsfyszForm, new TjdfyszForm, new TsjzdsForm, new TxjxmsForm, new TxtszForm};
    }
    ~SettingsFixture()
    {
        // Closing datasets first: a dataset outlives one test's database otherwise.
        xtszForm->FormClose();
        qDeleteAll(windows);
        delete nurvoDMForm;
        nurvoDMForm = nullptr;
    }

    // The window as the toolbar command leaves it before it is shown.
    TxtszForm *open()
    {
        xtszForm->Prepare();
        return xtszForm;
    }

    void building(const QString &number, const QString &name)
    {
        harness->exec(QStringLiteral("insert into [楼宇信息] values(:a,:b,'')"), {{"a", number}, {"b", name}});
    }
    void floor(const QString &building, const QString &number, const QString &name)
    {
        harness->exec(QStringLiteral("insert into [楼层信息] values(:a,:b,:c,'','')"),
                      {{"a", building}, {"b", number}, {"c", name}});
    }
    // A room whose beds hold the given states (slots above them '').
    void room(const QString &building, const QString &floor, const QString &room, const QStringList &beds)
    {
        // The bed count is the length of the list, blanks included: {"空闲", ""} stores 2 beds with
        // one slot filled.
        QVariantMap p{{"b", building}, {"f", floor}, {"r", room}, {"n", int(beds.size())}};
        QStringList marks;
        for (int i = 0; i < 8; ++i) {
            p.insert(QStringLiteral("s%1").arg(i), beds.value(i, QStringLiteral("")));
            marks << QStringLiteral(":s%1").arg(i);
        }
        harness->exec(QStringLiteral("insert into [房间信息] values(:b,:f,:r,'','',") + marks.join(u',')
                          + QStringLiteral(",'',:n,'','','','','','','','')"),
                      p);
    }
    QString slot(const QString &room, int bed)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text and just the
        // room number is bound.
        return harness->scalar(QStringLiteral("select [") + BedSlots::stateField(bed) + QStringLiteral("] from [房间信息] where [房间]=:r"),
                               {{"r", room}}).toString();
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto &m : harness->messages)
            out << m.text;
        return out;
    }

    std::unique_ptr<Harness> harness;
    QList<QWidget *> windows;
};

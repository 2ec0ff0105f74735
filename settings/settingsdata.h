// The datasets that only the settings windows use: buildings, floors, the tariff lists and
// the twenty dictionaries.
#pragma once

#include "platform/dataset.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TsettingsData : public QObject {
    Q_OBJECT
public:
    explicit TsettingsData(QObject *parent = nullptr);

    Dataset *ADODS_lyxx;
    Dataset *ADODS_lcxx;
    Dataset *ADOQ_lymcxx;
    Dataset *ADOQ_lybhxx;
    Dataset *ADODS_hljbxx;
    Dataset *ADODS_csfyxx;
    Dataset *ADODS_tsfyxx;
    Dataset *ADODS_jdfyxx;
    // The dictionary datasets in the order of the settings window's tree (dictIndex).
    Dataset *dictionary(int dictIndex) const;
    Dataset *dictionary(const QString &table) const;
    QList<Dataset *> dictionaries() const { return m_dictionaries; }

private:
    QList<Dataset *> m_dictionaries;
};

// The one instance, made on first use.
TsettingsData *settingsData();

namespace SettingsSql {
extern const QString floorList;          // the floor grid's query
extern const QString floorNamesOfBuilding; // :lymc
extern const QString roomList;           // the room grid's query
}

// The datasets of the operators window and its editor.
#pragma once

#include "platform/dataset.h"

#include <QObject>

class TadminData : public QObject {
    Q_OBJECT
public:
    explicit TadminData(QObject *parent = nullptr);

    // The operators but the super operator, in table order.
    Dataset *ADODS_gzry;
    // The rights of one operator (:czry), held in batch mode until written.
    Dataset *ADOQ_czqx;
    // The master list of functions.
    Dataset *ADODS_gzqx;
    // An operator of that name (:czry), the super operator included.
    Dataset *ADOQ_findsamery;

    void closeAll();
};

// The one instance, made on first use.
TadminData *adminData();

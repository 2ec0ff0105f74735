// The data module: the one connection and the datasets that several subsystems share.
#pragma once

#include "platform/dataset.h"

#include <QObject>

#include <functional>

class TnurvoDMForm : public QObject {
    Q_OBJECT
public:
    explicit TnurvoDMForm(QObject *parent = nullptr);

    // Opens the database file beside the program with the database password setting.
    // Returns an error text naming the file, empty on success. `whilePasswordIsChecked` may read
    // the file through the module's datasets, and write nothing.
    QString connectDatabase(const QString &path, const QString &databasePassword,
                            const std::function<void()> &whilePasswordIsChecked = {});
    void disconnectDatabase();
    bool connected() const;

    // Closes every dataset of the module (before the connection goes away).
    void closeAll();

    Dataset *ADOQ_change;
    Dataset *ADODS_list;
    Dataset *ADOQ_findgzqx;
    Dataset *ADODS_xtcs;
    Dataset *ADODS_listzxjd;
    Dataset *ADODS_srtx;
    Dataset *ADODS_yxlrxx;
    Dataset *ADODS_yxygxx;
    Dataset *ADODS_lrqfqd;
    Dataset *ADODS_jflr;
    Dataset *ADOQ_lrgzmx;
    Dataset *ADODS_listjdfy;
    Dataset *ADOQ_lrjfmxmc;
    Dataset *ADOQ_lrjffw;
    Dataset *ADOQ_lrjfqj;
    Dataset *ADODS_tmpjfmx1;
    Dataset *ADOQ_maintsfw;
    Dataset *ADOQ_mainlrqj;
    Dataset *ADOQ_mainlrhl;
    Dataset *ADOQ_mainlrsg;
    Dataset *ADOQ_mainxjjz;
    Dataset *ADOQ_maincsf;
    Dataset *ADOQ_mainlrjf;
    Dataset *ADOQ_mainlrqs;
    Dataset *ADOQ_mainlryh;
    Dataset *ADODS_listlrxx;
    Dataset *ADODS_xzlr;
    Dataset *ADOQ_lrxxhth;
    Dataset *ADODS_fjxx;
    Dataset *ADODS_lymc;
    Dataset *ADOQ_fjbhxx;
    Dataset *ADOQ_hljbxx;
    Dataset *ADODS_tmplrqs;
    Dataset *ADODS_tmpcsf;
    Dataset *ADODS_listcsfy;
    Dataset *ADODS_maxhth;
    Dataset *ADOQ_lrcsf;
    Dataset *ADOQ_lrjfmx;
    Dataset *ADOQ_lrhl;
    Dataset *ADOQ_lrqshth;
    Dataset *ADODS_tmpjfmx;
    Dataset *ADODS_zxjd;
    Dataset *ADOQ_zxjdbhxx;

    // The fixed SQL of a shared dataset, empty for those whose SQL is set at use.
    static QString fixedSql(const QString &name);
};

extern TnurvoDMForm *nurvoDMForm;

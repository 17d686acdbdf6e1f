/*
 * Builds a temporary equipment database of two departments and six machines, gives three of them
 * definitions of every kind, and adds category rows and plan 1 of each kind, whose detail rows
 * name only P01. The constructor relies on base returning keys in insert order. numbers() runs any
 * statement and turns each key in its first column into an equipment number, using one basedata
 * lookup per row.
 */
#include "CareFixture.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace qorva;
using namespace qorva::test;

CareFixture::CareFixture()
{
    shop = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    quote = base.addDepartment(QStringLiteral("02"), QStringLiteral("O'Neil车间"));
    // Each machine is named by "设备" plus its number and takes a department key (0 where the header
    // lists none). The label is set after construction, and the key is narrowed to qint32 for
    // binding.
    auto machine = [&](const char *no, qint64 bmnm, const char *label) {
        TempBase::Machine m{QString::fromLatin1(no), QStringLiteral("设备") + QString::fromLatin1(no), bmnm};
        m.label = QString::fromLatin1(label);
        return qint32(base.addMachine(m));
    };
    // Creation order fixes the keys: P03 gets 1, P01 gets 2, P02 gets 3, then P04, P00 and P06, so
    // sorting by key and sorting by number give different orders.
    const qint32 p03 = machine("P03", 0, "000");
    const qint32 p01 = machine("P01", shop, "000");
    const qint32 p02 = machine("P02", quote, "000");
    machine("P04", shop, "100");
    machine("P00", shop, "000");
    machine("P06", 0, "000");
    // Only these three machines get definitions; P04, P00 and P06 stay bare.
    for (const qint32 key : {p03, p01, p02})
        defineEverything(key);

    QSqlDatabase d = db();
    // Category rows carry nbbh '1' and no sbnm, so queries that filter by machine key must skip
    // them.
    mustExec(d, QStringLiteral("INSERT INTO by1_xmdy (nbbh,xmbh,xmmc) VALUES ('1','00','')"));
    mustExec(d, QStringLiteral("INSERT INTO by2_xmdy (nbbh,xmbh,xmmc) VALUES ('1','00','')"));
    mustExec(d, QStringLiteral("INSERT INTO wh_bz (nbbh,zxs,fxs) VALUES ('1',0,0)"));
    mustExec(d, QStringLiteral("INSERT INTO wh_xmdy (nbbh,xmbh,xmmc) VALUES ('1','00','')"));

    const QStringList headers{QStringLiteral("byjh1_ml"), QStringLiteral("byjh2_ml"), QStringLiteral("djjh_ml"),
                              QStringLiteral("ztjcjh_ml"), QStringLiteral("rhjh_ml"), QStringLiteral("whqk_ml"),
                              QStringLiteral("ts_qk_ml")};
    // Table names come from the fixed list, and each table gets plan number 1.
    for (const QString &h : headers)
        mustExec(d, QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (1,'2026-04-30','')").arg(h));
    const QStringList rows{QStringLiteral("byjh1_mx"), QStringLiteral("byjh2_mx"), QStringLiteral("djjh_mx"),
                           QStringLiteral("ztjcjh_mx"), QStringLiteral("rhjh_mx"), QStringLiteral("whqk_mx"),
                           QStringLiteral("ts_qk_mx")};
    // Every detail row binds p01, so P01 is the only machine in any plan.
    for (const QString &r : rows)
        mustExec(d, QStringLiteral("INSERT INTO %1 (jhbh,sbnm) VALUES (1,?)").arg(r), {p01});
}

void CareFixture::defineEverything(qint32 key)
{
    QSqlDatabase d = db();
    for (const char *t : {"by1_sbpymx", "by2_sbpymx"})
        mustExec(d, QStringLiteral("INSERT INTO %1 (sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES (?,3,'月','2026-01-15',0,0,0)")
                        .arg(QLatin1String(t)),
                 {key});
    for (const char *t : {"by1_xmdy", "by2_xmdy"})
        mustExec(d, QStringLiteral("INSERT INTO %1 (sbnm,xmbh,xmmc) VALUES (?,'00',''),(?,'0001','清洁')").arg(QLatin1String(t)),
                 {key, key});
    // The checkpoint numbers run i=0 → "00", then i=1..4 → "0001".."0004", giving five points per
    // machine for both checkpoint kinds.
    for (int i = 0; i < 5; ++i) {
        const QString no = i == 0 ? QStringLiteral("00") : QStringLiteral("000%1").arg(i);
        mustExec(d,
                 QStringLiteral("INSERT INTO dj_jcddy (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) "
                                "VALUES (?,?,'点',7,'天','要求','2026-03-01','张三')"),
                 {key, no});
        mustExec(d,
                 QStringLiteral("INSERT INTO ztjc_jcddy (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,jcrq,zrz) "
                                "VALUES (?,?,'点',7,'天','要求','手段','2026-03-01','张三')"),
                 {key, no});
    }
    // Two lubrication rows per machine: an empty "00" row and a filled "0001" row.
    mustExec(d,
             QStringLiteral("INSERT INTO rh_rhddy (sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                            "VALUES (?,'00','',1,0,'',0,'天','2026-03-01',''),(?,'0001','主轴',2,1.5,'加油',30,'天','2026-03-02','李四')"),
             {key, key});
    mustExec(d, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs) VALUES (?,0,0)"), {key});
    mustExec(d, QStringLiteral("INSERT INTO wh_xmdy (sbnm,xmbh,xmmc,whbz,zx) VALUES (?,'00','','','否')"), {key});
    mustExec(d, QStringLiteral("INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,400,480)"), {key});
}

QStringList CareFixture::numbers(const QString &sql, const QVariantList &binds)
{
    DbError err;
    QSqlQuery q = sql::run(db(), sql, binds, &err);
    QStringList out;
    // On error the result is a one-element list holding "ERROR " plus the text, so a test that
    // compares lists shows the message.
    if (err)
        return {QStringLiteral("ERROR ") + err.text};
    while (q.next()) {
        const QVariant key = q.value(0);
        out << sql::scalar(db(), QStringLiteral("SELECT EQUIPMENTNO FROM basedata WHERE EQUIPMENTID=?"), {key}).toString();
    }
    return out;
}

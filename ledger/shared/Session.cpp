#include "ledger/shared/Session.h"

#include "core/Paths.h"

namespace qorva::ledger {

std::unique_ptr<Session> Session::open(const QString &base, DbError *err)
{
    std::unique_ptr<Session> s(new Session);
    s->m_base = base;
    DbError e;
    s->m_users = Connection::openUser(base, &e);
    if (!e)
        s->m_equipment = Connection::openEquipment(base, &e);
    if (!e) {
        s->m_inUse = InUseLock::tryAcquire(equipmentDbPath(base), InUseLock::Mode::Shared);
        if (!s->m_inUse)
            e = DbError::make(5, QStringLiteral("设备数据库正在备份或恢复，暂时不能打开：%1").arg(equipmentDbPath(base)));
    }
    if (err)
        *err = e;
    if (e)
        return nullptr;
    return s;
}

Session::~Session() { close(); }

void Session::close()
{
    m_equipment.close();
    m_users.close();
    m_inUse.reset();
}

} // namespace qorva::ledger

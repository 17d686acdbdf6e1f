/*
 * Opens the session's resources in order: the user database, then the in-use lock, then the
 * equipment database. Each step runs only if the ones before it succeeded.
 */
#include "shared/Session.h"


namespace qorva::ledger {

std::unique_ptr<Session> Session::open(const QString &base, DbError *err)
{
    std::unique_ptr<Session> s(new Session);
    s->m_base = base;
    DbError e;
    s->m_users = Connection::openUser(base, &e);
    if (!e)
        s->m_inUse = InUseLock::holdEquipment(base, &e);
    if (!e)
        s->m_equipment = Connection::openEquipment(base, &e);
    if (err)
        *err = e;
    // Dropping `s` runs ~Session, which closes whatever was opened.
    if (e)
        return nullptr;
    return s;
}

Session::~Session() { close(); }

void Session::close()
{
    m_equipment.close();
    m_users.close();
    // The lock is released only after both databases are closed.
    m_inUse.reset();
}

} // namespace qorva::ledger

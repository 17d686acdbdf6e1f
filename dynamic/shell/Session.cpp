/*
 * open takes the in-use mark first, then the connection. Only when both succeed does it publish
 * the connection as the shared one. close undoes these steps in reverse order.
 */
#include "shell/Session.h"

#include "shell/Submain.h"

using namespace qorva;

namespace tarvel {

std::unique_ptr<Session> Session::open(const QString &base, DbError *err)
{
    std::unique_ptr<Session> s(new Session);
    s->m_base = base;
    DbError e;
    s->m_lock = InUseLock::holdEquipment(base, &e);
    if (!e)
        s->m_connection = Connection::openEquipment(base, &e);
    if (e) {
        // Releases whatever was acquired before the failure, so a failed open leaves neither a
        // mark nor a connection behind.
        s->close();
        if (err)
            *err = e;
        return nullptr;
    }
    set_shared_connection(s->db());
    if (err)
        *err = {};
    return s;
}

Session::~Session() { close(); }

void Session::close()
{
    // The shared connection is cleared only while it still names this session's connection.
    if (m_connection.isOpen() && shared_connection().connectionName() == m_connection.name())
        set_shared_connection(QSqlDatabase());
    m_connection.close();
    m_lock.reset();
}

} // namespace tarvel

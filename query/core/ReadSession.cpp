#include "core/ReadSession.h"

#include "core/Paths.h"
#include "core/Submain.h"

using namespace qorva;

namespace quillet {

std::unique_ptr<ReadSession> ReadSession::open(const QString &base, DbError *err)
{
    std::unique_ptr<ReadSession> s(new ReadSession);
    DbError e;
    s->m_lock = InUseLock::holdEquipment(base, &e);
    if (!e)
        s->m_connection = Connection::open(equipmentDbPath(base), &e, OpenMode::ReadOnly);
    if (e) {
        if (err)
            *err = e;
        return nullptr;
    }
    set_shared_connection(s->db());
    if (err)
        *err = {};
    return s;
}

ReadSession::~ReadSession()
{
    if (shared_connection().connectionName() == m_connection.name())
        set_shared_connection(QSqlDatabase());
}

} // namespace quillet

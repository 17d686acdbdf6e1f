/*
 * Holds one process-wide fixed time; while it is valid, now() returns it, and reset() restores the
 * real clock.
 */
#include "core/Clock.h"

namespace qorva {

namespace {
QDateTime &fixedNow()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime Clock::now() { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); }
void Clock::setFixed(const QDateTime &at) { fixedNow() = at; }
void Clock::reset() { fixedNow() = QDateTime(); }

} // namespace qorva

#pragma once
#include <QDate>
#include <QDateTime>

namespace qorva {

// Today's date and the time, replaceable so tests never depend on the real date.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime &at); // tests only
    static void reset();
};

} // namespace qorva

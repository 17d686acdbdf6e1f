#pragma once
#include <QString>
#include <QStringView>

#include <span>

namespace tarvel {

// The statuses of a care plan row. Lubrication uses the first two only.
inline constexpr QStringView kNotDone = u"未实施";
inline constexpr QStringView kDone = u"已实施";
inline constexpr QStringView kDoneWithProblem = u"已实施但有问题";

// A text as the plan tables store it: an empty text is written as empty text, never as Null.
inline QString asText(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// The seven kinds of monthly record: five kinds of periodic care with their plans, and the
// intactness and running-hours months.
enum class Care { Byjh1, Byjh2, Djjh, Ztjcjh, Rhjh, Whqk, Tsqk };

// Everything that tells one kind of monthly record from another: its tables and columns, the
// windows that work on it (by their caller tags), and its own captions and messages. The plan,
// execution and forecast windows are each one engine configured by one of these. Table and
// column names reach SQL only from here.
struct CareKind {
    Care id;
    QStringView key;           // "byjh1", ...
    QStringView header;        // the month headers: jhbh, jhsj (last day of the month), bz
    QStringView rows;          // the month's rows
    QStringView planTag;       // the month window ("form_byjh1"): generator, add picker, remark
    QStringView executionTag;  // the execution window sharing the month's remark; empty if none
    QStringView generatorCaption; // caption of the new-month dialog
    QStringView laterMonthRefusal; // a new month must be later than the newest

    // The cycle definitions the plans are made from (the care kinds; empty otherwise). A
    // definition row is addressed by `definitionKey`: the machine for the maintenance schedules
    // (one row per machine), the row key for checkpoints and lubrication points.
    QStringView definitions;   // "by1_sbpymx", "dj_jcddy", ...
    QStringView definitionKey; // "sbnm" or "main_id"
    QStringView cycle;         // "byzq", "jczq", "rhzq"
    QStringView unit;          // "dw": "月", "年" and, where dayStep, "天"
    QStringView lastDate;      // "rq" or "jcrq"
    bool dayStep;              // the unit "天" counts; the maintenance schedules step by months and years only
    QStringView point;         // "jcdbh" / "rhdbh"; empty for the maintenance schedules
    QStringView pointName;     // "jcdmc" / "rhdmc"

    // Columns of the plan rows.
    QStringView plannedDate;   // "jhbysj" / "jhjcsj"
    QStringView previousDate;  // "scbysj" / "scjcsj": the definition's last date when the row was made
    QStringView actualDate;    // "sjbysj" / "sjjcsj"; empty at level 1, which has no execution
    QStringView status;        // "byqk" / "jcqk"
    bool planMovesLastDate;    // level 1: making a plan row moves the schedule's last date to its planned date

    // A plan row made from definition row `d`: the columns after jhbh, and the values selected for
    // them, in which "%1" stands for the department's own name and "?" for the planned date.
    QStringView planColumns;
    QStringView planValues;

    // The forecast rows made from definition row `d`: the columns after jhbh, and their values
    // ("?" the due date; the department's own name comes from Department).
    QStringView forecastColumns;
    QStringView forecastValues;

    // The result note of an executed row ("qk"); empty where the rows carry none.
    QStringView note = {};

    bool isCare() const { return !definitions.isEmpty(); }
};

// The six kinds of forecast: one per care kind, and the oil-use forecast, which is a lubrication
// forecast in tables of its own.
struct ForecastKind {
    QStringView tag;        // the forecast window ("form_byjh1_yc")
    QStringView caption;    // caption of the new-forecast dialog
    QStringView header;     // jhbh, jhsj (made on), qssj, jssj
    QStringView rows;
    Care care;              // the definitions and row columns it takes
};

std::span<const CareKind> careKinds();
const CareKind &careKind(Care id);
// The kind whose month window sets `tag` ("form_djjh"); null for another tag.
const CareKind *careKindOfPlanTag(QStringView tag);
// The kind whose month or execution window sets `tag` ("form_djjh", "form_djss").
const CareKind *careKindOfWindowTag(QStringView tag);

std::span<const ForecastKind> forecastKinds();
const ForecastKind *forecastKindOfTag(QStringView tag);

} // namespace tarvel

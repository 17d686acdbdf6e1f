#pragma once
#include "report/Report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <vector>

namespace qorva::report {

// The face of the reports at a size in points, measured in twips (pixel size = twips).
QFont reportFont(double points, bool bold);
QFont reportFont(double points, const TextFace &face);

// Measures and breaks the texts of a report in twips. A text's width is the sum of its
// characters' advances, kept per face, and measured exactly only where that sum lies close to
// the room it has: a report of a whole plant measures millions of cells.
class Typesetter {
public:
    Typesetter();
    ~Typesetter();
    Typesetter(const Typesetter &) = delete;
    Typesetter &operator=(const Typesetter &) = delete;

    double lineHeight(double points, const TextFace &face);
    // The width of one line of text.
    double width(QStringView text, double points, const TextFace &face);
    // `text` broken into lines no wider than `width`; '\n' always breaks. A line ends at the
    // last word end that fits: before blanks, or after a "-" or "/" between two characters
    // ("热处理车间-" / "2工段"); only when none fits, between Chinese characters or after
    // punctuation as the text layout breaks; and a word longer than the line anywhere.
    QStringList wrap(const QString &text, double width, double points, const TextFace &face);
    // How many lines wrap() gives, without making them.
    int lineCount(const QString &text, double width, double points, const TextFace &face);
    // The largest face from `points` down to `floor` in which every line of `text` stands on one
    // line in `width`, in steps of a twip; `floor` when even that one is too large.
    double oneLinePoints(const QString &text, double width, double points, double floor, const TextFace &face);

private:
    struct Face;
    Face &face(double points, const TextFace &face);
    bool fits(Face &f, QStringView line, double room);
    qsizetype firstLine(Face &f, QStringView text, double room);
    // Calls `line` with each line of `text` as wrap() breaks it.
    void eachLine(const QString &text, double width, double points, const TextFace &face,
                  const std::function<void(QStringView)> &line);

    std::map<std::tuple<int, bool, bool, QString>, std::unique_ptr<Face>> m_faces;
    Face *m_last = nullptr; // the face looked up last
    int m_lastSize = 0;
    TextFace m_lastFace;
};

} // namespace qorva::report

#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace qorva::report {

// The face of the reports at a size in points, measured in twips (pixel size = twips).
QFont reportFont(double points, bool bold);

// Measures and breaks the texts of a report in twips. A text's width is the sum of its
// characters' advances, kept per face, and measured exactly only where that sum lies close to
// the room it has: a report of a whole plant measures millions of cells.
class Typesetter {
public:
    Typesetter();
    ~Typesetter();
    Typesetter(const Typesetter &) = delete;
    Typesetter &operator=(const Typesetter &) = delete;

    double lineHeight(double points, bool bold);
    // The width of one line of text.
    double width(const QString &text, double points, bool bold);
    // `text` broken into lines no wider than `width`; '\n' always breaks.
    QStringList wrap(const QString &text, double width, double points, bool bold);
    // How many lines wrap() gives, without making them.
    int lineCount(const QString &text, double width, double points, bool bold);

private:
    struct Face;
    Face &face(double points, bool bold);
    bool fits(Face &f, QStringView line, double room);

    std::map<std::pair<int, bool>, std::unique_ptr<Face>> m_faces;
};

} // namespace qorva::report

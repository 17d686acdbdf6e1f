#include "report/Typesetter.h"

#include "report/PageSettings.h"
#include "report/Report.h"

#include <QTextLayout>

#include <algorithm>

namespace qorva::report {

namespace {
constexpr double kWrapSlack = 0.985; // measured widths may differ a little from drawn ones
constexpr double kSure = 0.03;       // a summed width this far from the room decides alone
} // namespace

QFont reportFont(double points, bool bold) { return reportFont(points, TextFace(bold)); }

QFont reportFont(double points, const TextFace &face)
{
    QFont f(face.family.isEmpty() ? kReportFont : face.family);
    f.setPixelSize(qRound(points * kTwipsPerPoint));
    f.setBold(face.bold);
    f.setItalic(face.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct Typesetter::Face {
    explicit Face(const QFont &f) : font(f), metrics(f), advances(0x10000, -1.0f) {}
    QFont font;
    QFontMetricsF metrics;
    std::vector<float> advances; // per UTF-16 unit; -1 not measured yet

    // The sum of the characters' advances; -1 when the text holds characters that join or
    // combine, which only the exact measure gets right.
    double summed(QStringView s)
    {
        double w = 0;
        for (QChar c : s) {
            if (c.isSurrogate() || c.isMark())
                return -1;
            float &a = advances[c.unicode()];
            if (a < 0)
                a = float(metrics.horizontalAdvance(c));
            w += a;
        }
        return w;
    }
};

Typesetter::Typesetter() = default;
Typesetter::~Typesetter() = default;

Typesetter::Face &Typesetter::face(double points, const TextFace &tf)
{
    // A report sets cell after cell in the same face: that one is looked up first.
    const int size = qRound(points * kTwipsPerPoint);
    if (m_last && m_lastSize == size && m_lastFace == tf)
        return *m_last;
    const auto key = std::make_tuple(size, tf.bold, tf.italic, tf.family);
    auto it = m_faces.find(key);
    if (it == m_faces.end())
        it = m_faces.emplace(key, std::make_unique<Face>(reportFont(points, tf))).first;
    m_last = it->second.get();
    m_lastSize = size;
    m_lastFace = tf;
    return *m_last;
}

double Typesetter::lineHeight(double points, const TextFace &tf) { return face(points, tf).metrics.height(); }

double Typesetter::width(const QString &text, double points, const TextFace &tf)
{
    Face &f = face(points, tf);
    const double w = f.summed(text);
    return w >= 0 ? w : f.metrics.horizontalAdvance(text);
}

double Typesetter::width(QStringView text, double points, const TextFace &tf)
{
    Face &f = face(points, tf);
    const double w = f.summed(text);
    return w >= 0 ? w : f.metrics.horizontalAdvance(text.toString());
}

bool Typesetter::fits(Face &f, QStringView line, double room)
{
    const double w = f.summed(line);
    if (w >= 0 && w <= room * (1 - kSure))
        return true;
    if (w > room * (1 + kSure))
        return false;
    return f.metrics.horizontalAdvance(line.toString()) <= room;
}

QStringList Typesetter::wrap(const QString &text, double width, double points, const TextFace &tf)
{
    Face &f = face(points, tf);
    const double room = std::max(1.0, width * kWrapSlack);
    QStringList out;
    const QString plain = text.contains(QLatin1Char('\r')) ? QString(text).remove(QLatin1Char('\r')) : text;
    for (const QString &para : plain.split(QLatin1Char('\n'))) {
        if (fits(f, para, room)) {
            out << para;
            continue;
        }
        QTextLayout tl(para, f.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(option);
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(room);
            out << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        tl.endLayout();
    }
    return out;
}

int Typesetter::lineCount(const QString &text, double width, double points, const TextFace &tf)
{
    Face &f = face(points, tf);
    const double room = std::max(1.0, width * kWrapSlack);
    if (text.contains(QLatin1Char('\r')))
        return int(wrap(text, width, points, tf).size());
    int lines = 0;
    for (QStringView para : QStringView(text).split(QLatin1Char('\n'))) {
        if (fits(f, para, room))
            ++lines;
        else
            lines += int(wrap(para.toString(), width, points, tf).size());
    }
    return lines;
}

} // namespace qorva::report

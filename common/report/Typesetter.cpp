#include "report/Typesetter.h"

#include "report/PageSettings.h"
#include "report/Report.h"

#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qorva::report {

namespace {
constexpr double kWrapSlack = 0.985; // measured widths may differ a little from drawn ones
constexpr double kSure = 0.03;       // a summed width this far from the room decides alone

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// Marks after which a word may end inside a text: "热处理车间-2工段", "钳工/电工".
bool isJoiner(QChar c) { return c == u'-' || c == u'/'; }

// Whether a line may end before s[i]: not inside a surrogate pair nor before a combining mark.
bool isCharStart(QStringView s, qsizetype i)
{
    return i >= s.size() || !(s.at(i).isLowSurrogate() || s.at(i).isMark());
}

// The UTF-16 units of the character at s[i]: two for a whole surrogate pair, else one.
qsizetype unitsAt(QStringView s, qsizetype i)
{
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Whether the character joins or combines with its neighbours, so that only the exact measure
// gets the width right: marks, joiners and format controls, and the parts of emoji that
// stand as one picture (modifiers of the skin's colour, the two letters of a flag).
bool joinsOthers(char32_t u)
{
    const QChar::Category c = QChar::category(u);
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining || c == QChar::Mark_Enclosing
        || c == QChar::Other_Format || (u >= 0x1F3FB && u <= 0x1F3FF) || (u >= 0x1F1E6 && u <= 0x1F1FF);
}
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
    std::vector<float> advances;              // per UTF-16 unit; -1 not measured yet
    std::unordered_map<char32_t, float> wide; // characters beyond the basic plane, measured

    float advance(QChar c)
    {
        float &a = advances[c.unicode()];
        if (a < 0)
            a = float(metrics.horizontalAdvance(c));
        return a;
    }

    // The advance of the character at s[i], which is `units` long: a surrogate pair as the
    // font gives it for the pair.
    float advance(QStringView s, qsizetype i, qsizetype units)
    {
        if (units == 1)
            return advance(s.at(i));
        const char32_t u = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
        const auto it = wide.find(u);
        if (it != wide.end())
            return it->second;
        const float a = float(metrics.horizontalAdvance(s.sliced(i, 2).toString()));
        wide.emplace(u, a);
        return a;
    }

    // The sum of the characters' advances, a surrogate pair as one character; -1 when the text
    // holds characters that join or combine, or half a pair, which only the exact measure gets
    // right.
    double summed(QStringView s)
    {
        double w = 0;
        for (qsizetype i = 0; i < s.size();) {
            const QChar c = s.at(i);
            const qsizetype units = unitsAt(s, i);
            if (units == 1 ? c.isSurrogate() || joinsOthers(c.unicode()) : joinsOthers(QChar::surrogateToUcs4(c, s.at(i + 1))))
                return -1;
            w += advance(s, i, units);
            i += units;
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

// The length of the first line of `s` in `room`, blanks after it included: the whole of `s` when
// it fits. Else the longest line up to a word end (before blanks, or after a joiner between two
// characters), then up to a break point of the text layout (between Chinese characters, after
// punctuation), then up to any character; at least one character.
qsizetype Typesetter::firstLine(Face &f, QStringView s, double room)
{
    // How far a line can reach: the summed advances (a surrogate pair as one character, marks
    // and the characters that join taken as nothing) pass the room surely there. Every search
    // below stays inside that reach. The word ends met on the way are the first choice.
    QVarLengthArray<qsizetype, 16> words;
    double sum = 0;
    qsizetype reach = 0;
    bool joined = false; // the sum holds characters that join, which may stand narrower together
    auto scan = [&](double stop) {
        while (reach < s.size() && sum <= stop) {
            const QChar c = s.at(reach);
            if (reach > 0 && !isBlank(s.at(reach - 1))) {
                if (isBlank(c))
                    words << reach;
                else if (reach >= 2 && isJoiner(s.at(reach - 1)) && !isBlank(s.at(reach - 2)) && !isJoiner(c))
                    words << reach;
            }
            const qsizetype units = unitsAt(s, reach);
            const bool joins = units == 2 ? joinsOthers(QChar::surrogateToUcs4(c, s.at(reach + 1)))
                                          : c.isSurrogate() || joinsOthers(c.unicode());
            if (joins)
                joined = true;
            else
                sum += f.advance(s, reach, units);
            reach += units;
        }
    };
    scan(room * (1 + kSure));
    // Characters joined into one picture may make the text narrower than its sum: the reach
    // grows by a line's room at a time while the text up to it still fits.
    while (joined && reach < s.size() && fits(f, s.first(reach), room))
        scan(sum + room);
    if (reach == s.size() && fits(f, s, room))
        return s.size();
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        if (fits(f, s.first(*it), room))
            return *it;
    }
    // The layout's break points, judged on a little more than the line can hold.
    const QStringView head = s.first(std::min(s.size(), reach + 2));
    QVarLengthArray<qsizetype, 64> breaks;
    unsigned char attributes[256]; // the finder's work space for a head of a usual line
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, head, attributes, sizeof attributes);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= reach && at < head.size(); at = finder.toNextBoundary())
        breaks << at;
    for (auto it = breaks.crbegin(); it != breaks.crend(); ++it) {
        if (fits(f, s.first(*it), room))
            return *it;
    }
    for (qsizetype at = std::min(reach, s.size() - 1); at > 0; --at) {
        if (isCharStart(s, at) && fits(f, s.first(at), room))
            return at;
    }
    qsizetype one = 1;
    while (!isCharStart(s, one))
        ++one;
    return one;
}

void Typesetter::eachLine(const QString &text, double width, double points, const TextFace &tf,
                          const std::function<void(QStringView)> &line)
{
    Face &f = face(points, tf);
    const double room = std::max(1.0, width * kWrapSlack);
    const QString plain = text.contains(QLatin1Char('\r')) ? QString(text).remove(QLatin1Char('\r')) : text;
    for (QStringView para : QStringView(plain).split(QLatin1Char('\n'))) {
        if (fits(f, para, room)) {
            line(para);
            continue;
        }
        while (!para.isEmpty()) {
            const qsizetype n = firstLine(f, para, room);
            line(para.first(n).trimmed());
            para = para.sliced(n);
            while (!para.isEmpty() && isBlank(para.front()))
                para = para.sliced(1);
        }
    }
}

QStringList Typesetter::wrap(const QString &text, double width, double points, const TextFace &tf)
{
    QStringList out;
    eachLine(text, width, points, tf, [&](QStringView l) { out << l.toString(); });
    return out;
}

int Typesetter::lineCount(const QString &text, double width, double points, const TextFace &tf)
{
    int lines = 0;
    eachLine(text, width, points, tf, [&](QStringView) { ++lines; });
    return lines;
}

double Typesetter::oneLinePoints(const QString &text, double box, double points, double floor, const TextFace &tf)
{
    const double room = std::max(1.0, box * kWrapSlack);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    auto allFit = [&](int size) {
        Face &f = face(double(size) / kTwipsPerPoint, tf);
        return std::all_of(lines.begin(), lines.end(), [&](QStringView l) { return fits(f, l, room); });
    };
    const int top = qRound(points * kTwipsPerPoint);
    const int least = std::clamp(int(std::ceil(floor * kTwipsPerPoint - 1e-6)), 1, top);
    if (least >= top || allFit(top))
        return points;
    // Widths grow with the face: start where the widest line would just fit, and step down.
    double widest = 0;
    for (QStringView l : lines)
        widest = std::max(widest, width(l, points, tf));
    int size = std::clamp(int(std::floor(top * room / widest)), least, top - 1);
    while (size > least && !allFit(size))
        --size;
    return double(size) / kTwipsPerPoint;
}

} // namespace qorva::report

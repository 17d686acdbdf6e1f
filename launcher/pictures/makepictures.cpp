// makepictures <folder>
// Draws the pictures of manage: the splash, the backgrounds of the login and launcher windows
// and the six picture buttons of the launcher, each also drawn pressed.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QtMath>

#include <cstdio>

namespace {

// Shared palette: kNight, kSteel and kSea make the sky gradient, kAmber the accent rules and
// kPaper the light background.
const QColor kNight(0x14, 0x2b, 0x4c);
const QColor kSteel(0x1f, 0x5f, 0x8b);
const QColor kSea(0x2a, 0x8a, 0x9e);
const QColor kAmber(0xf2, 0xa5, 0x41);
const QColor kPaper(0xf3, 0xf6, 0xfa);

QFont face(int pixelSize, bool bold = false)
{
    // Sizes are in pixels, not points, so text size follows the image rather than the screen;
    // hinting is turned off for unhinted outlines.
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A gear outline centred at `c`.
QPainterPath gear(QPointF c, qreal outer, qreal inner, int teeth, qreal hole)
{
    QPainterPath p;
    // Each tooth takes four steps: i % 4 of 0 and 1 lie on the outer radius, 2 and 3 on the inner.
    // With 14 teeth that is 56 steps of about 6.4 degrees, so each tooth top and each gap spans
    // one step.
    const int steps = teeth * 4;
    // The loop runs up to i == steps; that angle of 2π repeats the first point, so the outline
    // meets itself.
    for (int i = 0; i <= steps; ++i) {
        const qreal a = 2 * M_PI * i / steps;
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    p.addEllipse(c, hole, hole);
    // Under odd-even fill, the circle inside the toothed outline stays unfilled, which makes the
    // hole.
    p.setFillRule(Qt::OddEvenFill);
    return p;
}

QImage canvas(int w, int h)
{
    // Premultiplied ARGB cleared to transparent keeps rounded corners and shadow edges see-through
    // in the saved PNG.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void nightSky(QPainter &p, const QRectF &r)
{
    // The gradient runs corner to corner of r: kNight at the top-left, kSteel at 65 % along, and
    // kSea at the bottom-right.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kNight);
    g.setColorAt(0.65, kSteel);
    g.setColorAt(1, kSea);
    p.fillRect(r, g);
}

void faintGears(QPainter &p, QPointF c, qreal scale)
{
    // Two outline-less gears in white at low alpha (26 and 18 of 255). The smaller one sits
    // 92·scale left of and 70·scale below c, and every size is multiplied by scale.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 26));
    p.drawPath(gear(c, 90 * scale, 76 * scale, 14, 30 * scale));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawPath(gear(c + QPointF(-92 * scale, 70 * scale), 52 * scale, 43 * scale, 10, 16 * scale));
}

// A paper-coloured picture of `img`'s size with a night-sky `panel`, faint gears at `gears`
// clipped to the panel.
void skyPanelOnPaper(QPainter &p, const QImage &img, const QRectF &panel, QPointF gears, qreal scale)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), kPaper);
    nightSky(p, panel);
    // save and restore drop the clip again, so later drawing on the same painter can reach outside
    // the panel.
    p.save();
    p.setClipRect(panel);
    faintGears(p, gears, scale);
    p.restore();
}

QImage splash()
{
    QImage img = canvas(431, 312);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    nightSky(p, img.rect());
    // At scale 1.2 the large gear's outer radius is 108, so centred at x 360 it runs past the
    // right edge at 431 and is cut off.
    faintGears(p, QPointF(360, 110), 1.2);

    p.setPen(QPen(kAmber, 3));
    p.drawLine(QPointF(36, 150), QPointF(150, 150));
    p.setPen(Qt::white);
    p.setFont(face(40, true));
    p.drawText(QRectF(34, 82, 380, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("设备管理系统"));
    p.setFont(face(15));
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(36, 160, 380, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QORVA 设备综合管理  V3.0"));
    p.setFont(face(13));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRectF(36, 196, 380, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("固定资产 · 动态管理 · 综合查询"));

    // A translucent black band covers the bottom 42 px, from y 270 to 312, under the starting
    // text.
    p.fillRect(QRectF(0, 270, 431, 42), QColor(0, 0, 0, 60));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(face(12));
    p.drawText(QRectF(36, 270, 360, 42), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("正在启动，请稍候……"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // A 1 px pen on half-pixel coordinates covers whole pixels: the rectangle from 0.5 to 430.5
    // lights columns 0 and 430, the first and last of the 431-wide canvas.
    p.drawRect(QRectF(0.5, 0.5, 430, 311));
    return img;
}

QImage login()
{
    QImage img = canvas(400, 250);
    QPainter p(&img);
    // The sky panel is only the top 64 px; the amber line drawn next at y 64 marks its lower edge.
    skyPanelOnPaper(p, img, QRectF(0, 0, 400, 64), QPointF(360, 40), 0.55);
    p.setPen(QPen(kAmber, 2));
    p.drawLine(QPointF(0, 64), QPointF(400, 64));
    p.setPen(Qt::white);
    p.setFont(face(22, true));
    p.drawText(QRectF(22, 8, 300, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("设备管理系统"));
    p.setFont(face(12));
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(24, 38, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("用户登录"));
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xb8), 1));
    p.setBrush(Qt::NoBrush);
    // The same half-pixel border: 0.5 to 399.5 and 0.5 to 249.5 on the 400 by 250 canvas.
    p.drawRect(QRectF(0.5, 0.5, 399, 249));
    return img;
}

QImage manage()
{
    QImage img = canvas(550, 370);
    QPainter p(&img);
    // The left 250 px are sky from top to bottom, with the gears at scale 1 set low in the panel.
    skyPanelOnPaper(p, img, QRectF(0, 0, 250, 370), QPointF(200, 290), 1.0);
    p.setPen(Qt::white);
    p.setFont(face(30, true));
    p.drawText(QRectF(28, 60, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("设备管理"));
    p.drawText(QRectF(28, 104, 220, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("信息系统"));
    p.setPen(QPen(kAmber, 3));
    p.drawLine(QPointF(30, 160), QPointF(110, 160));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(face(13));
    p.drawText(QRectF(30, 170, 210, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QORVA  V3.0"));
    p.setFont(face(12));
    p.setPen(QColor(255, 255, 255, 160));
    const QStringList lines{QStringLiteral("设备全生命周期管理"), QStringLiteral("台帐 · 保养 · 点检 · 润滑"),
                            QStringLiteral("完好 · 事故 · 维修 · 查询")};
    // Three rows, each 20 px tall, at y 198, 218 and 238.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(30, 198 + 20 * i, 210, 20), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    // the panel of the picture buttons
    p.setPen(QPen(QColor(0xd5, 0xdd, 0xe6), 1));
    p.setBrush(Qt::white);
    // The white panel spans x 268 to 536 and y 14 to 356, leaving 14 px margins to the 550 by 370
    // edges.
    p.drawRoundedRect(QRectF(268, 14, 268, 342), 10, 10);
    return img;
}

// The glyph of one button, drawn in white inside `r`.
void glyph(QPainter &p, int index, const QRectF &r)
{
    // Every shape is an offset from the centre of r, so the glyph follows r wherever the caller
    // places it.
    const QPointF c = r.center();
    QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // An index outside 0 to 5 falls to default and draws nothing.
    switch (index) {
    case 0: { // ledger: an open book with lines
        QPainterPath book;
        book.moveTo(c + QPointF(0, -11));
        book.cubicTo(c + QPointF(-8, -16), c + QPointF(-16, -14), c + QPointF(-19, -12));
        book.lineTo(c + QPointF(-19, 13));
        book.cubicTo(c + QPointF(-14, 10), c + QPointF(-6, 11), c + QPointF(0, 16));
        book.cubicTo(c + QPointF(6, 11), c + QPointF(14, 10), c + QPointF(19, 13));
        book.lineTo(c + QPointF(19, -12));
        book.cubicTo(c + QPointF(16, -14), c + QPointF(8, -16), c + QPointF(0, -11));
        // The final line back down draws the spine from the top middle to the bottom middle.
        book.lineTo(c + QPointF(0, 16));
        p.drawPath(book);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Three pairs of page lines at y offsets -5, 1 and 7; each line runs 1 px lower at its
        // spine end.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(c + QPointF(-14, -5 + 6 * i), c + QPointF(-5, -4 + 6 * i));
            p.drawLine(c + QPointF(5, -4 + 6 * i), c + QPointF(14, -5 + 6 * i));
        }
        break;
    }
    case 1: { // dynamic management: a pulse over a gear
        // The gear is filled without an outline at about a third opacity. The pen is then put back
        // for the pulse line drawn over it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPath(gear(c, 18, 14.5, 10, 6));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath pulse;
        pulse.moveTo(c + QPointF(-22, 2));
        pulse.lineTo(c + QPointF(-9, 2));
        pulse.lineTo(c + QPointF(-4, -12));
        pulse.lineTo(c + QPointF(3, 14));
        pulse.lineTo(c + QPointF(8, -3));
        pulse.lineTo(c + QPointF(22, -3));
        p.drawPath(pulse);
        break;
    }
    case 2: { // spare parts: a box
        QPolygonF top{c + QPointF(0, -16), c + QPointF(18, -8), c + QPointF(0, 0), c + QPointF(-18, -8)};
        p.drawPolygon(top);
        p.drawLine(c + QPointF(-18, -8), c + QPointF(-18, 10));
        p.drawLine(c + QPointF(18, -8), c + QPointF(18, 10));
        p.drawLine(c + QPointF(0, 0), c + QPointF(0, 18));
        p.drawLine(c + QPointF(-18, 10), c + QPointF(0, 18));
        p.drawLine(c + QPointF(18, 10), c + QPointF(0, 18));
        break;
    }
    case 3: // query: a magnifier
        p.drawEllipse(c + QPointF(-4, -4), 12, 12);
        // The handle starts at (5, 5), about 12.7 px from the ring's centre at (-4, -4), just
        // outside its 12 px radius; the pen is thicker than the ring's.
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(5, 5), c + QPointF(16, 16));
        break;
    case 4: // administration: a gear
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(gear(c, 19, 15, 9, 6.5));
        break;
    case 5: // help: a question mark in a ring
        p.drawEllipse(c, 18, 18);
        p.setFont(face(24, true));
        // A 36 px square around c, shifted up 1 px, centres the mark inside the 18 px ring.
        p.drawText(QRectF(c.x() - 18, c.y() - 19, 36, 36), Qt::AlignCenter, QStringLiteral("?"));
        break;
    default:
        break;
    }
}

QImage button(int index, bool pressed)
{
    // tops and captions are read at index, so index must lie in 0 to 5; main asks for exactly
    // those six.
    static const QColor tops[6] = {QColor(0x2f, 0x6f, 0xb3), QColor(0x1f, 0x8a, 0x80), QColor(0xc0, 0x7a, 0x2b),
                                   QColor(0x4a, 0x5d, 0xb0), QColor(0x50, 0x60, 0x74), QColor(0x2c, 0x8c, 0x4e)};
    static const char *captions[6] = {"固定资产", "动态管理", "备品备件", "综合查询", "系统管理", "帮助系统"};
    QImage img = canvas(112, 96);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed face starts 3 px lower (6 instead of 3) and is 2 px smaller each way, and it
    // gets no shadow, so it looks pushed in.
    const QRectF face_(pressed ? QRectF(5, 6, 102, 86) : QRectF(4, 3, 104, 88));
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow is the face shifted 3 px down in black at alpha 40, so only its lower strip
        // shows below the face.
        p.drawRoundedRect(face_.translated(0, 3), 12, 12);
    }
    // Pressed buttons darken the base first. The gradient then runs from lighter(120) at the top
    // to darker(115) at the bottom, with a darker(140) border.
    const QColor top = pressed ? tops[index].darker(125) : tops[index];
    QLinearGradient g(face_.topLeft(), face_.bottomLeft());
    g.setColorAt(0, top.lighter(120));
    g.setColorAt(1, top.darker(115));
    p.setPen(QPen(top.darker(140), 1));
    p.setBrush(g);
    p.drawRoundedRect(face_, 12, 12);
    if (!pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.setBrush(Qt::NoBrush);
        // A thin white inner highlight, inset 1.5 px, is drawn only on the raised face.
        p.drawRoundedRect(face_.adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
    }
    // The glyph gets a 50 px band starting 6 px below the face top, and the caption a 26 px band
    // from 56 px. On the raised face (top 3) these are y 9 to 59 and 59 to 85, inside a face
    // ending at 91.
    glyph(p, index, QRectF(face_.left(), face_.top() + 6, face_.width(), 50));
    p.setPen(Qt::white);
    p.setFont(face(15, true));
    p.drawText(QRectF(face_.left(), face_.top() + 56, face_.width(), 26), Qt::AlignCenter,
               QString::fromUtf8(captions[index]));
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // The QGuiApplication must exist before fonts are used to draw text.
    QGuiApplication app(argc, argv);
    // A missing folder argument prints the usage and exits with 2; every other failure exits with
    // 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: makepictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(out.path()))
        return 1;
    // && stops at the first failed save, so no later picture is written after a failure.
    bool ok = splash().save(out.filePath(QStringLiteral("splash.png")))
        && login().save(out.filePath(QStringLiteral("login.png")))
        && manage().save(out.filePath(QStringLiteral("manage.png")));
    // The loop also stops once ok is false; each index writes a raised button<i>.png and a pressed
    // button<i>_down.png.
    for (int i = 0; i < 6 && ok; ++i) {
        ok = button(i, false).save(out.filePath(QStringLiteral("button%1.png").arg(i)))
            && button(i, true).save(out.filePath(QStringLiteral("button%1_down.png").arg(i)));
    }
    return ok ? 0 : 1;
}

// Draws Pelmora's 48x48 icon: a house with a coin in front of it.
// Run once by hand (target pelmora_draw_icon) and commit the PNG it writes;
// the build only embeds the committed file.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }

    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);

    // Roof and walls.
    QPainterPath roof;
    roof.moveTo(3, 22);
    roof.lineTo(24, 4);
    roof.lineTo(45, 22);
    roof.closeSubpath();
    p.setPen(QPen(QColor(120, 20, 20), 1.5));
    p.setBrush(QColor(200, 40, 40));
    p.drawPath(roof);
    p.setPen(QPen(QColor(90, 70, 40), 1.5));
    p.setBrush(QColor(245, 225, 180));
    p.drawRect(QRectF(9, 21, 30, 23));
    // Door.
    p.setBrush(QColor(140, 90, 40));
    p.drawRect(QRectF(13, 30, 8, 14));

    // Coin with a yuan sign.
    p.setPen(QPen(QColor(150, 110, 0), 1.5));
    p.setBrush(QColor(250, 200, 30));
    p.drawEllipse(QRectF(24, 24, 22, 22));
    p.setPen(QPen(QColor(120, 80, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 29), QPointF(35, 35));
    p.drawLine(QPointF(40, 29), QPointF(35, 35));
    p.drawLine(QPointF(35, 35), QPointF(35, 42));
    p.drawLine(QPointF(31, 36), QPointF(39, 36));
    p.drawLine(QPointF(31, 39.5), QPointF(39, 39.5));
    p.end();

    return icon.save(argv[1], "PNG") ? 0 : 1;
}

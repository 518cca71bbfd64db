/*
 * Draws a printer unit's jobs with QPainter onto a QPrinter (the default printer, or a PDF file).
 * Tenths of a millimetre become device pixels through the printer's resolution. BeginJob creates
 * the printer and painter. While the painter exists, text and line calls draw and are recorded in
 * m_items. EndJob ends the painter, frees both and counts the job.
 */
#include "platform/printer/QtPrinterUnit.h"

#include <cmath>
#include <utility>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

constexpr double DefaultPoints = 9;
constexpr double TenthsPerInch = 254;

} // namespace

QtPrinterUnit::QtPrinterUnit() = default;

QtPrinterUnit::QtPrinterUnit(QString pdfPath) : m_pdfPath(std::move(pdfPath)) {}

QtPrinterUnit::~QtPrinterUnit()
{
    EndJob();
}

void QtPrinterUnit::BeginJob(int width, int height)
{
    // An earlier job still open is ended and counted before the new one starts.
    EndJob();
    m_items.clear();
    m_face.clear();
    m_points = DefaultPoints;
    m_dashed = false;
    m_width = width;
    m_height = height;
    // A zero or negative size opens no job: the painter stays null, so every later call does
    // nothing.
    if (width <= 0 || height <= 0)
        return;
    if (m_pdfPath.isEmpty()) {
        // No printer: nothing is printed and nothing is said.
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull())
            return;
        m_printer = std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfPath);
    }
    m_printer->setFullPage(true);
    m_printer->setPageLayout(QPageLayout(
        QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    m_painter = std::make_unique<QPainter>();
    // If the painter cannot begin, both are dropped and the job stays closed, so EndJob will not
    // count it.
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_printer.reset();
        return;
    }
    SetFont({}, DefaultPoints);
    ApplyPen();
}

void QtPrinterUnit::SetFont(const QString& face, double points)
{
    if (!face.isEmpty())
        m_face = face;
    m_points = points;
    if (!m_painter)
        return;
    // With no face set, the painter's current font keeps its face and only its size changes.
    QFont font = m_face.isEmpty() ? m_painter->font() : QFont(m_face);
    font.setPointSizeF(points);
    m_painter->setFont(font);
}

void QtPrinterUnit::SetPenStyle(PenStyle style)
{
    m_dashed = style == PenStyle::Dashed;
    ApplyPen();
}

void QtPrinterUnit::PrintText(int x, int y, const QString& text)
{
    if (!m_painter)
        return;
    m_items.push_back({PrintedItem::Kind::Text, x, y, 0, 0, text, false, m_points});
    const QFontMetricsF metrics(m_painter->font(), m_printer.get());
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    double top = ToDevice(y);
    for (const QString& line : lines) {
        m_painter->drawText(QPointF(ToDevice(x), top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
}

void QtPrinterUnit::PrintLine(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    m_items.push_back({PrintedItem::Kind::Line, x1, y1, x2, y2, {}, m_dashed, 0});
    m_painter->drawLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
}

int QtPrinterUnit::TextWidth(const QString& text) const
{
    if (!m_painter)
        return 0;
    const QFontMetricsF metrics(m_painter->font(), m_printer.get());
    double widest = 0;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Pixels back to tenths, rounded up: widest * 254 / dpi. For example, 120 px at 1200 dpi gives
    // ceil(25.4) = 26.
    return int(std::ceil(widest * TenthsPerInch / m_printer->resolution()));
}

void QtPrinterUnit::EndJob()
{
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
    m_printer.reset();
    ++m_jobs;
}

double QtPrinterUnit::ToDevice(int tenths) const
{
    // For example, 100 tenths (1 cm) at 1200 dpi is 100 * 1200 / 254 ≈ 472.4 pixels.
    return tenths * m_printer->resolution() / TenthsPerInch;
}

void QtPrinterUnit::ApplyPen()
{
    if (!m_painter)
        return;
    QPen pen(Qt::black);
    // One tenth of a millimetre is resolution / 254 pixels, so the width follows the printer's
    // dpi.
    pen.setWidthF(m_printer->resolution() / TenthsPerInch * 2); // 0.2 mm
    pen.setStyle(m_dashed ? Qt::DashLine : Qt::SolidLine);
    m_painter->setPen(pen);
}
